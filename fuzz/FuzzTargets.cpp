/*
 * Feeds one fuzz input to one of the game's readers and aborts through Require when the result
 * breaks a rule; input that a reader refuses is a normal outcome. Targets pairs each entry
 * function with its name, and FindTarget looks one up for the fuzzer's main. Bank, Session and
 * Mapping read through files, so they write the input into the process's scratch folder and point
 * the engine there first; the others hand the bytes straight to a parser. Folder and engine
 * statics outlive a single input, so what one run leaves has to be cleared or overwritten before
 * the next reads.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/quiz/Script.h"
#include "app/quizpack/Png.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "game/GameStatics.h"
#include "game/play/AtlasMapping.h"
#include "game/state/DailyRecord.h"
#include "game/state/JsonList.h"
#include "game/state/LeerJson.h"
#include "game/state/Standing.h"
#include "platform/net/Responses.h"
#include "platform/png/PngFile.h"
#include "platform/sdl/SoundFile.h"
#include "scene/SceneValues.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// A property every input must keep; a failed one aborts like a crash.
void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
  }
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// One scratch folder per process: app data and resources of its own.
struct Scratch {
  // The process id in the name keeps fuzzers running side by side out of each other's files:
  // process 4242 works in quiz-fuzz-4242.
  fs::path root, data, res;
  Scratch() {
    root = fs::temp_directory_path() / ("quiz-fuzz-" + std::to_string(::getpid()));
    data = root / "data";
    res = root / "Resources";
    fs::create_directories(data);
    fs::create_directories(res);
  }
  ~Scratch() {
    // With an error code a failed removal is ignored; the throwing form would end the process from
    // inside a destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before a reader opens it.
  void Write(const fs::path& p, const std::string& text) const { std::ofstream(p, std::ios::binary) << text; }
  void Use() const {
    engine::Files::SetDataDir(data.string());
    engine::Resources::SetRoot(res.string());
    // Runs reuse the same resource names with new bytes, so a cached copy from the last input must
    // not answer for this one.
    engine::Resources::ClearCache();
  }
};

const Scratch& S() {
  // Made on first use, so targets that need no files create no folder. abort() runs no
  // destructors: after a failed property the folder stays on disk.
  static Scratch s;
  return s;
}

// One question with its right answer and three others, the four options Launch requires.
const char* kShippedBank = R"({"version": 7, "questions": [
  {"id": 1, "topic": "T", "image": "1001-a", "question": "Q1", "option_correct": "A", "option2": "B",
   "option3": "C", "option4": "D"}]})";

const char* kSession(bool open) {
  return open ? R"([{"session": "open", "volumen": 0.5, "mute": false}])"
              : R"([{"session": "close", "volumen": 0.5, "mute": false}])";
}

// A launch of the reader as the game does it: creation step, then done.
void Launch() {
  // The question list is static and outlives the scene below, so without these resets the last
  // input's state would leak into this launch.
  engine::Engine::ResetStatics();
  game::ResetGameStatics();
  engine::Settings::DeleteAll();
  engine::Scene scene;
  engine::GameObject* panel = scene.CreateObject("ErrorPanel");
  auto* leer = scene.CreateObject("Json")->AddComponent<game::LeerJson>();
  // Set before Awaken, so the reader already has its panel when its creation step runs.
  leer->errorPanel = panel;
  scene.Awaken();
  // An empty list passes, which is how a refused bank gets through; a null entry does not.
  for (const auto& q : game::ListFromJson::listJson) Require(q && q->options.size() == 4, "four options");
}

// Empties the data folder but keeps the folder itself. If it cannot be opened, the iterator starts
// at its end and nothing is removed.
void Clean() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(S().data, ec)) fs::remove_all(e.path(), ec);
}

// The shipped bank, then the same bytes as a saved game's stored bank.
void Bank(const uint8_t* data, size_t size) {
  const Scratch& s = S();
  s.Use();
  std::string text = Text(data, size);
  Clean();
  s.Write(s.res / "jsonData.json", text);
  Launch();
  // Whatever the first launch saved goes, so the second sees only the files written here.
  Clean();
  s.Write(s.res / "jsonData.json", kShippedBank);
  // The session is marked open and the resource bank is now a good one, so the input can come in
  // only as the stored bank.
  s.Write(s.data / "session.json", kSession(true));
  s.Write(s.data / "openJsonData.json", text);
  Launch();
}

// The reverse of Bank's second half: the banks are good and the session file is the input. Clean
// has taken any openJsonData.json with it.
void Session(const uint8_t* data, size_t size) {
  const Scratch& s = S();
  s.Use();
  Clean();
  s.Write(s.res / "jsonData.json", kShippedBank);
  s.Write(s.data / "session.json", Text(data, size));
  Launch();
}

// Whatever is read, written back and read again, holds the same values.
void SettingsStore(const uint8_t* data, size_t size) {
  engine::Settings::DeleteAll();
  if (!engine::Settings::FromJsonText(Text(data, size))) return;
  // The comparison is between two written texts, not with the input, whose spacing or key order
  // may rightly differ.
  std::string once = engine::Settings::ToJsonText();
  Require(engine::Settings::FromJsonText(once), "written settings read back");
  Require(engine::Settings::ToJsonText() == once, "settings survive a round trip");
}

// A standing that reads, written and read again, is the same standing.
void StandingFile(const uint8_t* data, size_t size) {
  game::Standing s;
  std::string error;
  if (!game::Standing::Parse(Text(data, size), s, error)) return;
  const std::string once = s.ToText();
  // A fresh object, so a value the text fails to carry cannot survive from the first one and hide
  // the loss.
  game::Standing again;
  Require(game::Standing::Parse(once, again, error), "a written standing reads back");
  Require(again.ToText() == once, "a standing survives a round trip");
}

// The same for the daily round's record.
void DailyRecordFile(const uint8_t* data, size_t size) {
  game::DailyRecord r;
  std::string error;
  if (!game::DailyRecord::Parse(Text(data, size), r, error)) return;
  const std::string once = r.ToText();
  game::DailyRecord again;
  Require(game::DailyRecord::Parse(once, again, error), "a written daily record reads back");
  Require(again.ToText() == once, "a daily record survives a round trip");
}

void SceneSettings(const uint8_t* data, size_t size) {
  // FromText reports no failure, so even garbage must give usable numbers; the check runs on every
  // input.
  scene::SceneValues v = scene::SceneValues::FromText(Text(data, size));
  Require(std::isfinite(v.zoomFactor) && std::isfinite(v.pulseDuration) && std::isfinite(v.accent.r),
          "scene values are finite");
}

void Mapping(const uint8_t* data, size_t size) {
  const Scratch& s = S();
  s.Use();
  s.Write(s.res / "Atlas_Mapping.json", Text(data, size));
  game::AtlasMapping m;
  m.LoadMappingFromResource();
  m.BuildDictionaryFromEntries();
  // The answers are dropped: here only a crash counts. The fixed id below is looked up even when
  // no entry was read.
  for (const auto& e : m.entries) (void)m.GetAtlasForId(e.id);
  (void)m.GetAtlasForId(1001);
}

void Sheet(const uint8_t* data, size_t size) {
  constexpr int kW = 256, kH = 128;
  std::vector<engine::Sprite> sprites;
  engine::Resources::ParseSheet(Text(data, size), kW, kH, "fuzz.json", sprites);
  for (const auto& sp : sprites) {
    const auto& r = sp.rect;
    // Written as a subtraction so that a huge x cannot overflow a sum; w > 0 is tested first. With
    // w = 56, x may be at most 256 - 56 = 200.
    Require(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x <= kW - r.w && r.y <= kH - r.h, "sprite inside");
    Require(sp.borderLeft >= 0 && sp.borderRight <= r.w && sp.borderTop <= r.h, "border inside");
  }
}

void Picture(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  if (engine::Resources::ReadPngSize(data, size, w, h)) Require(w > 0 && h > 0, "positive size");
  std::string bytes = Text(data, size);
  int sw = 0, sh = 0;
  // Decoding is bounded here by the header: the tool decodes whole sheets.
  if (quizpack::PngSize(bytes, sw, sh) && int64_t(sw) * sh <= (1 << 22)) {
    // At most 1 << 22 pixels get here, so 2048 by 2048 just fits and takes 16 MiB at four bytes a
    // pixel. The product above is 64-bit, since two large sides would overflow an int.
    quizpack::Pixels px;
    std::string error;
    if (quizpack::DecodePng(bytes, px, error))
      Require(px.rgba.size() == size_t(px.width) * size_t(px.height) * 4, "pixels fill the picture");
  }
  // The game's own reader, whole and one sprite's rectangle of it.
  for (platform::PngArea want : {platform::PngArea{}, platform::PngArea{3, 2, 5, 4}}) {
    // The checks use the area the reader reports, not the one asked for. Here argb holds one
    // element a pixel, where the tool's rgba holds four.
    platform::PngPixels game;
    std::string why;
    if (platform::ReadPng(bytes, want, game, why))
      Require(!game.area.empty() && game.argb.size() == size_t(game.area.w) * size_t(game.area.h) &&
                  game.area.x + game.area.w <= game.width && game.area.y + game.area.h <= game.height,
              "the pixels read lie inside the picture");
  }
}

void Sound(const uint8_t* data, size_t size) {
  platform::SoundFile files;
  engine::SoundInfo info;
  std::string error;
  const std::string bytes = Text(data, size);
  if (files.Describe(bytes, info, error))
    Require(std::isfinite(info.length) && info.length >= 0 && info.frequency > 0 && info.channels > 0,
            "sound header makes sense");
  // The samples too, as the sound output decodes them.
  engine::DecodedSound decoded;
  // Tried even when Describe refused the bytes, so the decoder has to cope with a bad header by
  // itself.
  if (files.Decode(bytes, decoded, error)) {
    // Samples must make whole frames: 7 samples in 2 channels leave a remainder of 1 and fail.
    Require(decoded.channels > 0 && decoded.channels <= platform::SoundFile::kMaxChannels && decoded.frequency > 0 &&
                !decoded.samples.empty() && decoded.samples.size() % size_t(decoded.channels) == 0 &&
                decoded.samples.size() <= platform::SoundFile::kMaxSamples,
            "decoded sound in bounds");
  } else {
    Require(decoded.samples.empty() && !error.empty(), "a failed decode says why and gives nothing");
  }
}

void Script(const uint8_t* data, size_t size) {
  // The lines are string_views, so their text is kept in a local for the whole loop.
  std::string text = Text(data, size);
  for (std::string_view line : app::ScriptLines(text)) {
    std::optional<app::ScriptCommand> c;
    std::string error;
    // A line can parse and still hold no command, so c is tested as well as the result.
    if (app::ParseScriptLine(line, c, error) && c)
      Require(c->frames >= 0 && c->frames <= app::kMaxScriptFrames && std::isfinite(c->x), "command in range");
  }
}

// A downloaded banner's body, as the texture request decodes it.
void WebPicture(const uint8_t* data, size_t size) {
  constexpr int kMaxSide = 4096;  // the web layer's own limit
  std::string error;
  // No picture is a refusal and passes; a picture 4096 wide is accepted, one of 4097 fails the
  // check.
  auto img = platform::DecodePicture(Text(data, size), kMaxSide, kMaxSide, error);
  if (img)
    Require(img->width > 0 && img->height > 0 && img->width <= kMaxSide && img->height <= kMaxSide, "banner size");
}

}  // namespace

// A new target needs its row here to be found by name. The table is static, so pointers into it
// stay valid until the process ends.
const std::vector<Target>& Targets() {
  static const std::vector<Target> all = {
      {"bank", Bank},
      {"session", Session},
      {"settings", SettingsStore},
      {"scene_settings", SceneSettings},
      {"mapping", Mapping},
      {"sheet", Sheet},
      {"picture", Picture},
      {"sound", Sound},
      {"script", Script},
      {"web_picture", WebPicture},
      {"standing", StandingFile},
      {"daily", DailyRecordFile},
  };
  return all;
}

// The name must match exactly, case included; null means there is no such target, and the caller
// has to test for it.
const Target* FindTarget(const std::string& name) {
  for (const Target& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace fuzz
