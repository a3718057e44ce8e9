#pragma once
// Small asset folders for the quiz maker's tool, written fresh by each test.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/quizpack/Validate.h"

namespace quizpack_test {

// A picture whose every pixel differs from its neighbours, so a misplaced
// copy shows; `seed` tells pictures apart.
std::vector<unsigned char> Pattern(int width, int height, int seed);
void WritePng(const std::string& path, int width, int height, int seed);
std::string ReadText(const std::string& path);
// The report's lines, as the tool prints them.
std::vector<std::string> Lines(const quizpack::ValidateResult& r);
void WriteText(const std::string& path, const std::string& text);

struct ToolRun {
  int status = -1;
  std::string out, err;
};
// Runs the real quizpack program (fork and exec, no shell).
// `env` adds NAME=VALUE pairs.
ToolRun RunQuizpack(const std::vector<std::string>& args, const std::string& scratchDir,
                    const std::vector<std::string>& env = {});

// One question of a fixture bank, as JSON members (raw JSON values).
using QuestionJson = std::map<std::string, std::string>;

class QuizpackTest : public TestWorld {
 protected:
  void SetUp() override;
  // A folder of the test's own under the temporary data folder's parent.
  std::string Dir(const std::string& name) const;

  // The clean fixture: two questions whose pictures 1001 and 1002 live in
  // the sheet Test_1 (64x32, two 32x32 sprites).
  struct Assets {
    std::string version = "1";
    std::vector<QuestionJson> questions;
    std::string mapping;
    std::string sheetJson;
    int sheetWidth = 64, sheetHeight = 32;
    std::string bankText;  // when set, written instead of version and questions
  };
  static Assets CleanAssets();
  // Writes the fixture under Dir(name) and returns that assets folder.
  std::string WriteAssets(const Assets& a, const std::string& name = "assets");

  std::string root;
};

}  // namespace quizpack_test
