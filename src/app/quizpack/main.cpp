#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/quizpack/Cli.h"
#include "platform/process/Process.h"

namespace {

int RunCaught(const std::vector<std::string>& args) {
  try {
    return quizpack::Run(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    // Out of memory on a huge picture, mostly: one line, not an abort.
    std::cerr << "quizpack: stopped: " << e.what() << "\n";
    return quizpack::kExitCrashed;
  }
}

// "Problems found" (1) must never be confused with the tool itself failing:
// the work runs in a child (this program again), and only a child that
// reports it finished may pass its status on. A signal, a sanitizer report
// or any other early end becomes 2, whatever exit code the runtime chose.
constexpr const char* kReportFd = "QUIZPACK_REPORT_FD";
constexpr int kChildReportFd = 3;

int RunAsChild(const std::vector<std::string>& args) {
  int status = RunCaught(args);
  std::cout.flush();
  std::cerr.flush();
  const char byte = static_cast<char>(status);
  if (::write(kChildReportFd, &byte, 1) != 1) return quizpack::kExitCrashed;
  ::close(kChildReportFd);
  return status;  // exit handlers (a leak check, say) still run and may change it
}

int Supervise(const std::vector<std::string>& args) {
  if (std::getenv(kReportFd)) return RunAsChild(args);
  int done[2];
  if (::pipe2(done, O_CLOEXEC) != 0) return RunCaught(args);
  std::cout.flush();
  std::cerr.flush();
  setenv(kReportFd, std::to_string(kChildReportFd).c_str(), 1);
  pid_t pid = -1;
  std::string error;
  const bool started = platform::StartProcess("/proc/self/exe", args, {{done[1], kChildReportFd}}, pid, error);
  unsetenv(kReportFd);
  ::close(done[1]);
  if (!started) {
    ::close(done[0]);
    return RunCaught(args);
  }
  char reported = -1;
  ssize_t got;
  while ((got = ::read(done[0], &reported, 1)) < 0 && errno == EINTR) {
  }
  ::close(done[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == 1 && WIFEXITED(status) && WEXITSTATUS(status) == reported) return reported;
  if (WIFSIGNALED(status))
    std::cerr << "quizpack: stopped: the check ended on signal " << WTERMSIG(status) << "\n";
  else
    std::cerr << "quizpack: stopped: the check ended early with status " << WEXITSTATUS(status) << "\n";
  return quizpack::kExitCrashed;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Supervise(args);
}
