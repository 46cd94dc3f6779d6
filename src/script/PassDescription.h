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

// The text alternative of a pass that ran without telling it: `request` what it was asked,
// `report` what it ended with, `lines` the lines it read. The same words as the pass would have
// told, found by a pass of their own that draws on no surface: what a line draws and with what
// depends on no pixel. Only the lines the first pass drew are read again, so a line that failed
// there is told as its fault.
TextAlternative DescribeDrawnPass(const PassRequest& request, const PassReport& report,
                                  LineSource& lines);

}  // namespace konturin::script
