/*
 * Reads arguments for callers that need only the values, by handing ReadArgumentsSeen an observer
 * whose methods do nothing, so both forms share one reading routine.
 */
#include <span>
#include <string_view>

#include "script/Arguments.h"

namespace konturin::script {
namespace {

struct Unseen {
  void Token(ArgumentKind /*kind*/, std::string_view /*token*/, bool /*valid*/) {}
  void LeftOver(std::string_view /*rest*/) {}
};

}  // namespace

bool ReadArguments(std::string_view Params, std::span<const ArgumentKind> kinds, double scale,
                   CommandArguments& arguments) {
  Unseen unseen;
  return ReadArgumentsSeen(Params, kinds, scale, arguments, unseen);
}

}  // namespace konturin::script
