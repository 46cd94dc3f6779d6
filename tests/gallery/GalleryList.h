#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace konturin::testing {

// One line of examples/gallery.list: examples/<name>.txt drawn with these konturin-render
// options gives examples/<name>.png.
struct GalleryExample {
  std::string name;
  std::vector<std::string> options;
};

// The examples in list order; blank lines and lines that start with '#' are skipped. Empty when
// the file cannot be read.
std::vector<GalleryExample> ReadGalleryList(const std::string& path);

// Lets a failing parameterised test name its example.
void PrintTo(const GalleryExample& example, std::ostream* out);

}  // namespace konturin::testing
