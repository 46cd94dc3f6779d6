#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "raster/Color.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"
#include "script/LineStore.h"
#include "script/SurfacePass.h"

namespace konturin::app {

class PassWorker;

// The picture a learner draws towards: a PNG file, or a script, which is drawn from the state
// of a window just opened at the size, zoom and background of the picture it is held against,
// so that it follows the zoom and the window's size. A script is drawn on a thread of its own,
// as the window's passes are: a target of megabytes never holds up the window.
class TargetPicture {
 public:
  // `drawn` is called on the drawing thread whenever a drawing of the script has finished; the
  // owner then calls TakeDrawn on its own thread.
  explicit TargetPicture(std::function<void()> drawn);
  // Stops the drawing thread first: it calls `drawn`.
  ~TargetPicture();
  TargetPicture(const TargetPicture&) = delete;
  TargetPicture& operator=(const TargetPicture&) = delete;

  // Reads the file as Open reads a script (a folder, a device or a file over 1 GiB is refused):
  // a file named *.png, or whose bytes are a PNG's, is the picture, its transparent parts on
  // `inputs.background`, ready at once; anything else is a script, whose first drawing, at
  // `inputs`, starts on the drawing thread. False, with nothing started, when the file cannot be
  // read or decoded.
  bool Load(const QString& path, const script::PassInputs& inputs);

  // What a finished drawing brought, once taken.
  struct Drawn {
    bool first = false;  // the drawing Load started: the script is a target only if it is whole
    std::optional<std::string> fault;  // the message of its faulty line, if any
  };
  // Takes the drawing that finished, if any, and is not superseded by a newer one asked for:
  // For() returns its picture from now on and Version() changes.
  std::optional<Drawn> TakeDrawn();

  // Whether there is a picture to hold against: a PNG, or a script drawn at least once.
  bool Ready() const { return ready_; }
  // A drawing was asked for and is not taken yet.
  bool Drawing() const { return asked_ != taken_; }

  // The target to hold against a picture drawn with `inputs`. A script is drawn again, on the
  // drawing thread, when its size, zoom or background changed; until that drawing is taken the
  // picture drawn before stays. A faulty line at another zoom leaves what was drawn before it.
  const raster::Surface& For(const script::PassInputs& inputs);
  // Changes whenever the surface For() returns does.
  std::uint64_t Version() const { return version_; }
  // The parts (raster/PictureParts.h) of the picture For() returned last, on `background`: found
  // once for each picture and background, as the match and the differences ask for them on
  // every repaint while a target is held.
  const raster::PictureParts& Parts(raster::TGraphicsColor background);
  // How many drawings of the script were taken.
  int Drawings() const { return drawings_; }

 private:
  bool Read(const QString& path, const script::PassInputs& inputs);
  void StartDrawing(const script::PassInputs& inputs);

  bool script_ = false;
  bool ready_ = false;
  script::LineStore lines_;
  raster::Surface surface_;
  // The inputs of the drawing asked for last, and of the one whose picture is in surface_.
  script::PassInputs asked_for_;
  script::PassInputs drawn_for_;
  std::uint64_t asked_ = 0;
  std::uint64_t taken_ = 0;
  std::uint64_t version_ = 0;
  int drawings_ = 0;
  raster::PictureParts parts_;
  std::optional<std::pair<std::uint64_t, raster::TGraphicsColor>> parts_of_;  // version, background
  std::function<void()> drawn_;
  std::unique_ptr<PassWorker> worker_;  // last: it calls back through drawn_
};

}  // namespace konturin::app
