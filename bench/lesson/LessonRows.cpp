// The table's rows for the classroom workloads: a batch --compare on one core and on several,
// and the overlays' core, each call of which a window's repaint may make.

#include "common/Workload.h"

namespace konturin::bench {
namespace {

// Scripts per second on several cores at least 1.8 times those on one.
constexpr double kMaxTimeAgainstOneCore = 1 / 1.8;

std::vector<Comparison> AgainstOneCore() {
  return {Peer("the same on one core (--jobs 1)", "compare/one_core", kMaxTimeAgainstOneCore),
          Shown("scripts per second", "scripts_per_second"),
          Counter("rows unlike those of the run on one core", "rows_unlike_one_core", 0)};
}

}  // namespace

std::vector<Workload> LessonWorkloads() {
  return {
      {"12",
       "--compare of 1,000 gallery scripts (543 × 441) with a script target, every core "
       "(time that passes)",
       "compare/all_cores", false, AgainstOneCore()},
      {"12b", "the same on two cores (--jobs 2)", "compare/two_cores", false, AgainstOneCore()},
      {"12c",
       "the difference pictures' names of 20,000 scripts of one name",
       "compare/names_one_name",
       false,
       {Peer("as many scripts of distinct names", "compare/names_distinct", 3)}},
      {"13a",
       "the match figure of two 543 × 441 pictures",
       "overlay/match",
       false,
       {Limit("time limit", 5e-3)}},
      {"13b",
       "the difference picture of two 543 × 441 pictures, the target's parts kept",
       "overlay/difference",
       false,
       {Limit("time limit", 5e-3)}},
      {"13c",
       "the grid's lines and labels of a 543 × 441 surface at zoom 1",
       "overlay/grid",
       false,
       {Limit("time limit", 2e-3)}},
      {"13d",
       "the parts of a 543 × 441 target (areas of one colour), found once for each target",
       "overlay/target_parts",
       false,
       {Limit("time limit", 2e-3)}},
      {"13e",
       "which of those parts a 543 × 441 picture draws, for the label's count",
       "overlay/parts_drawn",
       false,
       {Limit("time limit", 2e-3)}},
  };
}

}  // namespace konturin::bench
