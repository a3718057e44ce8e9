#pragma once
// Runs the real `quiz` program and captures its exit status.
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
