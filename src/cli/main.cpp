// konturin-render: draws a script without a window, for batch use, tests and benchmarks.

#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "cli/RenderOptions.h"
#include "cli/RenderScript.h"
#include "cli/ScriptInput.h"
#include "document/ScriptFormat.h"
#include "picture/PngFile.h"
#include "raster/Surface.h"
#include "script/LineSource.h"

namespace konturin::cli {
namespace {

enum ExitCode { kDrawn = 0, kFaultyLine = 1, kFailure = 2 };

void Print(std::FILE* stream, const QByteArray& utf8) {
  std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stream);
}

int Fail(const QString& message) {
  Print(stderr, QStringLiteral("konturin-render: %1\n").arg(message).toUtf8());
  return kFailure;
}

QString Described(const QString& path) {
  return path == QLatin1String("-") ? QStringLiteral("standard input")
                                    : QLatin1Char('\'') + path + QLatin1Char('\'');
}

int Render(const RenderOptions& options) {
  QByteArray bytes;
  QString why;
  if (!ReadScriptBytes(options.script_path, bytes, &why)) {
    return Fail(
        QStringLiteral("cannot read script %1: %2").arg(Described(options.script_path), why));
  }
  script::ViewLineSource lines(document::SplitScriptLines(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  raster::Surface surface(options.width, options.height);
  const std::vector<std::string> faults = RenderScript(lines, options, surface);
  for (const std::string& fault : faults) {
    Print(stderr, QByteArray::fromStdString(fault + '\n'));
  }
  if (!options.output_path.isEmpty() &&
      !picture::WritePngFile(surface, options.output_path, &why)) {
    return Fail(QStringLiteral("cannot write '%1': %2").arg(options.output_path, why));
  }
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
      return Fail(command_line.error + QStringLiteral("\nTry 'konturin-render --help'."));
    case Request::Render:
      break;
  }
  try {
    return Render(command_line.options);
  } catch (const std::bad_alloc&) {
    return Fail(QStringLiteral("out of memory"));
  }
}

}  // namespace
}  // namespace konturin::cli

int main(int argc, char** argv) {
  return konturin::cli::Run(std::vector<std::string_view>(argv + 1, argv + argc));
}
