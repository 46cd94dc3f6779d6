/*
 * Turns the program's arguments into a CommandLine and holds the text of --help. ParseCommandLine
 * refuses arguments that are not UTF-8, then sorts the rest into options, applied as they come,
 * and files, kept aside. Only after the last argument does it settle the request, look for options
 * that do not fit it and let WithFiles assign the files, since their meaning depends on --compare,
 * which may stand anywhere among the options. The first mistake found ends the parse with a
 * UsageError that carries nothing but its message.
 */
#include "cli/RenderOptions.h"

#include <QFile>
#include <charconv>
#include <optional>
#include <set>

#include "script/MatchText.h"
#include "script/QuotedText.h"
#include "script/Scaling.h"

namespace konturin::cli {
namespace {

// Plain decimal digits only: no sign, no blanks, no base prefix.
std::optional<int> WholeNumber(std::string_view text, int min, int max) {
  // Nine digits at most, so the value cannot exceed 999999999 and fits an int; leading zeros
  // count, and 0000000001 is refused.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads a leading minus and stops quietly at the first character it cannot use: the
  // check of the first character refuses -0, which the range would let through for --upto, and the
  // check of the end refuses 12x.
  if (error != std::errc() || end != text.data() + text.size() || text[0] < '0' || text[0] > '9') {
    return std::nullopt;
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

bool ParseSize(std::string_view text, RenderOptions& options) {
  // 640x480 splits into 640 and 480. Of 1x2x3 the height's text is 2x3, which WholeNumber refuses,
  // as it does an empty side.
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
  // The length is checked because from_chars would take fewer digits too: F00 would pass as
  // 000F00.
  if (text.size() != 6) return false;
  unsigned rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  // 0xABCD has six characters too, but reading stops at the x, so the end does not match.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // FF8000 is read as 0xFF8000 and becomes 0x0080FF.
  options.background = raster::SwapRedBlue(rgb);
  return true;
}

// An argument as a message quotes it: its control characters and stray bytes escaped, a long
// one cut, so that the message can neither flood nor steer the terminal.
QString Quoted(std::string_view text) {
  return QLatin1Char('\'') +
         QString::fromStdString(script::QuoteForDisplay(text, script::kQuotedLineCharacters)) +
         QLatin1Char('\'');
}

// Qt turns a file name that is not UTF-8 into another name (each stray byte becomes U+FFFD), so
// such a name would be reported missing, or written as a different file: it is refused instead.
bool IsUtf8(std::string_view text) {
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  // A stray byte comes back as the three bytes of U+FFFD, so the round trip no longer equals the
  // input.
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QString PathArgument(std::string_view text) {
  return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// Applies an option that takes a value; false when the value is not acceptable.
bool ApplyOption(std::string_view name, std::string_view value, CommandLine& command_line) {
  RenderOptions& options = command_line.options;
  if (name == "--size") return options.size_given = ParseSize(value, options);
  if (name == "--background") return ParseBackground(value, options);
  if (name == "--compare") {
    // An empty value, as in --compare=, is refused; the caller then drops the whole command line
    // with the path just stored.
    command_line.compare.target_path = PathArgument(value);
    return !value.empty();
  }
  if (name == "--diff-dir") {
    command_line.compare.difference_folder = PathArgument(value);
    return !value.empty();
  }
  std::optional<int> number;
  // passes is the field of the last branch, which any name without a branch of its own reaches. A
  // new numeric option therefore needs its branch here as well as its name in TakesValue, or its
  // number would set the passes.
  int* field = &options.passes;
  if (name == "--zoom") {
    number = WholeNumber(value, script::kMinZoom, script::kMaxZoom);
    field = &options.zoom;
  } else if (name == "--upto") {
    // 0 is allowed and keeps none of the script's lines; -1, the default for every line, cannot be
    // typed since WholeNumber takes no sign.
    number = WholeNumber(value, 0, 999999999);
    field = &options.upto;
  } else if (name == "--jobs") {
    number = WholeNumber(value, 1, kMaxJobs);
    field = &command_line.compare.jobs;
  } else {
    number = WholeNumber(value, 1, 999999999);
  }
  if (number) *field = *number;
  return number.has_value();
}

bool TakesValue(std::string_view name) {
  return name == "--size" || name == "--zoom" || name == "--passes" || name == "--upto" ||
         name == "--background" || name == "--compare" || name == "--diff-dir" || name == "--jobs";
}

CommandLine UsageError(const QString& message) {
  return CommandLine{Request::UsageError, {}, {}, message};
}

// The options that shape a compare run's rows mean nothing to a single drawing, and the passes
// and stages of a single drawing have no agreed meaning for a target.
std::optional<QString> MisplacedOption(const std::set<std::string_view>& given, bool compare) {
  // The names are tried in this order, not the order typed: --jobs 2 --csv without --compare
  // complains about --csv.
  for (std::string_view name : {"--csv", "--diff-dir", "--jobs"}) {
    if (!compare && given.contains(name)) {
      return QStringLiteral("option ") + Quoted(name) + " needs --compare";
    }
  }
  for (std::string_view name : {"--passes", "--upto"}) {
    if (compare && given.contains(name)) {
      return QStringLiteral("option ") + Quoted(name) + " cannot be used with --compare";
    }
  }
  return std::nullopt;
}

CommandLine WithFiles(CommandLine result, const std::vector<std::string_view>& files) {
  if (files.empty()) return UsageError(QStringLiteral("no script given"));
  if (result.request == Request::Compare) {
    // Standard input can be read to its end only once, so the target and the scripts together may
    // name it once: --compare - with a script - counts 2 and is refused.
    int standard_input = result.compare.target_path == QLatin1String("-") ? 1 : 0;
    for (std::string_view file : files) {
      result.compare.script_paths.push_back(PathArgument(file));
      if (file == "-") ++standard_input;
    }
    if (standard_input > 1) return UsageError(QStringLiteral("standard input given twice"));
    return result;
  }
  if (files.size() > 2) {
    return UsageError(QStringLiteral("too many arguments, from ") + Quoted(files[2]));
  }
  result.options.script_path = PathArgument(files[0]);
  if (files.size() == 2) result.options.output_path = PathArgument(files[1]);
  return result;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine result;
  std::vector<std::string_view> files;
  std::set<std::string_view> given;
  bool options_ended = false;
  // Done for all arguments before any is interpreted, so a stray byte is reported even when --help
  // comes first.
  for (const std::string_view argument : arguments) {
    if (!IsUtf8(argument)) {
      return UsageError(QStringLiteral("argument ") + Quoted(argument) +
                        QStringLiteral(" is not UTF-8; file names must be"));
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A lone - is a file, standard input, not an option.
    const bool looks_like_option = argument.size() > 1 && argument[0] == '-';
    if (options_ended || !looks_like_option) {
      files.push_back(argument);
      continue;
    }
    // Only the first -- is swallowed: after it every argument is a file, so -- --csv names a file
    // --csv and a second -- is a file as well.
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Answered on the spot: arguments after it are not interpreted, while a mistake before it has
    // already ended the parse.
    if (argument == "--help") return CommandLine{Request::ShowHelp, {}, {}, {}};
    if (argument == "--version") return CommandLine{Request::ShowVersion, {}, {}, {}};
    // Split at the first equals sign, so --diff-dir=a=b has the value a=b; without one, equals is
    // npos and the name is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    given.insert(name);
    if (argument == "--csv") {
      result.compare.csv = true;
      continue;
    }
    if (argument == "--hints") {
      result.options.hints = true;
      continue;
    }
    if (name == "--csv" || name == "--hints") {
      return UsageError(QStringLiteral("option ") + Quoted(name) + " takes no value");
    }
    if (!TakesValue(name)) return UsageError(QStringLiteral("unknown option ") + Quoted(name));
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value whatever it looks like: --compare -- takes -- as the target
      // and does not end the options.
      value = arguments[++i];
    } else {
      return UsageError(QStringLiteral("option ") + Quoted(name) + " needs a value");
    }
    if (!ApplyOption(name, value, result)) {
      return UsageError(QStringLiteral("invalid value ") + Quoted(value) + " for " + Quoted(name));
    }
  }
  if (given.contains("--compare")) result.request = Request::Compare;
  if (const auto misplaced = MisplacedOption(given, result.request == Request::Compare)) {
    return UsageError(*misplaced);
  }
  return WithFiles(std::move(result), files);
}

// Each arg call fills the lowest-numbered marker left, so the calls must follow the numbers, not
// the places in the text: %7 and %8 stand in the first option's line but are filled last. The
// percent sign that ends the MATCH sample has no digit after it and is left alone. The defaults
// for zoom, passes and background are typed out here and must change together with RenderOptions.
QString UsageText() {
  return QStringLiteral(
             "Usage: konturin-render [OPTIONS] SCRIPT [OUTPUT.png]\n"
             "       konturin-render --compare TARGET [OPTIONS] SCRIPT...\n"
             "Draws a Konturin script and writes the picture as PNG. Without OUTPUT the script is\n"
             "only checked. SCRIPT '-' reads standard input.\n"
             "\n"
             "Options:\n"
             "  --size WxH           surface in pixels, 1 to %1 per side (default %7x%8)\n"
             "  --zoom N             zoom factor, %2 to %3 (default 1)\n"
             "  --passes N           run the script N times, as repaints would (default 1)\n"
             "  --upto N             draw only the first N lines, as if the script ended there\n"
             "  --background RRGGBB  surface colour before the first command (default EFEFEF)\n"
             "  --hints              after a faulty line's message, a line with its hint: what\n"
             "                       the command expects, what was found, what to try\n"
             "  --help               show this text\n"
             "  --version            show the version\n"
             "\n"
             "Exit status: 0 drawn without a fault; 1 a line was faulty (the message goes to\n"
             "standard error, the picture shows the lines above it); 2 usage error, unreadable\n"
             "script or unwritable output.\n"
             "\n"
             "Comparing with a target: --compare TARGET, a PNG picture or a script. Each\n"
             "SCRIPT is drawn at a PNG target's size unless --size is given; a script target\n"
             "is drawn at the run's size and zoom. Each SCRIPT prints one row, in the order\n"
             "given, its columns separated by tabs:\n"
             "  FILE  OUTCOME  MATCH  PARTS  [DIFFERENCE]  HINT\n"
             "OUTCOME is 'drawn', the faulty line's message or 'cannot read: REASON'; HINT is\n"
             "the faulty line's hint, empty for a drawn script. MATCH is\n"
             "'%4 97,3 %': of the pixels that are not background in either picture,\n"
             "the share that is equal, rounded down; '%5' follows it when the sizes\n"
             "differ and only the common part was compared. PARTS is '6/9': how many of\n"
             "the target's areas of one colour (outlines, fills, an eye on a fill) have\n"
             "two thirds of their pixels in their colour within a pixel of their place.\n"
             "  --csv                the rows as CSV with a header row; PARTS in two columns,\n"
             "                       parts_drawn and parts_total\n"
             "  --diff-dir DIR       write each script's difference picture into DIR (made if\n"
             "                       missing), named after the script, in three colours:\n"
             "                         orange  missing: what the target has and the picture\n"
             "                                 lacks, or covers with something else\n"
             "                         azure   extra: what the picture has and the target lacks\n"
             "                         rose    another colour: the target's shape, recoloured\n"
             "                       the rest faded\n"
             "  --jobs N             scripts drawn at once, 1 to %6 (default: one per core)\n"
             "When more than one script is faulty, standard error ends with the faults counted\n"
             "by kind, the commonest first.\n"
             "Exit status: 0 every script matches its target exactly; 1 any does not, or is\n"
             "faulty or unreadable, or its difference picture cannot be written; 2 usage error,\n"
             "a target that cannot be read or drawn, or a DIR that cannot be written into.\n"
             "\n"
             "File names must be UTF-8.\n")
      .arg(kMaxSide)
      .arg(script::kMinZoom)
      .arg(script::kMaxZoom)
      .arg(QString::fromUtf8(script::kMatchWord.data(),
                             static_cast<qsizetype>(script::kMatchWord.size()))
               .trimmed())
      .arg(QString::fromUtf8(script::kCommonAreaNote.data(),
                             static_cast<qsizetype>(script::kCommonAreaNote.size()))
               .trimmed())
      .arg(kMaxJobs)
      .arg(script::kSheetWidth)
      .arg(script::kSheetHeight);
}

}  // namespace konturin::cli
