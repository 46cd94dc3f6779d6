/*
 * Reads the gallery list line by line into a name and its options, split at white space, and
 * prints an example in the same form for GoogleTest.
 */
#include "GalleryList.h"

#include <fstream>
#include <sstream>

namespace konturin::testing {

std::vector<GalleryExample> ReadGalleryList(const std::string& path) {
  std::vector<GalleryExample> examples;
  // A file that does not open makes the first getline fail, which gives the empty result.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    GalleryExample example;
    if (!(words >> example.name) || example.name[0] == '#') continue;
    for (std::string option; words >> option;) example.options.push_back(option);
    examples.push_back(example);
  }
  return examples;
}

void PrintTo(const GalleryExample& example, std::ostream* out) {
  *out << example.name;
  for (const std::string& option : example.options) *out << ' ' << option;
}

}  // namespace konturin::testing
