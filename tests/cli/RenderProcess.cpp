/*
 * Runs a program in a forked child and hands back its exit code with what it wrote to standard
 * output and standard error. Exec lays the descriptors of temporary files over the child's
 * standard streams; the terminal run swaps standard error for a pseudo-terminal, which the parent
 * drains while the child runs. The output files are read once the child has been waited for.
 * Failures between fork and exec come back as exit codes 124 to 127.
 */
#include "RenderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace konturin::testing {
namespace {

// The child's streams go through files rather than pipes, so a chatty child can never block.
class TempFile {
 public:
  explicit TempFile(const std::string& contents) {
    char name[] = "/tmp/konturin-cli-test-XXXXXX";
    fd_ = mkstemp(name);
    path_ = name;
    if (!contents.empty()) {
      [[maybe_unused]] const ssize_t written = write(fd_, contents.data(), contents.size());
    }
    // The child's descriptor shares this file offset, so without the rewind it would start reading
    // at the end of the input.
    lseek(fd_, 0, SEEK_SET);
  }
  ~TempFile() {
    close(fd_);
    unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  // Opens the file anew by its path, so the read starts at byte 0 whatever offset the child left
  // on fd_.
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  int fd_ = -1;
  std::string path_;
};

// Both survive exec: the cap as a limit of the process, the deadline as a pending alarm.
void Limit(const ChildLimits& limits) {
  if (limits.address_space != 0) {
    const rlimit cap{limits.address_space, limits.address_space};
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(124);
  }
  if (limits.deadline_seconds != 0) alarm(limits.deadline_seconds);
}

[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& arguments,
                       int in, int out, int err, const std::string& folder) {
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // The folder is entered before execv, so a relative program path is resolved from there.
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Everything the terminal's other side receives until the child has ended and closed it.
std::string ReadUntilClosed(int master, pid_t pid, int& status) {
  std::string received;
  bool ended = false;
  for (;;) {
    pollfd poll_fd{master, POLLIN, 0};
    const int ready = poll(&poll_fd, 1, 100);
    if (ready > 0) {
      char buffer[4096];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) break;  // EIO once the child's side is closed
      received.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    // Tested before the child's state is asked for again, so after its end comes one more poll of
    // up to 100 ms that picks up its last output.
    if (ended) break;  // ended, and nothing more within the poll's wait
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  // The loop can end on a closed terminal before the child was reaped; status is then filled here.
  if (!ended) waitpid(pid, &status, 0);
  return received;
}

}  // namespace

ProcessResult RunRenderOnTerminal(const std::vector<std::string>& arguments,
                                  const std::string& folder) {
  ProcessResult result;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
  const std::string terminal = ptsname(master);
  TempFile in(""), out("");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child leaves the session of the tests, and with it their controlling terminal, before it
    // opens its own.
    setsid();
    const int err = open(terminal.c_str(), O_RDWR);
    if (err < 0) _exit(125);
    Exec(KONTURIN_RENDER, arguments, in.fd(), out.fd(), err, folder);
  }
  int status = 0;
  if (pid > 0) result.err = ReadUntilClosed(master, pid, status);
  close(master);
  if (pid > 0 && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  result.out = out.Contents();
  return result;
}

ProcessResult RunRender(const std::vector<std::string>& arguments, const std::string& input,
                        const std::string& folder) {
  return RunRenderLimited(arguments, {}, input, folder);
}

ProcessResult RunRenderLimited(const std::vector<std::string>& arguments, const ChildLimits& limits,
                               const std::string& input, const std::string& folder) {
  return RunProgramLimited(KONTURIN_RENDER, arguments, limits, input, folder);
}

ProcessResult RunProgramLimited(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const ChildLimits& limits, const std::string& input,
                                const std::string& folder) {
  TempFile in(input), out(""), err("");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    Limit(limits);
    Exec(program, arguments, in.fd(), out.fd(), err.fd(), folder);
  }
  ProcessResult result;
  int status = 0;
  // A status still at 0 would read as a normal exit with code 0, so a failed fork or wait must not
  // get as far as WIFEXITED.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  result.out = out.Contents();
  result.err = err.Contents();
  return result;
}

}  // namespace konturin::testing
