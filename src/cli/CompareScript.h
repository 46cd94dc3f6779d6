#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "cli/CompareRow.h"
#include "cli/RenderOptions.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"

namespace konturin::cli {

// Everything a compare run's threads share, read-only while they run.
struct CompareJob {
  RenderOptions drawing;  // the size, zoom and background of every picture
  raster::Surface target;
  // The target's parts, found once for every script's parts and difference picture.
  raster::PictureParts target_parts;
  std::vector<QString> scripts;
  // Where each script's difference picture goes; empty when none are asked for.
  std::vector<QString> difference_paths;
};

// What one thread keeps from script to script, so that it does not allocate a surface for each.
struct CompareScratch {
  raster::Surface picture;
  raster::Surface difference;
};

// Reads and draws the job's script `index`, holds its picture against the target and writes its
// difference picture. Never throws for what one script does: its row says what happened.
CompareRow CompareScript(const CompareJob& job, std::size_t index, CompareScratch& scratch);

}  // namespace konturin::cli
