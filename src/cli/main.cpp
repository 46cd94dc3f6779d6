// konturin-render: draws a script without a window, for batch use, tests and benchmarks.

#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "cli/CompareCommand.h"
#include "cli/ProgramOutput.h"
#include "cli/RenderOptions.h"
#include "cli/RenderScript.h"
#include "cli/ScriptInput.h"
#include "picture/PngFile.h"
#include "raster/Surface.h"

namespace konturin::cli {
namespace {

// Draws one script and returns the exit code; the input is read first, so an unreadable script
// leaves an existing output file as it was.
int Render(const RenderOptions& options) {
  QByteArray bytes;
  QString why;
  if (!ReadScriptBytes(options.script_path, bytes, &why)) {
    return Fail(
        QStringLiteral("cannot read script %1: %2").arg(DescribedInput(options.script_path), why));
  }
  raster::Surface surface(options.width, options.height);
  const std::vector<ReportedFault> faults =
      RenderScriptBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        options, surface);
  // The messages go out before the picture is written and a fault does not stop the writing, so
  // the output shows what was drawn; if the writing fails, the exit code is 2, not 1.
  for (const ReportedFault& fault : faults) {
    Print(stderr, QByteArray::fromStdString(fault.message + '\n'));
    if (options.hints && fault.hint) {
      Print(stderr, QByteArray::fromStdString(fault.hint->text + '\n'));
    }
  }
  if (!options.output_path.isEmpty() &&
      !picture::WritePngFile(surface, options.output_path, &why)) {
    return Fail(QStringLiteral("cannot write %1: %2").arg(QuotedName(options.output_path), why));
  }
  // One fault in any pass is enough for exit code 1.
  return faults.empty() ? kDrawn : kFaultyLine;
}

int Run(const std::vector<std::string_view>& arguments) {
  const CommandLine command_line = ParseCommandLine(arguments);
  switch (command_line.request) {
    case Request::ShowHelp:
      Print(stdout, UsageText().toUtf8());
      return kDrawn;
    case Request::ShowVersion:
      Print(stdout, QByteArrayLiteral("konturin-render " KONTURIN_VERSION "\n"));
      return kDrawn;
    case Request::UsageError:
      // Fail puts the program's name before the first line only, so the advice stands alone on the
      // second.
      return Fail(command_line.error + QStringLiteral("\nTry 'konturin-render --help'."));
    case Request::Render:
    case Request::Compare:
      break;
  }
  // A bad_alloc that leaves either command ends in a message and exit code 2 instead of
  // terminating the program.
  try {
    if (command_line.request == Request::Compare) {
      return RunCompare(command_line.options, command_line.compare);
    }
    return Render(command_line.options);
  } catch (const std::bad_alloc&) {
    return Fail(QStringLiteral("out of memory"));
  }
}

}  // namespace
}  // namespace konturin::cli

// The views point into argv, which outlives the whole run.
int main(int argc, char** argv) {
  return konturin::cli::Run(std::vector<std::string_view>(argv + 1, argv + argc));
}
