// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace ormelage::testing {

// Root reads every file: for as long as it lives, file access is checked as another user's
// (nobody). Does nothing for a user who is not root, who is checked as such anyway.
class AsAnotherUser {
 public:
  AsAnotherUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) ::setfsuid(65534);
  }
  ~AsAnotherUser() {
    if (wasRoot_) ::setfsuid(0);
  }
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;

 private:
  bool wasRoot_;
};

// A full disk without privileges: for as long as it lives no file of this process may grow
// past `bytes`, and a write past it fails with EFBIG instead of killing the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace ormelage::testing
