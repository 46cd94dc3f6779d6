// The hints' texts, for learners of ten to fourteen: what was expected, what was found and
// where, what to try, in one or two short sentences. Every front end shows these and nothing
// else.
#include "script/HintTexts.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "script/PluralForm.h"

namespace konturin::script {
namespace {

// The two patterns number their values separately: for LatinLetters, {1} in the text is the quoted
// word, while {1} in the summary is the command.
struct HintRow {
  HintKind kind;
  std::string_view name;
  // {1}, {2}, … stand for the values the reader found: the learner's own text comes quoted.
  std::string_view text;
  // {1} is the command's name.
  std::string_view summary;
};

// Rows are found by kind, so their order is free except for the first, which RowOf falls back to.
// A pattern may use a value twice, as MissingComma does with {1} and {2}, or take none, as
// LeadingTab does. Renumbering a placeholder means changing the order of the values its caller
// passes.
constexpr HintRow kHints[] = {
    {HintKind::UnknownCommand, "unknown_command",
     "Команды «{1}» нет. Начните строку с команды, например Линия или Окружность.",
     "неизвестная команда"},
    {HintKind::NoCommandWord, "no_command_word",
     "Строка начинается с «{1}», а не с команды. Поставьте в начало команду, например Линия.",
     "строка без команды"},
    {HintKind::MisspeltCommand, "misspelt_command",
     "Команды «{1}» нет. Может быть, вы хотели написать {2}?", "ошибка в слове {1}"},
    {HintKind::MissingUnderscore, "missing_underscore",
     "Между «{1}» и «{2}» стоит пробел, а нужен знак подчёркивания: {3}.",
     "пробел вместо _ в команде {1}"},
    {HintKind::LatinLetters, "latin_letters",
     "В «{1}» есть латинские буквы ({2}), хоть они и похожи на русские. Наберите их на русской "
     "раскладке.",
     "латинские буквы в команде {1}"},
    {HintKind::LeadingTab, "leading_tab",
     "Строка начинается с табуляции. Уберите её: команда пишется с начала строки.",
     "табуляция в начале строки"},
    {HintKind::BrokenComment, "broken_comment",
     "Заметка начинается с двух косых черт //, а здесь «{1}». Допишите вторую черту.",
     "одна косая черта вместо //"},
    {HintKind::GluedLetters, "glued_letters",
     "После команды {1} сразу идут буквы «{2}». Уберите их и оставьте после {1} пробел.",
     "лишние буквы после команды {1}"},
    {HintKind::TooFewNumbers, "too_few_numbers", "{1}, {2}. Допишите недостающие.",
     "не хватает чисел в команде {1}"},
    {HintKind::MissingColor, "missing_color",
     "{1}, а цвета здесь нет. Допишите цвет словом, например ЧЕРНЫЙ.", "нет цвета в команде {1}"},
    {HintKind::TooManyNumbers, "too_many_numbers", "{1}, а здесь их {2}. Уберите лишние.",
     "лишние числа в команде {1}"},
    {HintKind::MissingComma, "missing_comma",
     "Между {1} и {2} нет запятой. Числа разделяются запятыми: {1}, {2}.",
     "пропущена запятая в команде {1}"},
    {HintKind::ExtraComma, "extra_comma", "Лишняя запятая после «{1}». Уберите её.",
     "лишняя запятая в команде {1}"},
    {HintKind::EmptyArgument, "empty_argument",
     "На {1} месте ({2}) ничего нет. Допишите {3} или уберите лишнюю запятую.",
     "пусто между запятыми в команде {1}"},
    {HintKind::SpaceBeforeComma, "space_before_comma",
     "Между «{1}» и запятой стоит пробел. Уберите его.", "пробел перед запятой в команде {1}"},
    {HintKind::TabBeforeColor, "tab_before_color",
     "Перед «{1}» стоит табуляция. Поставьте вместо неё пробел.",
     "табуляция перед цветом в команде {1}"},
    {HintKind::TrailingBlanks, "trailing_blanks",
     "После «{1}» в конце строки стоит пробел. Уберите его.",
     "пробел в конце строки в команде {1}"},
    {HintKind::NotANumber, "not_a_number",
     "На {1} месте ({2}) нужно число, а здесь «{3}». Напишите его цифрами.",
     "не число в команде {1}"},
    {HintKind::LettersInNumber, "letters_in_number",
     "В числе «{1}» стоит буква О вместо нуля. Наберите цифру 0.",
     "буква О вместо нуля в команде {1}"},
    {HintKind::FractionNumber, "fraction_number",
     "Числа пишутся без дробей, а здесь «{1}». Напишите целое число, например {2}.",
     "дробное число в команде {1}"},
    {HintKind::NumberOutOfRange, "number_out_of_range",
     "Число «{1}» слишком большое. Возьмите число поменьше: рисунок умещается в несколько сотен "
     "точек.",
     "слишком большое число в команде {1}"},
    {HintKind::NumberTooLong, "number_too_long",
     "Число «{1}» слишком длинное: в нём больше 255 знаков. Запишите его короче.",
     "слишком длинное число в команде {1}"},
    {HintKind::UnknownColor, "unknown_color", "Цвета «{1}» нет. Цвета такие: {2}.",
     "неизвестный цвет в команде {1}"},
    {HintKind::MisspeltColor, "misspelt_color",
     "Цвета «{1}» нет. Может быть, вы хотели написать {2}?", "ошибка в цвете в команде {1}"},
    {HintKind::Brackets, "brackets",
     "Скобки здесь не нужны: числа пишутся сразу после команды, через запятую, например {1} 10, "
     "20.",
     "скобки в команде {1}"},
    {HintKind::WrongSeparator, "wrong_separator",
     "Числа разделяются запятыми, а здесь «{1}». Поставьте вместо него запятую.",
     "не запятая между числами в команде {1}"},
    {HintKind::ExtraText, "extra_text", "После «{1}» стоит лишнее: «{2}». Уберите его.",
     "лишний текст в команде {1}"},
    {HintKind::CommentAfterCommand, "comment_after_command",
     "Заметку // нельзя писать после команды. Перенесите «{1}» на отдельную строку.",
     "заметка // после команды {1}"},
};

// What each command takes, by the name its messages spell.
struct CommandRow {
  // Compared byte for byte, so it must be spelt exactly as the command name that callers pass.
  std::string_view name;
  // A clause without a full stop, so that it can open a pattern that goes on after a comma, such
  // as "{1}, {2}." of TooFewNumbers.
  std::string_view needs;
  // In argument order. Unused places stay empty views, so index 2 of "Линия к" has no meaning to
  // show.
  std::string_view meanings[4];
};

constexpr CommandRow kCommandNeeds[] = {
    {"Установить", "Команде Установить нужны два числа: X и Y", {"X", "Y"}},
    {"Линия к", "Команде Линия к нужны два числа: X и Y конца линии", {"X", "Y"}},
    {"Линия", "Линии нужны четыре числа: X1, Y1 начала и X2, Y2 конца", {"X1", "Y1", "X2", "Y2"}},
    {"Окружность", "Окружности нужны три числа: X, Y и радиус R", {"X", "Y", "радиус R"}},
    {"Эллипс",
     "Эллипсу нужны четыре числа: X1, Y1, X2, Y2 — углы его рамки",
     {"X1", "Y1", "X2", "Y2"}},
    {"Прямоугольник",
     "Прямоугольнику нужны четыре числа: X1, Y1, X2, Y2 — его углы",
     {"X1", "Y1", "X2", "Y2"}},
    {"Цвет_рисования", "Команде Цвет_рисования нужен цвет", {"цвет"}},
    {"Цвет_закраски", "Команде Цвет_закраски нужен цвет", {"цвет"}},
    {"Закрасить",
     "Команде Закрасить нужны два числа, X и Y, и цвет границы",
     {"X", "Y", "цвет границы"}},
};

// In the case that "На {1} месте" asks for, one word for each of the four possible arguments.
constexpr std::string_view kPlaces[] = {"первом", "втором", "третьем", "четвёртом"};
// The index is the count itself, from zero to ten.
constexpr std::string_view kCounts[] = {"ни одного", "одно", "два",    "три",    "четыре", "пять",
                                        "шесть",     "семь", "восемь", "девять", "десять"};
// Ends at three because no command takes more than four numbers, so a line that lacks some has
// three at most.
constexpr std::string_view kNumbersFound[] = {
    "а здесь нет ни одного числа", "а здесь только одно число", "а здесь только два числа",
    "а здесь только три числа"};

// A kind without a row gets the UnknownCommand row, so callers can use the result unchecked.
const HintRow& RowOf(HintKind kind) {
  for (const HintRow& row : kHints) {
    if (row.kind == kind) return row;
  }
  return kHints[0];
}

// Whole names are compared, so "Линия" never picks the row of "Линия к", whatever the order of the
// rows.
const CommandRow* CommandRowOf(std::string_view command) {
  for (const CommandRow& row : kCommandNeeds) {
    if (row.name == command) return &row;
  }
  return nullptr;
}

// Goes over the pattern once and never rescans what it has inserted, so a learner's own "{2}"
// inside a quoted value stays as typed. For "{1} 10" and the value "Линия", the mark at 0 adds the
// word, at becomes 3, and " 10" is copied byte by byte.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    // The length test comes before pattern[at + 2] is read. Looking at single bytes is sound in
    // UTF-8, where no byte of a Cyrillic letter equals a brace or a digit.
    const bool mark = pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' &&
                      pattern[at + 1] >= '1' && pattern[at + 1] <= '9';
    // Marks count from one and values from zero: '2' - '1' gives 1, the second value.
    const auto index = mark ? static_cast<std::size_t>(pattern[at + 1] - '1') : values.size();
    if (!mark) {
      text += pattern[at++];
      continue;
    }
    // A mark with no matching value vanishes from the text instead of showing its braces.
    if (index < values.size()) text += *(values.begin() + index);
    at += 3;
  }
  return text;
}

}  // namespace

