#pragma once

namespace konturin::script {

// The sheet a picture is drawn on where no window decides its size: the drawing surface the
// desktop window has when it opens. konturin-render draws on it by default, and the page on it
// unless a target picture of another size is held, so that one script makes one picture
// whatever the screen.
inline constexpr int kSheetWidth = 543;
inline constexpr int kSheetHeight = 441;

}  // namespace konturin::script
