/*
 * Packs generated pictures into sheets in a scratch folder and checks what lands on disk: pixels,
 * sprite descriptions, mapping text and the exact messages. Most tests fill in the options and
 * call the packer directly; one merges a mapping on its own and the last runs the program as a
 * separate process. Pictures are computed from a seed, so a packed sprite is checked by computing
 * it again instead of keeping the source around. Folders are shared by name within a test, so the
 * order of the runs matters where one looks at what an earlier one left behind.
 */
#include <stb/stb_image.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/quizpack/Pack.h"
#include "app/quizpack/Validate.h"
#include "tools/QuizpackFixture.h"

namespace fs = std::filesystem;
using quizpack::MappingEntry;
using quizpack::Pack;
using quizpack::PackOptions;
using quizpack::PackResult;

namespace quizpack_test {
namespace {

// Width and height differ so that a packer swapping them would be caught.
constexpr int kW = 40, kH = 30;

// Pixels as rows of four bytes, top row first. At does no range check, so callers must stay inside
// width and height.
struct Decoded {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Asks for four channels whatever the file holds, so offsets are the same for all sheets. A file
// that can't be read gives an empty image of width 0, which the caller has to test before using
// At.
Decoded Load(const std::string& path) {
  Decoded d;
  int n = 0;
  unsigned char* p = stbi_load(path.c_str(), &d.width, &d.height, &n, 4);
  if (!p) return d;
  d.rgba.assign(p, p + static_cast<size_t>(d.width) * d.height * 4);
  stbi_image_free(p);
  return d;
}

// Joins key and sheet as "1001>Flags_1.png" and keeps the order of the entries, so one comparison
// covers the keys, their sheets and their order.
std::vector<std::string> Keys(const PackResult& r) {
  std::vector<std::string> out;
  for (const MappingEntry& e : r.entries) out.push_back(e.key + ">" + e.sheetFile);
  return out;
}

class PackTest : public QuizpackTest {
 protected:
  // Five pictures of 40x30, seeds 1..5, keys 1001..1005.
  std::string FivePictures() {
    // The picture with key 1000 + n is drawn with seed n, and the round trip test relies on this
    // to find the seed from a sprite's name.
    std::string dir = Dir("pictures");
    const char* names[] = {"1001-france.png", "1002-italy.png", "1003-spain.png", "1004-peru.png", "1005-chad.png"};
    for (int i = 0; i < 5; ++i) WritePng(dir + "/" + names[i], kW, kH, i + 1);
    WriteText(dir + "/notes.txt", "not a picture, not looked at");
    return dir;
  }
};

TEST_F(PackTest, RoundTripSplitsSheetsKeepsPixelsAndValidates) {
  std::string assets = Dir("assets");
  std::string res = assets + "/Resources";
  PackOptions o;
  o.picturesDir = FivePictures();
  o.outDir = res + "/Atlas";
  o.name = "Flags";
  // Two across take 88 and two down 68; a third would need 132 or 102, so the fifth picture opens
  // a second sheet.
  o.maxSize = 100;  // 44x34 padded: four a sheet
  o.padding = 2;
  o.mappingFile = res + "/Atlas_Mapping.json";
  PackResult r = Pack(o);
  EXPECT_EQ(r.problems, std::vector<std::string>{});
  EXPECT_EQ(r.sheets, 2);
  EXPECT_EQ(r.pictures, 5);
  EXPECT_EQ(Keys(r), (std::vector<std::string>{"1001>Flags_1.png", "1002>Flags_1.png", "1003>Flags_1.png",
                                               "1004>Flags_1.png", "1005>Flags_2.png"}));

  Assets a = CleanAssets();
  a.questions.clear();
  for (int i = 1; i <= 5; ++i) {
    QuestionJson q = CleanAssets().questions[0];
    q["id"] = std::to_string(i);
    // The ending "-x" differs from the file names on purpose: only the number before the dash
    // links a question to its picture.
    q["image"] = "\"100" + std::to_string(i) + "-x\"";
    a.questions.push_back(q);
  }
  // A bank text would win over the question list, so it has to be empty for the five questions to
  // be written.
  a.bankText.clear();
  // The bank only: sheets and mapping are the packer's.
  a.mapping = ReadText(o.mappingFile);
  // An empty description and a zero width make WriteAssets skip its own Test_1 sheet, leaving just
  // the packed ones in the folder.
  a.sheetJson.clear();
  a.sheetWidth = 0;
  WriteAssets(a, "assets");
  // The packer's output has to satisfy the validator as well, so the two tools agree on the
  // format.
  quizpack::ValidateResult v = quizpack::Validate(assets);
  for (const auto& f : v.findings) ADD_FAILURE() << f.Line();
  EXPECT_EQ(v.Summary(), "5 questions, 2 sheets, 0 problems");

  for (const char* sheet : {"Flags_1", "Flags_2"}) {
    SCOPED_TRACE(sheet);
    Decoded img = Load(o.outDir + "/" + sheet + ".png");
    ASSERT_GT(img.width, 0);
    EXPECT_LE(img.width, 100);
    EXPECT_LE(img.height, 100);
    auto desc = nlohmann::json::parse(ReadText(o.outDir + "/" + sheet + ".json"));
    EXPECT_EQ(desc["image"], std::string(sheet) + ".png");
    // Furthest edges any sprite reaches, padding included. One at x = 2 ends at 2 + 40 + 2 = 44;
    // the sheet must be exactly as large as the greatest of these.
    int right = 0, bottom = 0;
    for (const auto& s : desc["sprites"]) {
      int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
      ASSERT_EQ(w, kW);
      ASSERT_EQ(h, kH);
      right = std::max(right, x + w + 2);
      bottom = std::max(bottom, y + h + 2);
      // Sprite "1003" gives seed 3, the one its picture was drawn with.
      auto want = Pattern(kW, kH, std::stoi(s["name"].get<std::string>()) - 1000);
      // The sprite and its two-pixel ring, which repeats the nearest edge pixel.
      for (int py = -2; py < h + 2; ++py)
        for (int px = -2; px < w + 2; ++px) {
          // Clamping maps the ring onto the edge: px = -2 reads column 0 and px = 41 reads column
          // 39. Such a ring keeps neighbouring colours from bleeding in when the sheet is sampled
          // with filtering.
          const unsigned char* src =
              &want[(static_cast<size_t>(std::clamp(py, 0, h - 1)) * w + std::clamp(px, 0, w - 1)) * 4];
          // Stops at the first wrong pixel, since one misplaced sprite would otherwise report more
          // than a thousand.
          ASSERT_TRUE(std::equal(src, src + 4, img.At(x + px, y + py))) << s["name"] << " at " << px << "," << py;
        }
    }
    // Trimmed to what its sprites need.
    EXPECT_EQ(img.width, right);
    EXPECT_EQ(img.height, bottom);
  }

  // The same pictures give the same bytes.
  o.outDir = Dir("again");
  // Without a mapping path this run leaves the first one's mapping alone.
  o.mappingFile.clear();
  Pack(o);
  for (const char* file : {"Flags_1.png", "Flags_1.json", "Flags_2.png", "Flags_2.json"})
    EXPECT_EQ(ReadText(Dir("again") + "/" + file), ReadText(res + "/Atlas/" + file)) << file;

  // Packed again on one sheet: the second one is stale and said so.
  o.maxSize = 512;
  // Same folder as the run before: the larger limit fits all five on Flags_1, and Flags_2 from
  // that run is reported as a warning.
  PackResult again = Pack(o);
  EXPECT_EQ(again.sheets, 1);
  EXPECT_EQ(again.warnings, std::vector<std::string>{"Flags_2.png in " + Dir("again") +
                                                     " is left from an earlier pack; remove it and its .json"});
}

TEST_F(PackTest, BadPicturesAreReportedAndTheRestPacks) {
  std::string dir = Dir("pictures");
  WritePng(dir + "/1001-a.png", kW, kH, 1);
  // Of two pictures with one key the first by file name keeps it, so 1001-a.png wins.
  WritePng(dir + "/1001-dup.png", kW, kH, 2);
  WritePng(dir + "/1002-big.png", 97, 20, 3);   // 101 px wide with its padding
  WritePng(dir + "/1005-edge.png", 96, 20, 5);  // exactly 100
  WriteText(dir + "/1003-x.png", "just text");
  WritePng(dir + "/1004-trunc.png", kW, kH, 4);
  std::string png = ReadText(dir + "/1004-trunc.png");
  // The closing chunk of a PNG is 12 bytes, so cutting 20 reaches into the chunk before it. The
  // signature at the front stays whole, which makes this a damaged PNG and not, like 1003, no PNG
  // at all.
  WriteText(dir + "/1004-trunc.png", png.substr(0, png.size() - 20));
  WritePng(dir + "/france.png", kW, kH, 6);
  // Digits alone are not enough: "12" is followed by a letter where a dash or the extension must
  // come.
  WritePng(dir + "/12ab-x.png", kW, kH, 7);

  PackOptions o;
  o.picturesDir = dir;
  o.outDir = Dir("out");
  o.name = "Pack";
  o.maxSize = 100;
  PackResult r = Pack(o);
  // Problems are listed by file name and not in the order the files were written above.
  EXPECT_EQ(r.problems, (std::vector<std::string>{
                            "1001-dup.png: key 1001 is already taken by 1001-a.png; skipped",
                            "1002-big.png: 97x20 does not fit a 100x100 sheet with 2 px padding; skipped",
                            "1003-x.png: not a PNG file; skipped",
                            "1004-trunc.png: damaged PNG (a chunk runs past the end of the file); skipped",
                            "12ab-x.png: the name does not start with a number key followed by '-' or '.png' (like "
                            "1001-france.png); skipped",
                            "france.png: the name does not start with a number key followed by '-' or '.png' (like "
                            "1001-france.png); skipped",
                        }));
  EXPECT_EQ(Keys(r), (std::vector<std::string>{"1001>Pack_1.png", "1005>Pack_1.png"}));
  EXPECT_TRUE(fs::exists(Dir("out") + "/Pack_1.json"));
}

TEST_F(PackTest, MergeKeepsOldKeysAndReplacesSameKeys) {
  std::string file = Dir("Atlas_Mapping.json");
  // The old entries are out of order, and one key starts with a zero, which would be lost if keys
  // were handled as numbers.
  WriteText(file,
            "{\n  \"2001\": {\"sprite\": [\"2001\", \"Old_1.png\"]},\n  \"1001\": {\"sprite\": [\"1001\", "
            "\"Stale_1.png\"]},\n  \"0999\": {\"sprite\": [\"0999\", \"Old_1.png\"]}\n}\n");
  std::vector<std::string> warnings;
  std::string error;
  ASSERT_TRUE(
      quizpack::MergeMapping(file, {{"1001", "1001", "Pack_1.png"}, {"1002", "1002", "Pack_1.png"}}, warnings, error))
      << error;
  // Compared as text, because the layout counts too: one entry to a line, sorted by key, no comma
  // after the last.
  EXPECT_EQ(ReadText(file),
            "{\n"
            "  \"0999\": {\"sprite\": [\"0999\", \"Old_1.png\"]},\n"
            "  \"1001\": {\"sprite\": [\"1001\", \"Pack_1.png\"]},\n"
            "  \"1002\": {\"sprite\": [\"1002\", \"Pack_1.png\"]},\n"
            "  \"2001\": {\"sprite\": [\"2001\", \"Old_1.png\"]}\n"
            "}\n");
  EXPECT_EQ(warnings, std::vector<std::string>{});
  EXPECT_NO_THROW(nlohmann::json::parse(ReadText(file)));
}

TEST_F(PackTest, UnusableTargetsAreReportedAndNothingIsLost) {
  WritePng(Dir("pictures") + "/1001-a.png", kW, kH, 1);
  // A plain file where a folder is needed makes creating anything below it fail.
  WriteText(Dir("plain-file"), "x");
  const std::string notMapping = Dir("notes.json");
  WriteText(notMapping, "my notes, keep them");
  struct Case {
    const char* name;
    std::string outDir, mapping;
    std::string problem;
  };
  // The last two cases have a usable output folder, so the mapping alone is at fault and must be
  // the single problem reported.
  const std::vector<Case> cases = {
      {"output under a file", Dir("plain-file") + "/sub", "",
       "cannot create the output folder " + Dir("plain-file") + "/sub"},
      {"mapping in a missing folder", Dir("out1"), Dir("nowhere") + "/m.json",
       "mapping " + Dir("nowhere") + "/m.json: Could not write " + Dir("nowhere") +
           "/m.json: open (No such file or directory)"},
      {"file that is no mapping", Dir("out2"), notMapping,
       "mapping " + notMapping + ": holds no entry the game can read; left untouched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackOptions o;
    o.picturesDir = Dir("pictures");
    o.outDir = c.outDir;
    o.name = "Pack";
    o.mappingFile = c.mapping;
    PackResult r = Pack(o);
    EXPECT_EQ(r.problems, std::vector<std::string>{c.problem});
  }
  // A file the merge can't make sense of must keep its bytes, as it may be something else given by
  // mistake.
  EXPECT_EQ(ReadText(notMapping), "my notes, keep them");
}

TEST_F(PackTest, ProgramPrintsMappingLines) {
  WritePng(Dir("pictures") + "/1001-a.png", kW, kH, 1);
  WritePng(Dir("pictures") + "/1002-b.png", kW, kH, 2);
  // Mixes both ways of giving a value, "--out dir" and "--max-size=512", so both are covered by
  // one run.
  ToolRun run =
      RunQuizpack({"pack", Dir("pictures"), "--out", Dir("out"), "--name", "Flags", "--max-size=512"}, Dir("run"));
  EXPECT_EQ(run.status, 0) << run.err;
  // With no mapping file named, the entries go to standard output, each ending in a comma.
  EXPECT_EQ(run.out,
            "  \"1001\": {\"sprite\": [\"1001\", \"Flags_1.png\"]},\n"
            "  \"1002\": {\"sprite\": [\"1002\", \"Flags_1.png\"]},\n");
  // The summary goes to the error stream, which keeps standard output free for the mapping lines.
  EXPECT_EQ(run.err, "2 pictures packed into 1 sheets, 0 problems\n");

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"pack", Dir("pictures"), "--out", Dir("out")},
           {"pack", Dir("pictures"), "--out", Dir("out"), "--name", "a/b"},
           {"pack", Dir("pictures"), "--out", Dir("out"), "--name", "A", "--padding", "-1"},
           {"pack", Dir("pictures"), "--out", Dir("out"), "--name", "A", "--max-size", "big"},
           {"pack", "--out", Dir("out"), "--name", "A"}}) {
    // Each argument list has one thing wrong: no name, a slash in the name, negative padding, a
    // size that is no number, no pictures folder. The program answers with status 2 and prints no
    // mapping.
    ToolRun bad = RunQuizpack(args, Dir("run"));
    EXPECT_EQ(bad.status, 2) << bad.err;
    EXPECT_EQ(bad.out, "");
  }
}

}  // namespace
}  // namespace quizpack_test
