#pragma once

#include <string_view>
#include <vector>

#include "raster/BorderScan.h"

namespace konturin::raster {

// The border scanners by name, so that each one can be run on purpose and not only the one
// this processor runs best. The program keeps to BestBorderScanner().
enum class BorderScanVariant {
  kPlain,  // one pixel at a time: what runs where there are no x86 vector instructions
  kSse2,   // x86-64 only
  kAvx2,   // x86-64 processors that have AVX2
};

// The variants this processor can run, the plain one first.
std::vector<BorderScanVariant> RunnableBorderScanVariants();

// The scanner of a variant, or null when this processor cannot run it.
const BorderScanner* FindBorderScanner(BorderScanVariant variant);

std::string_view NameOf(BorderScanVariant variant);

}  // namespace konturin::raster
