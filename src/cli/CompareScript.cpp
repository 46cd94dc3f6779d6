/*
 * Takes one script of a job from its bytes to a finished row: read, draw, measure against the
 * target and, if asked for, write the difference picture. The job is only read, while the scratch
 * pictures are overwritten by each script, so threads may share the job but each needs its own
 * scratch.
 */
#include "cli/CompareScript.h"

#include <QByteArray>
#include <new>
#include <string>
#include <string_view>

#include "cli/RenderScript.h"
#include "cli/ScriptInput.h"
#include "picture/PngFile.h"
#include "raster/DifferencePicture.h"
#include "raster/PartsMatch.h"
#include "raster/PictureMatch.h"
#include "script/HintTexts.h"

namespace konturin::cli {
namespace {

void WriteDifference(const CompareJob& job, std::size_t index, CompareScratch& scratch,
                     CompareRow& row) {
  // The paths run parallel to the scripts, one index for both.
  row.difference_path = job.difference_paths[index];
  raster::DrawDifference(scratch.picture, job.target, job.drawing.background, job.target_parts,
                         scratch.difference);
  // An empty error means success to CompareRow::Passed, so a failed write must leave some text.
  if (!picture::WritePngFile(scratch.difference, row.difference_path, &row.difference_error) &&
      row.difference_error.isEmpty()) {
    row.difference_error = QStringLiteral("the picture could not be written");
  }
}

CompareRow Compared(const CompareJob& job, std::size_t index, CompareScratch& scratch) {
  CompareRow row;
  row.file = job.scripts[index];
  QByteArray bytes;
  // Leaves before any matching, since the scratch may still hold the previous script's picture.
  if (!ReadScriptBytes(row.file, bytes, &row.message, document::kComparedScript)) {
    row.outcome = ScriptOutcome::Unreadable;
    return row;
  }
  const std::vector<ReportedFault> faults =
      RenderScriptBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        job.drawing, scratch.picture);
  if (!faults.empty()) {
    row.outcome = ScriptOutcome::Faulty;
    // Only the first fault reaches the row; what was drawn is still matched below.
    const ReportedFault& fault = faults.front();
    row.message = QString::fromStdString(fault.message);
    if (fault.hint) {
      row.hint = QString::fromStdString(fault.hint->text);
      row.fault_kind =
          QString::fromStdString(script::HintSummary(fault.hint->kind, fault.hint->command));
    }
  }
  row.match = raster::MatchPictures(scratch.picture, job.target, job.drawing.background);
  row.parts = raster::MatchParts(scratch.picture, job.target_parts);
  if (!job.difference_paths.empty()) WriteDifference(job, index, scratch, row);
  return row;
}

}  // namespace

CompareRow CompareScript(const CompareJob& job, std::size_t index, CompareScratch& scratch) {
  try {
    return Compared(job, index, scratch);
  } catch (const std::bad_alloc&) {
    // A script too large to hold: the run goes on with the others.
    CompareRow row;
    // A fresh row, as the one being filled was lost with the exception.
    row.file = job.scripts[index];
    row.outcome = ScriptOutcome::Unreadable;
    row.message = QStringLiteral("out of memory");
    return row;
  }
}

}  // namespace konturin::cli
