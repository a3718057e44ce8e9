#pragma once
// Runs the real `quiz` program and captures its exit status.
#include <string>
#include <vector>

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Arguments are passed as they are (no shell); `env` adds NAME=VALUE pairs.
RunResult RunQuiz(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// Any program, by full path or found on PATH, started in `cwd` (empty: here).
RunResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd = "",
                     const std::vector<std::string>& env = {});
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
std::string MakeTempDir(const std::string& tag);
