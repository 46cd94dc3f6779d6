#pragma once

#include "script/DrawnLines.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"
#include "script/TextAlternative.h"

namespace konturin::script {

// The text alternative of a pass: `drawn` as a DrawnLinesCanvas keeping kDescribedLines noted
// it during the pass, `lines` the lines the pass read, `zoom` its zoom factor and `report` what
// it ended with. The sentences quote each line's own numbers, read again from its text.
TextAlternative DescribePass(const DrawnLines& drawn, LineSource& lines, int zoom,
                             const PassReport& report);

}  // namespace konturin::script
