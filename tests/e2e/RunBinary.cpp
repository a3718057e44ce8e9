/*
 * Starts programs for the end-to-end tests and hands back how they ended. Arguments and
 * environment are laid out in an Exec before the fork, so the child only redirects its output and
 * execs. RunQuiz and RunProgram go through RunChild, which blocks until the program ends and
 * collects its output by a pipe. Running leaves the game in the background with its output in a
 * file, which WaitForText polls while Wait or the destructor reaps the process.
 */
#include "e2e/RunBinary.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

Exec::Exec(const std::vector<std::string>& a, const std::vector<std::string>& extra) : args(a) {
  // As putenv would: KEY=VALUE sets KEY, a bare KEY removes it.
  auto key = [](const std::string& kv) { return kv.substr(0, kv.find('=')); };
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    // An inherited variable is dropped when `extra` names its key at all, whether to set or to
    // remove it.
    if (std::none_of(extra.begin(), extra.end(), [&](const std::string& x) { return key(x) == key(kv); }))
      env.push_back(kv);
  }
  // A later setting of a key wins over an earlier one.
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string& x = extra[i];
    const bool later = std::any_of(extra.begin() + static_cast<long>(i) + 1, extra.end(),
                                   [&](const std::string& y) { return key(y) == key(x); });
    // Of LANG=C.UTF-8 followed by LANG=es_ES.UTF-8 only the second is kept. A bare key adds
    // nothing, and it also cancels an earlier setting of the same key.
    if (!later && x.find('=') != std::string::npos) env.push_back(x);
  }
  // The pointers lead into the strings of `args` and `env`, so both vectors must be complete by
  // now: growing one later could move its strings.
  for (auto& x : args) argv.push_back(x.data());
  argv.push_back(nullptr);
  for (auto& x : env) envp.push_back(x.data());
  envp.push_back(nullptr);
}

namespace {

// Runs `child` in a forked process with its output caught; `child` ends by
// exec-ing the program (or _exit) and allocates nothing.
RunResult RunChild(const std::function<void()>& child) {
  RunResult result;
  int pipefd[2];
  if (pipe(pipefd) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], 1);
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    close(pipefd[1]);
    child();
    // Reached only when the exec failed. _exit skips the exit handlers and buffered output copied
    // from the test process.
    _exit(127);
  }
  // While the parent holds a write end itself, the read loop would never see the end of the
  // output.
  close(pipefd[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  rusage usage{};
  // Only after the output is drained: a child blocked on a full pipe would never exit. wait4
  // reports the memory of this one child.
  wait4(pid, &status, 0, &usage);
  // A program ended by SIGKILL (9) gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.peakMb = double(usage.ru_maxrss) / 1024;
  return result;
}

}  // namespace

RunResult RunQuiz(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> all{QUIZ_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  // The game speaks the system's language: English unless a test asks,
  // whatever the locale of the machine running the tests.
  std::vector<std::string> withLocale{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=C.UTF-8"};
  // Placed after the defaults so that a test's own locale wins.
  withLocale.insert(withLocale.end(), env.begin(), env.end());
  Exec e(all, withLocale);
  return RunChild([&] {
    // A run that never ends by itself is a failure, not a stuck test.
    alarm(120);
    // The alarm outlasts the exec, so a hung game dies of SIGALRM (14) and reports 142.
    execve(e.argv[0], e.argv.data(), e.envp.data());
  });
}

RunResult RunProgram(const std::vector<std::string>& args, const std::string& cwd,
                     const std::vector<std::string>& env) {
  if (args.empty()) return {};
  Exec e(args, env);
  return RunChild([&] {
    // 126 sets a folder that can't be entered apart from 127, a program that can't be started.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execvpe(e.argv[0], e.argv.data(), e.envp.data());
  });
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string MakeTempDir(const std::string& tag) {
  static std::mt19937_64 rng{std::random_device{}()};
  auto dir = std::filesystem::temp_directory_path() / ("quiz-e2e-" + tag + "-" + std::to_string(rng()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

Running::Running(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::string& outFile) {
  // Made before the fork: the child only opens, duplicates and execs.
  std::vector<std::string> all = {QUIZ_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  Exec e(all, env);
  m_pid = fork();
  if (m_pid == 0) {
    int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    execve(e.argv[0], e.argv.data(), e.envp.data());
    _exit(127);
  }
}

Running::~Running() {
  // Once Wait has reaped the process its pid may belong to another one, so it must not be
  // signalled.
  if (m_pid > 0 && !m_done) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
}

int Running::Wait(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    // WNOHANG returns 0 while the game still runs, and the loop looks again 20 ms later.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_done = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

bool WaitForText(const std::string& file, const std::string& text, double seconds, pid_t pid) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (ReadFile(file).find(text) != std::string::npos) return true;
    siginfo_t info{};
    // WNOWAIT leaves an ended process unreaped, so Running can still collect its status. si_pid
    // stays 0 while it runs.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
