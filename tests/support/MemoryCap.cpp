/*
 * Runs a step in a forked child under an address space limit, which leaves the parent's own limits
 * alone, and turns the child's exit status into a ChildResult.
 */
#include "support/MemoryCap.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace konturin::testing {
namespace {

// The address space the process holds now, from the first field of /proc/self/statm.
std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

bool MemoryCapsWork() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

ChildResult RunWithMemoryHeadroom(std::size_t headroom, const std::function<bool()>& step) {
  // Emptied before the fork, or the child could write the same buffered output again.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Measured in the child itself: with 100 MB held and a headroom of 16 MB the cap is 116 MB.
    const rlim_t cap = AddressSpaceInUse() + headroom;
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
    _exit(step() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return ChildResult::Crashed;
  }
  switch (WEXITSTATUS(status)) {
    case 0:
      return ChildResult::True;
    case 1:
      return ChildResult::False;
    // Exit status 2, a cap that could not be set, ends up here too.
    default:
      return ChildResult::Crashed;
  }
}

}  // namespace konturin::testing
