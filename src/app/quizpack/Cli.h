#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace quizpack {

// Exit codes of the tool.
constexpr int kExitClean = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;
// The tool itself failed (an exception, a signal, a sanitizer report).
constexpr int kExitCrashed = 2;

// The whole program, arguments without the program name: reports go to
// `out` (validate) or `err` (pack, whose `out` carries the mapping lines).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* UsageText();

}  // namespace quizpack
