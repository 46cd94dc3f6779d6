#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "raster/Color.h"
#include "script/Language.h"

namespace konturin::script {

// The points a line's numbers define, in script coordinates, and which numbers each one moves:
// what a front end shows as handles over the surface while the editor's cursor is on the line,
// and drags (script/HandleEdit.h). The line is read by the pass's own matching and readers, so
// a line has handles exactly when it draws.

// A number as the line writes it.
struct WrittenNumber {
  std::size_t token = 0;  // byte offset in the line where its token begins (after the blanks)
  std::size_t begin = 0;  // the number alone: no blank, tab or comma
  std::size_t end = 0;
  std::int32_t value = 0;  // as written: the zoom has not scaled it
};

enum class HandleKind : char {
  Point,   // moves its x number and its y number by the step
  Radius,  // a point on the circle, right of its centre: moving it changes the radius
};

inline constexpr int kNoNumber = -1;

struct Handle {
  HandleKind kind = HandleKind::Point;
  // Script units. A radius handle lies at X + |R|, which may pass the 32-bit range.
  std::int64_t x = 0;
  std::int64_t y = 0;
  int x_number = kNoNumber;  // index into LineHandles::numbers; for Radius, the radius
  int y_number = kNoNumber;  // kNoNumber for Radius
};

struct LineHandles {
  HandleLayout layout =
      HandleLayout::None;              // None: a faulty line, a comment, a colour, a blank line
  std::vector<WrittenNumber> numbers;  // in the order written
  std::vector<Handle> handles;
  raster::TGraphicsColor color = 0;  // a fill's border colour
};

// The handles, by figure:
//   Point (Установить, Линия к)  the point
//   Segment (Линия)              the first end, the second end
//   Circle                       the centre, then the radius point (X + |R|, Y)
//   Ellipse, Rectangle           (X1, Y1), (X2, Y1), (X2, Y2), (X1, Y2): each moves two numbers
//   Seed (Закрасить)             the seed
LineHandles ReadLineHandles(std::string_view line);

// The handles are drawn on the screen as squares of this side, centred on their points.
inline constexpr int kHandleSide = 9;

// Where the pass draws a handle's point at a zoom, in surface pixels: its numbers scaled as the
// pass scales them, the radius point at the scaled centre plus the scaled radius.
struct SurfaceSpot {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const SurfaceSpot&, const SurfaceSpot&) = default;
};
SurfaceSpot HandleOnSurface(const LineHandles& line, const Handle& handle, int zoom);

// The index of the handle whose square holds the pixel, the nearest when squares overlap (the
// last of equals, as it is drawn on top); -1 when none does.
int HandleAt(const LineHandles& line, std::int64_t x_pixel, std::int64_t y_pixel, int zoom);

}  // namespace konturin::script
