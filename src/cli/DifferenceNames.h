#pragma once

#include <QString>
#include <vector>

namespace konturin::cli {

// The file names of the scripts' difference pictures, one for each script in the same order:
// the script's file name without its extension and with ".diff.png" (so that a folder shared
// with the scripts' own pictures loses none of them), made safe as one name inside the folder:
// no separator, no control character, no leading dot, not too long. A script whose name an
// earlier one took (a/x.txt and b/x.txt) gets "x (2).diff.png", "x (3).diff.png" …; names are
// compared without case, as a memory stick's file system compares them.
std::vector<QString> DifferenceFileNames(const std::vector<QString>& script_paths);

}  // namespace konturin::cli
