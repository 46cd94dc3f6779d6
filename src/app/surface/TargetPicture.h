#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "script/SurfacePass.h"

namespace konturin::app {

// The picture a learner draws towards: a PNG file, or a script, which is drawn from the state
// of a window just opened at the size, zoom and background of the picture it is held against,
// so that it follows the zoom and the window's size.
class TargetPicture {
 public:
  // Reads the file as Open reads a script (a folder, a device or a file over 1 GiB is
  // refused): a file named *.png, or whose bytes are a PNG's, is the picture, its transparent
  // parts on `inputs.background`; anything else is a script, drawn at `inputs`. False when it
  // cannot be read or decoded, or when the script has a faulty line, whose message `fault`
  // then receives; nothing changes then.
  bool Load(const QString& path, const script::PassInputs& inputs, QString& fault);

  // The target to hold against a picture drawn with `inputs`; a script is drawn again when its
  // size, zoom or background changed. A faulty line at another zoom leaves what was drawn before
  // it.
  const raster::Surface& For(const script::PassInputs& inputs);
  // Changes whenever the surface For() returns does.
  std::uint64_t Version() const { return version_; }
  // How many times the script was drawn.
  int Drawings() const { return drawings_; }

 private:
  // The script's fault at these inputs, if any.
  std::optional<std::string> Draw(const script::PassInputs& inputs);

  bool script_ = false;
  // On the heap, so that the lines' views into it survive a move.
  std::shared_ptr<const std::string> text_;
  std::vector<std::string_view> lines_;
  raster::Surface surface_;
  script::PassInputs drawn_for_;
  std::uint64_t version_ = 0;
  int drawings_ = 0;
};

}  // namespace konturin::app
