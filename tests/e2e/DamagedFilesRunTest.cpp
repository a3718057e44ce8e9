// Damaged files fed to the real game: every run ends by itself, says what
// was wrong in one clear line, and the game stays playable.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/RunBinary.h"
#include "net/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// Answers one question, so that the log shows whether the game was still playable, and quits by
// itself.
const char* kPlayOne =
    "wait 0.2\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nwait 0.5\nanswer correct\n"
    "wait 1.5\nquit\n";

// The shipped assets seen through links, with `file` (relative to
// Resources) replaced by `content`: the shipped files stay untouched.
std::string AssetsWith(const std::string& dir, const std::string& file, const std::string& content) {
  // Link targets are used as given, so QUIZ_ASSETS_DIR has to be an absolute path. `dir` must not
  // hold an assets folder from an earlier call, or making the links throws.
  const fs::path src = fs::path(QUIZ_ASSETS_DIR);
  const fs::path dst = fs::path(dir) / "assets";
  fs::create_directories(dst / "Resources");
  fs::create_directory_symlink(src / "StreamingAssets", dst / "StreamingAssets");
  // At most one folder deep: with "a/b/c" the folder b would be a link, and the write below would
  // go through it into the shipped files.
  const fs::path changed = fs::path(file);
  for (const auto& e : fs::directory_iterator(src / "Resources")) {
    const fs::path name = e.path().filename();
    // For "Sounds/correct.ogg" a real Sounds folder is made and its other files are linked one by
    // one. Linking the folder whole would put the replacement among the shipped sounds.
    if (name == *changed.begin() && changed.has_parent_path()) {
      fs::create_directories(dst / "Resources" / name);
      for (const auto& f : fs::directory_iterator(e.path()))
        if (f.path().filename() != changed.filename())
          fs::create_symlink(f.path(), dst / "Resources" / name / f.path().filename());
    } else if (name != changed) {
      // Reached by everything the change does not touch. A replaced file at the top level, such as
      // "audioOn.json", gets no link.
      fs::create_symlink(e.path(), dst / "Resources" / name);
    }
  }
  // No link may exist at this path, since writing would follow it and overwrite the shipped file;
  // the loop above left the name out for that reason.
  WriteFile((dst / "Resources" / changed).string(), content);
  return dst.string();
}

