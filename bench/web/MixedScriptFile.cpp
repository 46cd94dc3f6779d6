// Writes the benchmarks' mixed script to a file, so that the page's benchmark (bench/web/run.sh)
// draws in the browser exactly the script konturin-render draws beside it.
//   konturin_mixed_script LINES SEED OUTPUT
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "konturin/MixedScript.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: konturin_mixed_script LINES SEED OUTPUT\n", stderr);
    return 2;
  }
  const int lines = std::atoi(argv[1]);
  const auto seed = static_cast<std::uint64_t>(std::strtoull(argv[2], nullptr, 10));
  const konturin::bench::MixedScript script = konturin::bench::MakeMixedScript(lines, seed);
  std::ofstream out(argv[3], std::ios::binary);
  out.write(script.text.data(), static_cast<std::streamsize>(script.text.size()));
  return out ? 0 : 1;
}
