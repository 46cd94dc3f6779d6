/*
 * Turns benchmark results into a Markdown table that sets our time for each workload against
 * peers, time limits or counters. Workloads lists the rows in print order, and the builders Peer,
 * Limit, Counter and Shown differ in which members of a Comparison they fill. Table looks up our
 * result for a row, then Compare reads those members to tell the kinds apart and works out value,
 * ratio, target and verdict. Rows and results are joined by benchmark name alone, so a name that
 * matches no result shows as "not run" and raises no error.
 */
#include "common/Table.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/Workload.h"

namespace konturin::bench {

// A max_ratio of 0 means no target: Compare then shows the time and ratio without a verdict. The
// values go in by position, so the order of Comparison's members matters here and in the builders
// below.
Comparison Peer(std::string peer, std::string benchmark, double max_ratio) {
  return {std::move(peer), std::move(benchmark), max_ratio, 0, {}, 0, {}, {}};
}

// Leaves the benchmark name empty, which makes Compare use the given seconds as the time to beat.
Comparison Limit(std::string peer, double seconds) {
  return {std::move(peer), {}, 0, seconds, {}, 0, {}, {}};
}

// A non-empty counter name sends Compare to the counters of our own result, so times play no part.
// The unit is appended directly to the number and has to bring its own leading space, as " ms"
// does.
Comparison Counter(std::string peer, std::string counter, double max_count, std::string unit,
                   std::string note) {
  return {std::move(peer), {}, 0, 0, std::move(counter), max_count, std::move(unit),
          std::move(note)};
}

// The negative maximum tells Compare to show the count with no target. Zero could not serve for
// this, since it is a real limit: none allowed.
Comparison Shown(std::string peer, std::string counter, std::string unit) {
  return Counter(std::move(peer), std::move(counter), -1, std::move(unit));
}

namespace {

// The longest time the window left its event loop waiting, against the limit a user feels.
Comparison Responsiveness() {
  // Our benchmark for such a row has to report a counter of exactly this name, or the cell reads
  // "not run".
  return Counter("longest time the window did not respond", "longest_gap_ms", 100, " ms");
}

// Mind the order: the OpenCV ratio comes before the QPainter one in the parameters, but QPainter's
// row is printed first. Swapped arguments would compile and set the wrong targets.
std::vector<Comparison> FigurePeers(const std::string& workload, double opencv, double qpainter,
                                    double cairo = 0) {
  return {Peer("QPainter", workload + "/QPainter", qpainter),
          Peer("OpenCV", workload + "/OpenCV", opencv), Peer("Cairo", workload + "/Cairo", cairo)};
}

// Each row holds the number, the title, the name of our benchmark, whether its picture is judged
// as well, and the comparisons. In the comparisons a ratio is the largest share of the peer's time
// that we may take, and a peer without one is there for information.
std::vector<Workload> Workloads() {
  std::vector<Comparison> huge = {Limit("time limit", 1e-3)};
  std::vector<Workload> rows = {
      // Figures: at most a share of every peer's time, so of the fastest, whichever it is.
      {"1", "100,000 lines, ~100 px", "lines/Konturin", false, FigurePeers("lines", 0.4, 0.4, 0.4)},
      {"2", "10,000 circles, r 5–200", "circles/Konturin", false,
       FigurePeers("circles", 0.5, 0.5, 0.5)},
      {"3", "10,000 ellipses", "ellipses/Konturin", false, FigurePeers("ellipses", 0.4, 0.4, 0.4)},
      {"3b", "10,000 ellipses, both corners anywhere on the surface", "ellipses_across/Konturin",
       false, FigurePeers("ellipses_across", 0.4, 0.4, 0.4)},
      {"4", "10,000 rectangles", "rectangles/Konturin", false,
       FigurePeers("rectangles", 0.3, 0.3, 0.5)},
      {"4b", "10,000 rectangles, both corners anywhere on the surface",
       "rectangles_across/Konturin", false, FigurePeers("rectangles_across", 0.3, 0.3, 0.5)},
      {"5",
       "100 border fills of the whole surface",
       "surface_fills/Konturin",
       false,
       {Peer("OpenCV (mask + floodFill)", "surface_fills/OpenCV", 0.5),
        Peer("OpenCV (plain floodFill)", "surface_fills/OpenCV_plain"),
        Peer("memset ×100 of the same surface (limit)", "surface_fills/memset", 1.3),
        Peer("std::fill ×100 of the same surface, its pixels", "surface_fills/std_fill")}},
      {"5b",
       "the same on a surface of the window's first size, 543 × 441 (in the cache)",
       "small_surface_fills/Konturin",
       false,
       {Peer("memset ×100 of the same surface (limit)", "small_surface_fills/memset", 1.6),
        Peer("std::fill ×100 of the same surface, its pixels", "small_surface_fills/std_fill")}},
      {"6",
       "1,000 fills inside a circle, r 100",
       "circle_fills/Konturin",
       false,
       {Peer("OpenCV (mask + floodFill)", "circle_fills/OpenCV", 0.2),
        Peer("OpenCV (plain floodFill)", "circle_fills/OpenCV_plain")}},
  };
  // Runs parallel to kHugeKeys: entry i of both describes the same row, so they must be changed
  // together, along with the loop's bound.
  const char* kHuge[][2] = {{"7a", "circle r 2·10⁹ around a point near the surface"},
                            {"7b", "line (−2³¹, −2³¹)–(2³¹−1, 2³¹−1)"},
                            {"7c", "circle r 10⁹ whose edge crosses the surface (extra)"}};
  const char* kHugeKeys[] = {"huge_circle", "huge_line", "crossing_circle"};
  for (int i = 0; i < 3; ++i) {
    // A fresh copy for each row, so that the peers added below do not pile up from one row to the
    // next.
    std::vector<Comparison> comparisons = huge;
    for (const char* peer : {"QPainter", "OpenCV", "Cairo"}) {
      comparisons.push_back(Peer(peer, std::string(kHugeKeys[i]) + "/" + peer));
    }
    // True asks for the picture to be judged: a fast run whose label is not "right picture" misses
    // its target. For i = 0 our benchmark is "huge_circle/Konturin", set against
    // "huge_circle/QPainter" and the other two.
    rows.push_back(
        {kHuge[i][0], kHuge[i][1], std::string(kHugeKeys[i]) + "/Konturin", true, comparisons});
  }
  // One row mixes both kinds of comparison: a share of a peer's time, and two counters that our
  // own benchmark must report, each met at 16 or less.
  rows.push_back({"8",
                  "interpreting 1,000,000 mixed lines (pass, canvas that draws nothing)",
                  "interpreter/pass",
                  false,
                  {Peer("drawing the same commands on the canvas", "interpreter/drawing", 0.2),
                   Counter("allocations in a first pass", "allocations_first_pass", 16, "",
                           " (none per line)"),
                   Counter("allocations in a later pass", "allocations_later_pass", 16, "",
                           " (none per line)")}});
  rows.push_back({"9",
                  "window repaint, 10,000-line script, default size",
                  "app/repaint",
                  false,
                  {Peer("konturin-render's single pass", "app/render_pass", 1.3)}});
  rows.push_back({"9b",
                  "a pass that records the line behind every pixel, the same script and size",
                  "pixel_lines/recorded",
                  false,
                  {Peer("the plain pass", "pixel_lines/plain", 1.5)}});
  // Set against the same plain pass as row 9b, but with 5 % to spare where 9b has 50 %.
  rows.push_back({"9c",
                  "the text alternative of the same pass: the picture told in words",
                  "text_alternative/told",
                  false,
                  {Peer("the plain pass", "pixel_lines/plain", 1.05)}});
  rows.push_back(
      {"10",
       "Open of a 50 MB script: reading it into the editor",
       "app/open",
       false,
       {Peer("QPlainTextEdit::setPlainText of the same text", "app/set_plain_text", 1.2)}});
  rows.push_back({"10b",
                  "the whole Open command, its first repaint included (extra)",
                  "app/open_command",
                  false,
                  {Peer("QPlainTextEdit::setPlainText of the same text", "app/set_plain_text")}});
  rows.push_back({"10c",
                  "Open of the 50 MB script, then the editor shows it, with line numbers, "
                  "colouring and completion",
                  "app/open_shown",
                  false,
                  {Peer("the same without them", "app/open_shown_plain", 1.2)}});
  rows.push_back(
      {"10d",
       "a letter typed at the end of that script (1.5 million lines), the editor repainted",
       "app/keystroke",
       false,
       {Limit("time limit", 16e-3),
        Peer("the same without line numbers, colouring and completion", "app/keystroke_plain")}});
  // Only the limit is judged here. The three peers have no ratio, so their rows show times without
  // a verdict.
  rows.push_back(
      {"10e",
       "the drawing surface's first repaint after the Open: the time it keeps the window busy",
       "app/first_repaint",
       false,
       {Limit("time limit", 0.3),
        Peer("until its picture is shown (10b without 10)", "app/first_repaint_shown"),
        Peer("a later repaint of the same script (the pass alone)", "app/later_repaint"),
        Peer("the first repaint after setPlainText (UTF-8 conversion and pass)",
             "app/repaint_after_set_plain_text")}});
  rows.push_back(
      {"10f",
       "the letter of 10d taking a recovery copy of the whole script at every key "
       "(time that passes)",
       "app/keystroke_copies",
       false,
       {Limit("time limit", 16e-3),
        Peer("the same key without a copy (time that passes)", "app/keystroke_latency", 1.2)}});
  rows.push_back({"10g",
                  "from a letter typed at the end of that script to its recovery copy on disk",
                  "app/copy_after_keystroke",
                  false,
                  {Limit("time limit", 2.0)}});
  rows.push_back(
      {"11a",
       "F5 with a 100,000-line script, until the picture is shown",
       "app/redraw_long",
       false,
       {Responsiveness(), Peer("konturin-render's single pass", "app/render_pass_long")}});
  rows.push_back({"11b",
                  "one resize step (8 px) with that script, until the picture is shown",
                  "app/resize_step_long",
                  false,
                  {Responsiveness()}});
  rows.push_back({"11c",
                  "a drag of the window's edge with that script: 30 steps of 8 px, one every "
                  "16 ms, until the picture for the final size is shown",
                  "app/drag_long",
                  false,
                  {Responsiveness()}});
  rows.push_back({"11d",
                  "the first F5 after a character typed, 100,000 lines",
                  "app/redraw_after_edit_long",
                  false,
                  {Peer("F5 without an edit (the same pass)", "app/redraw_long_again", 1.05)}});
  rows.push_back({"11e",
                  "the first F5 after a character typed, 1.5 million lines (the 50 MB script)",
                  "app/redraw_after_edit_big",
                  false,
                  {Peer("F5 without an edit (the same pass)", "app/redraw_big_again", 1.05)}});
  // Rows are printed in the order they are added, so the lessons come between 11e and 14a.
  for (Workload& lesson : LessonWorkloads()) rows.push_back(std::move(lesson));
  // The last comparison sets time that passes against CPU time, so its ratio is a rough guide and
  // has no target.
  rows.push_back(
      {"14a",
       "step mode, 10,000-line script, default size: from a cursor move near its end to the new "
       "step's picture on the screen (time that passes)",
       "app/step_move",
       false,
       {Limit("time limit", 50e-3),
        Peer("the same with the pointer over the surface (the passes record each pixel's line)",
             "app/step_move_recording"),
        Peer("row 9: a repaint of the whole script, CPU time", "app/repaint")}});
  rows.push_back({"14b",
                  "step mode, 100,000-line script: the arrow key held near its end, 30 moves "
                  "one every 33 ms, until the last one's picture is shown (time that passes)",
                  "app/step_scrub_long",
                  false,
                  {Responsiveness()}});
  // Rows 15a, 15b and 15c share one baseline, "app/plain_repaint". Without its result they still
  // get their verdicts, which rest on the limits alone.
  rows.push_back({"15a",
                  "a repaint with a target shown through the picture and its match in the label "
                  "(the gallery's house against its flower, default size 543 × 441)",
                  "app/target_repaint",
                  false,
                  {Limit("time limit", 5e-3),
                   Peer("the same repaint without a target", "app/plain_repaint")}});
  rows.push_back({"15b",
                  "the same with the differences shown instead of the target",
                  "app/difference_repaint",
                  false,
                  {Limit("time limit", 5e-3),
                   Peer("the same repaint without a target", "app/plain_repaint")}});
  rows.push_back({"15c",
                  "a repaint with the grid over the picture, at the same size",
                  "app/grid_repaint",
                  false,
                  {Limit("time limit", 2e-3),
                   Peer("the same repaint without the grid", "app/plain_repaint")}});
  rows.push_back({"17",
                  "a drag's pass, 10,000-line script, default size, the dragged figure in its "
                  "middle: taken up below the lines above it",
                  "drag/resumed",
                  false,
                  {Peer("the plain pass of the lines from the dragged one to the end",
                        "drag/plain_from_line", 1.2)}});
  return rows;
}

// The format must hold exactly one conversion, for a double. Text beyond 63 bytes is cut off, and
// a sign such as µ or ≤ takes more than one byte.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Three significant digits in the unit that suits the size: 0.0000425 gives "42.5 µs", 0.016 gives
// "16 ms" and 2.0 gives "2 s".
std::string Time(double seconds) {
  if (seconds < 1e-3) return Format("%.3g µs", seconds * 1e6);
  if (seconds < 1) return Format("%.3g ms", seconds * 1e3);
  return Format("%.3g s", seconds);
}

// Two decimals would show a tiny ratio as 0.00, so below 0.01 it gets two significant digits:
// 0.0042 stays "0.0042".
std::string Ratio(double ratio) { return Format(ratio < 0.01 ? "%.2g" : "%.2f", ratio); }

// The cells of a table row that depend on the comparison. An empty string leaves its cell blank,
// as target and met are when nothing is judged.
struct Cells {
  std::string peer_value, ratio, target, met;
};

// The order of the tests matters: counters are settled first, as they need no peer time, then the
// peer's time is found, then a limit or a ratio is judged. The flag picture says that our label
// must be right for a limit to be met.
Cells Compare(const Comparison& c, const Result& ours, const Results& results, bool picture) {
  if (!c.counter.empty()) {
    const auto found = ours.counters.find(c.counter);
    if (found == ours.counters.end()) return {"not run", "", "", ""};
    const double count = found->second;
    if (c.max_count < 0) return {Format("%.0f", count) + c.unit, "", "", ""};
    // A count equal to the maximum still meets it, so 16 allocations against a limit of 16 pass.
    return {Format("%.0f", count) + c.unit, "", Format("≤ %.0f", c.max_count) + c.unit + c.note,
            count <= c.max_count ? "met" : "**missed**"};
  }
  // Stands as it is for a limit. For a peer it is 0 and is replaced by the measured time below.
  double peer_seconds = c.limit_seconds;
  if (!c.benchmark.empty()) {
    const auto found = results.find(c.benchmark);
    if (found == results.end())
      return {"not run", "", c.max_ratio > 0 ? "≤ " + Ratio(c.max_ratio) : "", ""};
    peer_seconds = found->second.seconds;
  }
  // Below 1 means that we are faster: 3 ms against a peer's 10 ms gives 0.30.
  const double ratio = ours.seconds / peer_seconds;
  if (c.limit_seconds > 0) {
    // The label is compared word for word with the text that the picture checks give for success,
    // so a change of wording there has to be made here too. With a limit of 1 ms, a run of 0.5 ms
    // labelled "wrong picture: nothing drawn" is missed.
    const bool right = !picture || ours.label == "right picture";
    return {Time(peer_seconds), Ratio(ratio),
            (picture ? "right picture, under " : "under ") + Time(c.limit_seconds),
            ratio < 1 && right ? "met" : "**missed**"};
  }
  if (c.max_ratio == 0) return {Time(peer_seconds), Ratio(ratio), "", ""};
  // Judged on the unrounded ratio: 0.404 against a target of 0.4 prints as 0.40 and is still
  // missed.
  return {Time(peer_seconds), Ratio(ratio), "≤ " + Ratio(c.max_ratio),
          ratio <= c.max_ratio ? "met" : "**missed**"};
}

// A peer's name carries its label: the verdict on its picture, or why its time is no match
// for ours (an emulation that paints other pixels).
std::string PeerName(const Comparison& c, const Results& results) {
  // Limits and counters name no benchmark, so there is no label to look up.
  if (c.benchmark.empty()) return c.peer;
  const auto found = results.find(c.benchmark);
  if (found == results.end() || found->second.label.empty()) return c.peer;
  return c.peer + " (" + found->second.label + ")";
}

// Cells go in unescaped, so a vertical bar in a title or label would split its cell in two.
void AddRow(std::string& table, const std::vector<std::string>& cells) {
  table += "|";
  for (const std::string& cell : cells) table += " " + cell + " |";
  table += "\n";
}

}  // namespace

std::string Table(const Results& results) {
  std::string table;
  // Each row must have the same eight cells as this heading. The row after it is Markdown's
  // separator, where a colon at the end of the dashes aligns the column to the right.
  AddRow(table,
         {"#", "workload", "ours", "compared with", "their time", "ours ÷ theirs", "target", ""});
  AddRow(table, {"---", "---", "---:", "---", "---:", "---:", "---", "---"});
  for (const Workload& w : Workloads()) {
    const auto found = results.find(w.ours);
    if (found == results.end()) {
      // Without our own time there is nothing to divide, so the workload gets a single row and its
      // peers are left out, even if they ran.
      AddRow(table, {w.number, w.title, "not run", "", "", "", "", ""});
      continue;
    }
    const Result& ours = found->second;
    std::string ours_cell = Time(ours.seconds);
    if (w.picture) ours_cell += ", " + ours.label;
    // The number, title and our time appear on the workload's first row and are blank on the rest,
    // so the comparisons read as one group. Rows come from the comparisons, so a workload that ran
    // but has none would not show up at all.
    bool first = true;
    for (const Comparison& c : w.comparisons) {
      const Cells cells = Compare(c, ours, results, w.picture);
      AddRow(table, {first ? w.number : "", first ? w.title : "", first ? ours_cell : "",
                     PeerName(c, results), cells.peer_value, cells.ratio, cells.target, cells.met});
      first = false;
    }
  }
  return table;
}

}  // namespace konturin::bench
