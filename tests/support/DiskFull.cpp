/*
 * Lowers the process's file size limit for an object's lifetime and puts it back afterwards.
 */
#include "DiskFull.h"

#include <gtest/gtest.h>

#include <csignal>

namespace konturin::testing {

DiskFullAt::DiskFullAt(rlim_t bytes) : saved_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
  rlimit limited = saved_;
  // Only the soft limit drops; the hard one stays, so the destructor may raise it again without
  // privilege.
  limited.rlim_cur = bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0) << "the disk cannot be made full";
}

DiskFullAt::~DiskFullAt() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, saved_handler_);
}

}  // namespace konturin::testing
