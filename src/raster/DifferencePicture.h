#pragma once

#include "raster/Color.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"

namespace konturin::raster {

// The marks of a difference picture. The script's eight colours sit at the corners of the
// colour cube, and a front end may lay the marks over the picture itself, so the marks are
// taken from between them: orange, azure and rose stay at least 44 CIELAB units from each of
// the eight, from the default background and from the faded picture, and at least 66 from one
// another also as a viewer with the commonest colour-vision deficiency (deuteranopia) sees
// them; orange against azure is the pair such viewers tell apart best.
//
// Where the target has a pixel the picture lacks: what is still to be drawn.
inline constexpr TGraphicsColor kMissingMark = SwapRedBlue(0xFFA020);  // orange
// Where the picture has a pixel the target lacks: what is drawn too much.
inline constexpr TGraphicsColor kExtraMark = SwapRedBlue(0x0080FF);  // azure
// Where both have a pixel but of different colours and the picture has the target's shape
// there: only a colour is wrong, which a learner mends with another colour word rather than
// other numbers, so it is marked apart from the two above. Where a part of the target is not
// drawn and the picture has there a part of its own that is not of that shape (the fill behind
// a missing eye), the pixel is still to be drawn: orange.
inline constexpr TGraphicsColor kOtherColourMark = SwapRedBlue(0xFF0080);  // rose

// Draws into `difference`, at the picture's size, where the picture and the target differ on
// their common background: the marks above, and elsewhere the picture faded three quarters of
// the way towards the background, so that the marks stand out while the drawing still shows
// where they are. Outside the target (a target of another size) nothing was compared and the
// picture is only faded.
void DrawDifference(const Surface& picture, const Surface& target, TGraphicsColor background,
                    Surface& difference);
// The same with the target's parts already found, as a caller that holds one target keeps them.
void DrawDifference(const Surface& picture, const Surface& target, TGraphicsColor background,
                    const PictureParts& target_parts, Surface& difference);

Surface DifferencePicture(const Surface& picture, const Surface& target, TGraphicsColor background);

}  // namespace konturin::raster
