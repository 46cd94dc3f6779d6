/*
 * Runs a step in a forked child and reads its answer back from the exit status, so a crash or a
 * change of user stays out of the test process.
 */
#include "ChildProcess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace konturin::testing {
namespace {

constexpr uid_t kNobody = 65534;

enum ExitCode { kTrue = 0, kFalse = 1, kNoPrivilegeDrop = 3 };

bool DropPrivileges() {
  const gid_t groups[] = {kNobody};
  // The user goes last: once it is no longer root, setgroups and setgid would be refused.
  return setgroups(1, groups) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
         geteuid() == kNobody && getegid() == kNobody;
}

ChildResult Run(const std::function<bool()>& step, bool as_nobody) {
  const pid_t pid = fork();
  if (pid == 0) {
    // A caller who is not root has nothing to drop, and the step runs as that user.
    if (as_nobody && geteuid() == 0 && !DropPrivileges()) _exit(kNoPrivilegeDrop);
    _exit(step() ? kTrue : kFalse);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return ChildResult::Crashed;
  }
  switch (WEXITSTATUS(status)) {
    case kTrue:
      return ChildResult::True;
    case kFalse:
      return ChildResult::False;
    case kNoPrivilegeDrop:
      return ChildResult::CouldNotDropPrivileges;
    default:
      return ChildResult::Crashed;
  }
}

}  // namespace

ChildResult RunInChild(const std::function<bool()>& step) { return Run(step, false); }

ChildResult RunUnprivileged(const std::function<bool()>& step) { return Run(step, true); }

}  // namespace konturin::testing
