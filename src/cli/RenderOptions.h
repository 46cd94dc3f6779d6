#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "picture/PngReader.h"
#include "raster/Color.h"
#include "script/Sheet.h"
#include "script/SurfacePass.h"

namespace konturin::cli {

// What one run of konturin-render draws and where it puts the picture.
struct RenderOptions {
  QString script_path;  // "-" is standard input
  QString output_path;  // empty: the script is only checked, nothing is written
  int width = script::kSheetWidth;
  int height = script::kSheetHeight;
  // Whether --size chose the surface; without it, --compare draws at a target picture's size.
  bool size_given = false;
  int zoom = 1;
  int passes = 1;
  // Only the first `upto` lines are drawn, as if the script ended there; -1: every line.
  int upto = script::kEveryLine;
  // Each fault's hint goes to standard error too, on the line after its message.
  bool hints = false;
  // The desktop program's panel face under Qt's default palette.
  raster::TGraphicsColor background = 0xEFEFEF;
};

// What --compare adds: the target, the scripts held against it, and where the rows and the
// difference pictures go. The surface's size, zoom and background come from RenderOptions.
struct CompareOptions {
  QString target_path;                // a PNG picture or a script; "-" is standard input
  std::vector<QString> script_paths;  // in the order their rows are printed
  bool csv = false;
  QString difference_folder;  // empty: no difference pictures
  int jobs = 0;               // scripts drawn at once; 0: one per usable core
};

enum class Request { Render, Compare, ShowHelp, ShowVersion, UsageError };

struct CommandLine {
  Request request = Request::Render;
  RenderOptions options;
  CompareOptions compare;  // for Compare
  QString error;           // set for UsageError
};

// The largest surface drawn is the largest target picture read, so that any target fits.
inline constexpr int kMaxSide = picture::kLargestSide;
inline constexpr int kMaxJobs = 256;

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The text --help prints.
QString UsageText();

}  // namespace konturin::cli
