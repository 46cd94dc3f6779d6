#include "cli/RenderOptions.h"

#include <QFile>
#include <charconv>
#include <optional>

#include "script/Scaling.h"

namespace konturin::cli {
namespace {

// Plain decimal digits only: no sign, no blanks, no base prefix.
std::optional<int> WholeNumber(std::string_view text, int min, int max) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text[0] < '0' || text[0] > '9') {
    return std::nullopt;
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

bool ParseSize(std::string_view text, RenderOptions& options) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const auto width = WholeNumber(text.substr(0, x), 1, kMaxSide);
  const auto height = WholeNumber(text.substr(x + 1), 1, kMaxSide);
  if (!width || !height) return false;
  options.width = *width;
  options.height = *height;
  return true;
}

// RRGGBB as people write colours; the canvas keeps red in the low byte.
bool ParseBackground(std::string_view text, RenderOptions& options) {
  if (text.size() != 6) return false;
  unsigned rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  options.background = raster::SwapRedBlue(rgb);
  return true;
}

QString Quoted(std::string_view text) {
  return QLatin1Char('\'') + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) +
         QLatin1Char('\'');
}

// Applies an option that takes a value; false when the value is not acceptable.
bool ApplyOption(std::string_view name, std::string_view value, RenderOptions& options) {
  if (name == "--size") return ParseSize(value, options);
  if (name == "--background") return ParseBackground(value, options);
  if (name == "--zoom") {
    const auto zoom = WholeNumber(value, script::kMinZoom, script::kMaxZoom);
    if (zoom) options.zoom = *zoom;
    return zoom.has_value();
  }
  if (name == "--upto") {
    const auto upto = WholeNumber(value, 0, 999999999);
    if (upto) options.upto = *upto;
    return upto.has_value();
  }
  const auto passes = WholeNumber(value, 1, 999999999);
  if (passes) options.passes = *passes;
  return passes.has_value();
}

bool TakesValue(std::string_view name) {
  return name == "--size" || name == "--zoom" || name == "--passes" || name == "--upto" ||
         name == "--background";
}

CommandLine UsageError(const QString& message) {
  return CommandLine{Request::UsageError, {}, message};
}

QString PathArgument(std::string_view text) {
  return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine result;
  std::vector<std::string_view> files;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool looks_like_option = argument.size() > 1 && argument[0] == '-';
    if (options_ended || !looks_like_option) {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--help") return CommandLine{Request::ShowHelp, {}, {}};
    if (argument == "--version") return CommandLine{Request::ShowVersion, {}, {}};
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (!TakesValue(name)) return UsageError(QStringLiteral("unknown option ") + Quoted(name));
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return UsageError(QStringLiteral("option ") + Quoted(name) + " needs a value");
    }
    if (!ApplyOption(name, value, result.options)) {
      return UsageError(QStringLiteral("invalid value ") + Quoted(value) + " for " + Quoted(name));
    }
  }
  if (files.empty()) return UsageError(QStringLiteral("no script given"));
  if (files.size() > 2) {
    return UsageError(QStringLiteral("too many arguments, from ") + Quoted(files[2]));
  }
  result.options.script_path = PathArgument(files[0]);
  if (files.size() == 2) result.options.output_path = PathArgument(files[1]);
  return result;
}

QString UsageText() {
  return QStringLiteral(
             "Usage: konturin-render [OPTIONS] SCRIPT [OUTPUT.png]\n"
             "Draws a Konturin script and writes the picture as PNG. Without OUTPUT the script is\n"
             "only checked. SCRIPT '-' reads standard input.\n"
             "\n"
             "Options:\n"
             "  --size WxH           surface in pixels, 1 to %1 per side (default 543x441)\n"
             "  --zoom N             zoom factor, %2 to %3 (default 1)\n"
             "  --passes N           run the script N times, as repaints would (default 1)\n"
             "  --upto N             draw only the first N lines, as if the script ended there\n"
             "  --background RRGGBB  surface colour before the first command (default EFEFEF)\n"
             "  --help               show this text\n"
             "  --version            show the version\n"
             "\n"
             "Exit status: 0 drawn without a fault; 1 a line was faulty (the message goes to\n"
             "standard error, the picture shows the lines above it); 2 usage error, unreadable\n"
             "script or unwritable output.\n")
      .arg(kMaxSide)
      .arg(script::kMinZoom)
      .arg(script::kMaxZoom);
}

}  // namespace konturin::cli
