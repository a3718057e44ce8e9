/*
 * Makes the inputs for the quizpack tests in a scratch folder, runs the program on them and reads
 * back what it wrote. A test usually takes the clean set of texts, spoils one value and has it
 * laid out as an assets folder, so a finding can be traced to that one change. Pictures depend
 * only on size and seed and can be computed again for comparison. The program runs as a child
 * process with its two output streams sent to files, which are read after it has ended.
 */
#include "tools/QuizpackFixture.h"

#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "e2e/RunBinary.h"

namespace fs = std::filesystem;

namespace quizpack_test {

// Colours wrap at 256 and alpha stays in 128..255 for seeds from 0 up, so no pixel is clear. For x
// = 3, y = 2, seed 1 the bytes are 52, 39, 6 and 134.
std::vector<unsigned char> Pattern(int width, int height, int seed) {
  std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<unsigned char>(x * 7 + seed * 31);
      p[1] = static_cast<unsigned char>(y * 11 + seed * 17);
      p[2] = static_cast<unsigned char>((x ^ y) * 5 + seed);
      p[3] = static_cast<unsigned char>(128 + (x + y + seed) % 128);
    }
  return px;
}

void WritePng(const std::string& path, int width, int height, int seed) {
  fs::create_directories(fs::path(path).parent_path());
  auto px = Pattern(width, height, seed);
  // A failed assertion leaves only this helper; the calling test carries on.
  ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, px.data(), width * 4), 0) << path;
}

std::vector<std::string> Lines(const quizpack::ValidateResult& r) {
  std::vector<std::string> out;
  for (const auto& f : r.findings) out.push_back(f.Line());
  return out;
}

// A missing file reads as an empty string. Binary mode keeps the bytes as they are, since pictures
// are read this way too.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  // Replaces earlier content; the temporary stream closes at the end of the statement, so the file
  // is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

// The status is the program's exit code, 128 plus the signal number if it was killed (signal 11
// gives 139), 126 if an output file could not be opened or 127 if the program could not be
// started.
ToolRun RunQuizpack(const std::vector<std::string>& args, const std::string& scratchDir,
                    const std::vector<std::string>& env) {
  ToolRun run;
  const std::string outPath = (fs::path(scratchDir) / "tool.out").string();
  const std::string errPath = (fs::path(scratchDir) / "tool.err").string();
  fs::create_directories(scratchDir);
  // Made before the fork: the child only opens, duplicates and execs.
  std::vector<std::string> all = {QUIZPACK_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  // Another thread may hold the heap lock at the moment of the fork, and a child that then
  // allocated could hang.
  Exec e(all, env);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Unlike exit, _exit runs no exit handlers and doesn't flush buffers copied from the test
    // process.
    if (out < 0 || err < 0) _exit(126);
    // Streams 1 and 2 stay open across execve. With files instead of pipes the program can't block
    // on a full pipe while the parent waits.
    dup2(out, 1);
    dup2(err, 2);
    execve(e.argv[0], e.argv.data(), e.envp.data());
    _exit(127);
  }
  if (pid < 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  return run;
}

void QuizpackTest::SetUp() {
  TestWorld::SetUp();
  // Derived from dataDir, as a folder next to it, so the base class is set up first.
  root = (fs::path(dataDir).parent_path() / "quizpack").string();
  fs::create_directories(root);
}

// Only joins the path and creates nothing; it serves for files as well as folders.
std::string QuizpackTest::Dir(const std::string& name) const { return (fs::path(root) / name).string(); }

QuizpackTest::Assets QuizpackTest::CleanAssets() {
  Assets a;
  // Values are raw JSON, so texts bring their own quotes and a test can put in any other kind of
  // value.
  auto question = [](int id, const std::string& image, const std::string& answer) {
    return QuestionJson{{"id", std::to_string(id)},
                        {"topic", "\"Flags\""},
                        {"image", "\"" + image + "\""},
                        {"question", "\"Which flag is this?\""},
                        {"option_correct", "\"" + answer + "\""},
                        {"option2", "\"Peru\""},
                        {"option3", "\"Chad\""},
                        {"option4", "\"Mali\""}};
  };
  a.questions = {question(1, "1001-france", "France"), question(2, "1002-italy", "Italy")};
  a.mapping =
      "{\n  \"1001\": {\"sprite\": [\"1001\", \"Test_1.png\"]},\n  \"1002\": {\"sprite\": [\"1002\", "
      "\"Test_1.png\"]}\n}\n";
  // Two 32x32 sprites side by side, which takes a sheet of 64x32.
  a.sheetJson =
      "{\"image\": \"Test_1.png\", \"sprites\": [\n  {\"name\": \"1001\", \"x\": 0, \"y\": 0, \"w\": 32, \"h\": 32},\n"
      "  {\"name\": \"1002\", \"x\": 32, \"y\": 0, \"w\": 32, \"h\": 32}\n]}\n";
  return a;
}

std::string QuizpackTest::WriteAssets(const Assets& a, const std::string& name) {
  fs::path assets = Dir(name);
  fs::path res = assets / "Resources";
  std::string bank = a.bankText;
  // A ready bank text is written as it stands, and version and questions are then ignored.
  if (bank.empty()) {
    bank = "{\n" + (a.version.empty() ? std::string() : "  \"version\": " + a.version + ",\n") + "  \"questions\": [";
    for (size_t i = 0; i < a.questions.size(); ++i) {
      bank += i ? ",\n    {" : "\n    {";
      size_t n = 0;
      // The separator goes before each field but the first, giving "id": 1, "topic": "Flags" with
      // no trailing comma.
      for (const auto& [key, value] : a.questions[i]) bank += (n++ ? ", \"" : "\"") + key + "\": " + value;
      bank += "}";
    }
    bank += "\n  ]\n}\n";
  }
  WriteText((res / "jsonData.json").string(), bank);
  WriteText((res / "Atlas_Mapping.json").string(), a.mapping);
  // Sheet files are skipped when their text is empty or width is zero, so files already there
  // survive; bank and mapping are always overwritten.
  if (!a.sheetJson.empty()) WriteText((res / "Atlas" / "Test_1.json").string(), a.sheetJson);
  if (a.sheetWidth > 0) WritePng((res / "Atlas" / "Test_1.png").string(), a.sheetWidth, a.sheetHeight, 0);
  return assets.string();
}

}  // namespace quizpack_test
