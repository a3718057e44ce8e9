#include "e2e/RunBinary.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

Exec::Exec(const std::vector<std::string>& a, const std::vector<std::string>& extra) : args(a) {
  // As putenv would: KEY=VALUE sets KEY, a bare KEY removes it.
  auto key = [](const std::string& kv) { return kv.substr(0, kv.find('=')); };
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    if (std::none_of(extra.begin(), extra.end(), [&](const std::string& x) { return key(x) == key(kv); }))
      env.push_back(kv);
  }
  // A later setting of a key wins over an earlier one.
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string& x = extra[i];
    const bool later = std::any_of(extra.begin() + static_cast<long>(i) + 1, extra.end(),
                                   [&](const std::string& y) { return key(y) == key(x); });
    if (!later && x.find('=') != std::string::npos) env.push_back(x);
  }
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
    _exit(127);
  }
  close(pipefd[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace

RunResult RunQuiz(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> all{QUIZ_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  // The game speaks the system's language: English unless a test asks,
  // whatever the locale of the machine running the tests.
  std::vector<std::string> withLocale{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=C.UTF-8"};
  withLocale.insert(withLocale.end(), env.begin(), env.end());
  Exec e(all, withLocale);
  return RunChild([&] {
    // A run that never ends by itself is a failure, not a stuck test.
    alarm(120);
    execve(e.argv[0], e.argv.data(), e.envp.data());
  });
}

RunResult RunProgram(const std::vector<std::string>& args, const std::string& cwd,
                     const std::vector<std::string>& env) {
  if (args.empty()) return {};
  Exec e(args, env);
  return RunChild([&] {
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