std::string_view HintKindName(HintKind kind) { return RowOf(kind).name; }

// Values go in as given, with no quoting or shortening here. The limit kLongestHint therefore
// depends on callers cutting the learner's text first.
std::string HintText(HintKind kind, std::initializer_list<std::string_view> values) {
  return Filled(RowOf(kind).text, values);
}

// Summaries without {1}, such as that of LeadingTab, ignore the command. Where {1} is used, an
// empty command leaves a gap in the phrase.
std::string HintSummary(HintKind kind, std::string_view command) {
  return Filled(RowOf(kind).summary, {command});
}

std::string FaultCountLine(std::size_t scripts, std::string_view summary) {
  const auto count = static_cast<std::int64_t>(scripts);
  std::string line = std::to_string(scripts) + " ";
  // The forms are those that go with 1, 2 and 5, in that order.
  line += PluralForm(count, "работа", "работы", "работ");
  line += ": ";
  line += summary;
  return line;
}

// An unknown command gives an empty view, which a caller must check before building a sentence on
// it.
std::string_view CommandNeeds(std::string_view command) {
  const CommandRow* row = CommandRowOf(command);
  return row == nullptr ? std::string_view() : row->needs;
}

std::string_view ArgumentMeaning(std::string_view command, std::size_t index) {
  const CommandRow* row = CommandRowOf(command);
  // The null test has to come first, since the other branch reads the row. An unknown command, an
  // index past the array and an unused place all give the same empty view.
  return row == nullptr || index >= std::size(row->meanings) ? std::string_view()
                                                             : row->meanings[index];
}

// Takes a zero-based index: 0 gives "первом", 3 gives "четвёртом", and 4 or more an empty view.
std::string_view PlaceWord(std::size_t index) {
  return index < std::size(kPlaces) ? kPlaces[index] : std::string_view();
}

// Past the table the number is written in digits: 10 gives "десять", 11 gives "11".
std::string CountWord(std::size_t count) {
  return count < std::size(kCounts) ? std::string(kCounts[count]) : std::to_string(count);
}

// Meant for counts of 0 to 3; a larger one gets the wording for zero, so callers must rule it out
// first.
std::string NumbersFound(std::size_t count) {
  return std::string(kNumbersFound[count < std::size(kNumbersFound) ? count : 0]);
}

}  // namespace konturin::script
