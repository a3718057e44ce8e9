#pragma once
// The one way the game and its tools start another program: posix_spawn,
// the path and arguments passed as they are (never through a shell), the
// listed descriptors of ours put where the child expects them, the standard
// ones not listed shared, every other one (the display, files, sockets)
// closed in the child; its signal mask and SIGPIPE back to the defaults.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

// `fds`: (ours, the child's) pairs, for example {pipe[1], 1} for its
// standard output. False with `error` set when it did not start.
bool StartProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::pair<int, int>>& fds, pid_t& pid, std::string& error);

}  // namespace platform
