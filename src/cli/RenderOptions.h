#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "raster/Color.h"
#include "script/SurfacePass.h"

namespace konturin::cli {

// What one run of konturin-render draws and where it puts the picture.
struct RenderOptions {
  QString script_path;  // "-" is standard input
  QString output_path;  // empty: the script is only checked, nothing is written
  int width = 543;      // the drawing surface when the desktop program's window opens
  int height = 441;
  int zoom = 1;
  int passes = 1;
  // Only the first `upto` lines are drawn, as if the script ended there; -1: every line.
  int upto = script::kEveryLine;
  // The desktop program's panel face under Qt's default palette.
  raster::TGraphicsColor background = 0xEFEFEF;
};

enum class Request { Render, ShowHelp, ShowVersion, UsageError };

struct CommandLine {
  Request request = Request::Render;
  RenderOptions options;
  QString error;  // set for UsageError
};

inline constexpr int kMaxSide = 16384;

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The text --help prints.
QString UsageText();

}  // namespace konturin::cli
