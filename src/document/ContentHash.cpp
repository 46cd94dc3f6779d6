/*
 * Folds a run of bytes into one 64-bit number. Blocks of 32 bytes are spread over four lanes,
 * eight bytes to each; the lanes are then folded in order into a value seeded with the length.
 * What is left over goes in by words, then by single bytes, before the final mix.
 */
#include "document/ContentHash.h"

#include <bit>
#include <cstring>

namespace konturin::document {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr int kLanes = 4;

std::uint64_t Word(const char* at) {
  // Copied, as the bytes may start at any address, aligned or not; they keep the machine's own
  // byte order.
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
  return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

// Spreads every input bit over the whole result.
std::uint64_t Avalanche(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ (hash >> 32);
}

}  // namespace

std::uint64_t ContentHash(std::string_view bytes) {
  std::uint64_t lanes[kLanes] = {kPrime1 + kPrime2, kPrime2, 0, kPrime3};
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  // 45 bytes make one pass here, then one word and five single bytes below.
  for (; left >= kLanes * sizeof(std::uint64_t); left -= kLanes * sizeof(std::uint64_t)) {
    for (int lane = 0; lane < kLanes; ++lane, at += sizeof(std::uint64_t)) {
      lanes[lane] = Round(lanes[lane], Word(at));
    }
  }
  std::uint64_t hash = bytes.size() * kPrime3;
  for (int lane = 0; lane < kLanes; ++lane) hash = Round(hash ^ lanes[lane], kPrime1 + lane);
  for (; left >= sizeof(std::uint64_t);
       left -= sizeof(std::uint64_t), at += sizeof(std::uint64_t)) {
    hash = Round(hash, Word(at));
  }
  for (; left > 0; --left, ++at) hash = Round(hash, static_cast<unsigned char>(*at));
  return Avalanche(hash);
}

}  // namespace konturin::document
