#pragma once

#include <QString>
#include <string>

#include "raster/PartsMatch.h"
#include "raster/PictureMatch.h"

namespace konturin::cli {

enum class ScriptOutcome { Drawn, Faulty, Unreadable };

// What --compare found for one script.
struct CompareRow {
  QString file;  // as it was given
  ScriptOutcome outcome = ScriptOutcome::Drawn;
  // The faulty line's message as the window shows it, or why the file could not be read.
  QString message;
  // The faulty line's hint, and its kind as a summary of many scripts counts it ("не хватает
  // чисел в команде Окружность"); empty for a drawn script, an unreadable one, or a fault that
  // was the platform's.
  QString hint;
  QString fault_kind;
  raster::PictureMatch match;  // of the picture the script drew; none when Unreadable
  raster::PartsMatch parts;    // the target's parts that picture draws; none when Unreadable
  QString difference_path;     // the difference picture's file; empty when none was asked for
  QString difference_error;    // why it could not be written; empty when it was
  friend bool operator==(const CompareRow&, const CompareRow&) = default;

  // Drawn without a fault, identical to the target and, if asked for, its difference written.
  bool Passed() const {
    return outcome == ScriptOutcome::Drawn && match.Identical() && difference_error.isEmpty();
  }
};

}  // namespace konturin::cli
