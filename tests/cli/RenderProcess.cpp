#include "RenderProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
    lseek(fd_, 0, SEEK_SET);
  }
  ~TempFile() {
    close(fd_);
    unlink(path_.c_str());
  }
  int fd() const { return fd_; }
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

[[noreturn]] void Exec(const std::vector<std::string>& arguments, const TempFile& in,
                       const TempFile& out, const TempFile& err, const std::string& folder) {
  dup2(in.fd(), STDIN_FILENO);
  dup2(out.fd(), STDOUT_FILENO);
  dup2(err.fd(), STDERR_FILENO);
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(KONTURIN_RENDER));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(KONTURIN_RENDER, argv.data());
  _exit(127);
}

}  // namespace

ProcessResult RunRender(const std::vector<std::string>& arguments, const std::string& input,
                        const std::string& folder) {
  TempFile in(input), out(""), err("");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) Exec(arguments, in, out, err, folder);
  ProcessResult result;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  result.out = out.Contents();
  result.err = err.Contents();
  return result;
}

}  // namespace konturin::testing
