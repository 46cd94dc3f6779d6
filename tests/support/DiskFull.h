#pragma once

#include <sys/resource.h>

namespace konturin::testing {

// Makes the disk "full" for this process while it lives: a write that would grow a file past
// `bytes` is cut short with EFBIG instead of the process being killed by SIGXFSZ. Needs no
// privilege; the old limit and signal handler come back on destruction.
class DiskFullAt {
 public:
  explicit DiskFullAt(rlim_t bytes);
  ~DiskFullAt();
  DiskFullAt(const DiskFullAt&) = delete;
  DiskFullAt& operator=(const DiskFullAt&) = delete;

 private:
  rlimit saved_{};
  void (*saved_handler_)(int) = nullptr;
};

}  // namespace konturin::testing