// Lets a test write a stored bank that carries the same version as the shipped one, whatever that
// is at the time.
int ShippedVersion() {
  return nlohmann::json::parse(ReadFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/jsonData.json"))["version"];
}

// The LIST chunk's little-endian length reads 0xFFFFFFF8, almost 4 GiB, while only 64 bytes follow
// it. The pieces with zero bytes are given explicit lengths, as a plain literal would be cut at
// its first zero.
std::string HugeChunkWav() {
  std::string s = "RIFF";
  s += std::string("\x40\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0\1\0\1\0", 8);
  s += std::string("\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0", 12) + "LIST" + std::string("\xf8\xff\xff\xff", 4);
  return s + std::string(64, '\0');
}

// A 1x1 PNG (57 bytes) whose ancillary chunk `type` claims a gigabyte:
// libpng's own crash cases.
std::string HugeChunkPng(const std::string& type) {
  // PNG stores its numbers with the highest byte first, whatever the machine's own order.
  auto be = [](uint32_t v) {
    return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
  };
  std::string png = "\x89PNG\r\n\x1a\n";
  png += be(13) + "IHDR" + be(1) + be(1) + std::string("\x08\x06\0\0\0", 5) + be(0x1f15c489);
  // Claims 1073741824 bytes and delivers 16. The size adds up as 8 for the signature, 25 for the
  // IHDR chunk and 24 here, 57 in all.
  png += be(1u << 30) + type + std::string(16, 'x');
  return png;
}

// Script, data folder and log all live under `dir`, so a test that wipes it between cases starts
// each one without saved progress or old log lines.
class DamagedFilesRun : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override { dir = MakeTempDir("damaged"); }
  void TearDown() override { fs::remove_all(dir); }
  // `extra` goes after the fixed arguments. The seed is fixed so that the runs do not differ by
  // chance.
  RunResult Run(const std::string& script, std::vector<std::string> extra = {}) {
    WriteFile(dir + "/script.txt", script);
    std::vector<std::string> args = {"--headless", "--data-dir",      dir + "/data", "--seed",           "3",
                                     "--log",      dir + "/quiz.log", "--script",    dir + "/script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunQuiz(args);
  }
  std::string Log() { return ReadFile(dir + "/quiz.log"); }
};

TEST_F(DamagedFilesRun, EachDamagedFileEndsByItselfWithAClearLineAndAPlayableGame) {
  struct Case {
    const char* name;
    // Either damages a file in the data folder and returns nothing, or builds an assets folder and
    // returns the flag that selects it.
    std::function<std::vector<std::string>(const std::string& dir)> prepare;  // returns extra arguments
    const char* line;
  };
  const Case cases[] = {
      {"stored bank without questions",
       [](const std::string& d) {
         // The stored bank carries the shipped version, so its empty question list is the only
         // thing wrong with it.
         WriteFile(d + "/data/session.json", "[{\"session\": \"open\", \"volumen\": 0.5, \"mute\": false}]");
         WriteFile(d + "/data/openJsonData.json",
                   "{\"version\": " + std::to_string(ShippedVersion()) + ", \"questions\": []}");
         return std::vector<std::string>{};
       },
       "openJsonData.json no tiene preguntas jugables"},
      {"settings float beyond range",
       [](const std::string& d) {
         // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38.
         WriteFile(d + "/data/settings.json", "{\"ints\": {}, \"floats\": {\"Volumen\": 1e39}}");
         return std::vector<std::string>{};
       },
       "'Volumen' is beyond the float range; its default is kept."},
      {"temporary of a killed save",
       [](const std::string& d) {
         WriteFile(d + "/data/.session.json.tmp", "[{\"ses");
         return std::vector<std::string>{};
       },
       "Removed a temporary file left by an interrupted save"},
      {"sound with a huge chunk length",
       [](const std::string& d) {
         // The name still ends in .ogg, although the content is a WAV.
         return std::vector<std::string>{"--assets", AssetsWith(d, "Sounds/correct.ogg", HugeChunkWav())};
       },
       "Sounds/correct.ogg is unreadable"},
      {"sheet entry of the wrong type",
       [](const std::string& d) {
         return std::vector<std::string>{
             "--assets",
             AssetsWith(d, "audioOn.json",
                        "{\"sprites\": [{\"name\": \"audioOn\", \"x\": \"0\", \"y\": 0, \"w\": 8, \"h\": 8}]}")};
       },
       "Sprite entry 0 of"},
      {"scene settings beyond the float range",
       [](const std::string& d) {
         return std::vector<std::string>{"--assets", AssetsWith(d, "SceneSettings.json", "{\"zoomFactor\": 1e39}")};
       },
       "SceneSettings: 'zoomFactor' is not a number in the float range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the links themselves, never the shipped files they point to. Without it the next
    // AssetsWith would meet its own old links.
    fs::remove_all(dir);
    fs::create_directories(dir + "/data");
    std::vector<std::string> extra = c.prepare(dir);
    extra.push_back("--offline");  // no consent form over the question the script answers
    RunResult r = Run(kPlayOne, extra);
    EXPECT_EQ(r.status, 0) << r.output;
    std::string log = Log();
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_NE(log.find("ID DE LA PREGUNTA"), std::string::npos) << "a question was on screen";
    // Looks for a log line that starts with the error level; warnings are expected, errors are
    // not.
    EXPECT_EQ(log.find("\nerror "), std::string::npos) << log;
  }
}

// Such pictures as a UI picture of the start screen: refused before
// anything is reserved for the chunk, named in a warning, the game goes on
// (it once took 10 GB for each).
TEST_F(DamagedFilesRun, APictureWhoseChunkClaimsAGigabyteIsRefusedUnreserved) {
  for (const char* type : {"iTXt", "pCAL", "sPLT"}) {
    SCOPED_TRACE(type);
    fs::remove_all(dir);
    fs::create_directories(dir + "/data");
    const std::string png = HugeChunkPng(type);
    // Guards the builder: a PNG of another length would no longer be the case meant here.
    ASSERT_EQ(png.size(), 57u);
    RunResult r =
        Run("wait 0.2\nscreenshot " + dir + "/start.png\nquit\n", {"--assets", AssetsWith(dir, "UI/logo.png", png)});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(Log().find("UI/logo.png"), std::string::npos) << Log();
    EXPECT_GT(ReadFile(dir + "/start.png").size(), 1000u) << "the start screen was drawn";
    // The claimed chunk alone is 1024 MB, so a run that had reserved and filled it would go over
    // this limit.
    EXPECT_LT(r.peakMb, 1000) << "the chunk was not made room for";
  }
}

// And as a downloaded house banner: the texture request fails, the packed
// banner shows.
TEST_F(DamagedFilesRun, ADownloadedBannerWhoseChunkClaimsAGigabyteIsRefusedUnreserved) {
  // Lives until the test ends, so it can answer during the run and be asked for its counts
  // afterwards. The run goes without --offline, as it has to download.
  LoopbackServer server;
  server.Serve("/ads/banner1.png", HugeChunkPng("iTXt"), "image/png");
  server.Serve("/ads/banner2.png", HugeChunkPng("sPLT"), "image/png");
  // The two waitlog commands hold the script until both failures are logged; quitting sooner could
  // end the run before the downloads were tried.
  RunResult r =
      Run("waitlog ❌ Fallo al descargar banner 1. Usando imagen local.\n"
          "waitlog ❌ Fallo al descargar banner 2. Usando imagen local.\nquit\n",
          {"--house-ads", server.Url("/ads")});
  EXPECT_EQ(r.status, 0) << r.output;
  // Exactly one request: the refused picture is not fetched again.
  EXPECT_EQ(server.Count("GET", "/ads/banner1.png"), 1) << Log();
  EXPECT_LT(r.peakMb, 1000) << "the chunk was not made room for";
}

// A shipped text resource of 2 GB (sparse) is refused by its size with one
// warning, never read whole; the game goes on as with a missing one, and a
// missing shipped bank leaves the player's saved game where it is.
TEST_F(DamagedFilesRun, GiantShippedTextsAreRefusedUnread) {
  struct Case {
    const char* file;
    // False for the question bank: without it there is no game to play, so that script only starts
    // and quits.
    bool plays;
  };
  const Case cases[] = {{"SceneSettings.json", true}, {"Atlas_Mapping.json", true}, {"jsonData.json", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(dir);
    fs::create_directories(dir + "/data");
    WriteFile(dir + "/data/session.json", "[{\"session\": \"open\", \"volumen\": 0.5, \"mute\": false}]");
    // A sound bank of one question with the shipped version. It must be byte for byte the same
    // after the run, in every case.
    const std::string stored = "{\"version\": " + std::to_string(ShippedVersion()) +
                               ", \"questions\": [{\"id\": 0, \"topic\": \"T\", \"image\": \"x\", \"question\": "
                               "\"Q\", \"option_correct\": \"A\", \"option2\": \"B\", \"option3\": \"C\", "
                               "\"option4\": \"D\"}]}";
    WriteFile(dir + "/data/openJsonData.json", stored);
    const std::string assets = AssetsWith(dir, c.file, "{");
    // Grows the one-byte replacement to 2147483648 bytes without writing them. The path is a real
    // file made by AssetsWith, not a link, so the shipped one keeps its size.
    fs::resize_file(assets + "/Resources/" + c.file, uint64_t(2) << 30);
    RunResult r = Run(c.plays ? kPlayOne : "wait 0.5\nquit\n", {"--assets", assets, "--offline"});
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string log = Log();
    const std::string line = "warning Not read: " + assets + "/Resources/" + c.file + " (it is larger than ";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and the last place found are the same only when the line occurs once.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "warned once";
    if (c.plays) {
      EXPECT_NE(log.find("ID DE LA PREGUNTA"), std::string::npos) << "a question was on screen";
    }
    EXPECT_EQ(ReadFile(dir + "/data/openJsonData.json"), stored);
  }
}

// Covers text that does not parse, a command that fails while running, and a script path that is
// no regular file; each must end with status 2 and name the cause.
TEST_F(DamagedFilesRun, BadScriptsAndFailedCommandsExitNonZero) {
  struct Case {
    std::string script;  // the script file, or empty to use the text below
    std::string text;
    const char* line;
  };
  const Case cases[] = {
      {"", "wait 1e30\n", "Script line 1: wait takes seconds"},
      {"", "wait 0.1\nwait 1abc\n", "Script line 2: wait takes seconds"},
      {"", "frames 2.5\n", "Script line 1: frames takes a whole count"},
      {"", "screenshot " + dir + "/no/such/folder/shot.png\n", "Script line 1: the screenshot"},
      {dir, "", "it is a folder"},
      {"/dev/zero", "", "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + c.script);
    std::string script = c.script.empty() ? dir + "/script.txt" : c.script;
    // Written only for the text cases; the others pass a path that exists already, and /dev/zero
    // would never come to an end if it were read.
    if (c.script.empty()) WriteFile(script, c.text);
    RunResult r = RunQuiz({"--headless", "--data-dir", dir + "/data", "--script", script});
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
  }
}

TEST_F(DamagedFilesRun, AByteOrderMarkBeforeTheFirstCommandIsTolerated) {
  // The three bytes stand directly before "wait", so they must be dropped before the command's
  // name is compared.
  RunResult r = Run("\xEF\xBB\xBFwait 0.1\nquit\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
