#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/quizpack/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return quizpack::Run(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    // Out of memory on a huge picture, mostly: one line, not an abort.
    std::cerr << "quizpack: stopped: " << e.what() << "\n";
    return quizpack::kExitProblems;
  }
}
