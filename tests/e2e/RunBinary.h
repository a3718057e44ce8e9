#pragma once
// Runs the real `quiz` program and captures its exit status.
#include <sys/types.h>

#include <string>
#include <vector>

// Everything a child needs, made before the fork: a process forked from
// one with threads (the loopback server's) may find the allocator's lock
// held by one of them, and must not allocate before it execs.
struct Exec {
  std::vector<std::string> args, env;
  std::vector<char*> argv, envp;
  // `extra` as putenv would take it: KEY=VALUE sets KEY, a bare KEY removes it.
  Exec(const std::vector<std::string>& args, const std::vector<std::string>& extra);
};

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr together
  double peakMb = 0;   // the most resident memory it used
};

// Arguments are passed as they are (no shell); `env` adds NAME=VALUE pairs
// (the locale is C unless `env` sets one).
RunResult RunQuiz(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// Any program, by full path or found on PATH, started in `cwd` (empty: here).
RunResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd = "",
                     const std::vector<std::string>& env = {});
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
std::string MakeTempDir(const std::string& tag);

// The game running in the background, its output in a file.
class Running {
 public:
  Running(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& outFile);
  // Kills it when it is still running.
  ~Running();
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  pid_t pid() const { return m_pid; }
  // The exit status (128 + the signal when one ended it), or -1 when it is
  // still running after `seconds`.
  int Wait(double seconds);

 private:
  pid_t m_pid = -1;
  bool m_done = false;
};

// Waits until `file` holds `text`; false after `seconds`, or as soon as the
// process `pid` has ended without writing it.
bool WaitForText(const std::string& file, const std::string& text, double seconds, pid_t pid);
