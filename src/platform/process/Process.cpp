// Starting a program; see Process.h.
#include "platform/process/Process.h"

#include <signal.h>
#include <spawn.h>

#include <algorithm>
#include <cstring>

// Starts a child program with posix_spawn, giving it only chosen descriptors and default signal
// handling. The file actions and attributes are filled first, used by one spawn call, then
// destroyed whether or not it succeeded.
extern char** environ;

namespace platform {

bool StartProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::pair<int, int>>& fds, pid_t& pid, std::string& error) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  int highest = -1;
  for (const auto& [ours, theirs] : fds) {
    posix_spawn_file_actions_adddup2(&files, ours, theirs);
    highest = std::max(highest, theirs);
  }
  // For the single pair {pipe[1], 1}, highest is 1 and closing starts at max(2, 3) = 3, so 0 and 2
  // stay shared.
  posix_spawn_file_actions_addclosefrom_np(&files, std::max(highest + 1, 3));
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, unlike a handled one.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int rc = posix_spawn(&pid, program.c_str(), &files, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself.
  if (rc != 0) error = program + " did not start (" + std::strerror(rc) + ")";
  return rc == 0;
}

}  // namespace platform
