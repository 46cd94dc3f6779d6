#pragma once

#include <cstdint>
#include <string_view>

namespace konturin::document {

// A 64-bit fingerprint of bytes: whether a file still holds what the window last loaded or
// saved, and whether a recovery copy is whole. It guards against accidents, not against anyone
// who means harm. Fast enough to run over a whole script on every load: eight bytes a step on
// four independent lanes.
std::uint64_t ContentHash(std::string_view bytes);

}  // namespace konturin::document
