/*
 * Runs a step in a forked child that first gives up root, if it has it, and reports how the step
 * ended. The child answers only through its exit status: RunUnprivileged encodes the outcome as an
 * ExitCode, and FromExitStatus decodes it in the parent. A failed fork or wait also counts as
 * Crashed.
 */
#include "Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>

namespace konturin::testing {
namespace {

constexpr uid_t kNobody = 65534;

enum ExitCode { kTrue = 0, kFalse = 1, kNoPrivilegeDrop = 3 };

bool DropPrivileges() {
  const gid_t groups[] = {kNobody};
  // The order matters: setuid comes last, because without root the process may no longer change
  // its groups or gid. The effective ids are then read back to confirm the drop.
  return setgroups(1, groups) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
         geteuid() == kNobody && getegid() == kNobody;
}

ChildResult FromExitStatus(int status) {
  if (!WIFEXITED(status)) return ChildResult::Crashed;
  switch (WEXITSTATUS(status)) {
    case kTrue:
      return ChildResult::True;
    case kFalse:
      return ChildResult::False;
    case kNoPrivilegeDrop:
      return ChildResult::CouldNotDropPrivileges;
    default:
      // The step may also end the process itself with some other status, which is no answer.
      return ChildResult::Crashed;
  }
}

}  // namespace

ChildResult RunUnprivileged(const std::function<bool()>& step) {
  // Output still buffered here would otherwise be written twice if the child flushes.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && !DropPrivileges()) _exit(kNoPrivilegeDrop);
    _exit(step() ? kTrue : kFalse);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return ChildResult::Crashed;
  return FromExitStatus(status);
}

std::ostream& operator<<(std::ostream& out, ChildResult result) {
  switch (result) {
    case ChildResult::True:
      return out << "True";
    case ChildResult::False:
      return out << "False";
    case ChildResult::CouldNotDropPrivileges:
      return out << "CouldNotDropPrivileges";
    case ChildResult::Crashed:
      return out << "Crashed";
  }
  // Reached only by a value outside the enumerators.
  return out << "ChildResult(" << static_cast<int>(result) << ")";
}

}  // namespace konturin::testing
