/*
 * Checks a quiz's assets folder and gathers the findings into one ValidateResult. Run sets the
 * order: the bank fills m_questions, the mapping fills m_mapping, and each question's picture is
 * resolved against both before the sheets load, so that a broken sheet can name the questions it
 * affects. Questions are checked after the sheets, because they read the sprite lists left in
 * m_sheets. Content, facts and translations follow, handled by other modules. A bank that cannot
 * be parsed leaves m_questions empty, and the later steps still run.
 */
#include "app/quizpack/Validate.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "app/quizpack/ContentChecks.h"
#include "app/quizpack/FactChecks.h"
#include "app/quizpack/Png.h"
#include "app/quizpack/PoCheck.h"
#include "app/quizpack/Scopes.h"
#include "app/quizpack/Translations.h"
#include "app/quizpack/WordNet.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/play/AtlasMapping.h"
#include "game/state/BankJson.h"
#include "game/state/JsonList.h"
#include "platform/sdl/SoundFile.h"

namespace quizpack {

namespace fs = std::filesystem;

namespace {

// Above this many pixels a side some graphics cards refuse the texture.
constexpr int kLargestSafeSheet = 4096;
// Ids named in one line before "and N more".
constexpr size_t kIdsShown = 8;

// Works on bytes, so a no-break space has to be matched as the UTF-8 pair C2 A0. A lone A0 at the
// end is kept, since it can be the second half of a letter: "à" is C3 A0. The result points into
// the caller's text and must not outlive it.
std::string_view TrimView(std::string_view s) {
  auto blankAt = [&](size_t i) -> size_t {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;  // no-break space
    return 0;
  };
  while (!s.empty()) {
    size_t n = blankAt(0);
    if (!n) break;
    s.remove_prefix(n);
  }
  while (!s.empty()) {
    if (blankAt(s.size() - 1) == 1) {
      s.remove_suffix(1);
    } else if (s.size() >= 2 && blankAt(s.size() - 2) == 2) {
      s.remove_suffix(2);
    } else {
      break;
    }
  }
  return s;
}

std::string Plural(size_t n, const char* one, const char* many) { return n == 1 ? one : many; }

// Ten ids come out as the first eight followed by "and 2 more".
std::string IdList(const std::vector<std::string>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size() && i < kIdsShown; ++i) out += (i ? ", " : "") + ids[i];
  if (ids.size() > kIdsShown) out += " and " + std::to_string(ids.size() - kIdsShown) + " more";
  return out;
}

struct Sheet {
  bool named = false;   // the mapping points at it
  bool usable = false;  // its picture and description load: its sprite list is the truth
  std::set<std::string> sprites;
  std::set<std::string> outside;   // skipped by the loader for lying outside the picture
  std::vector<std::string> users;  // question ids whose picture lives here
  std::vector<std::string> keys;   // mapping keys that point here
};

// One question's picture, resolved the way the question view does it.
struct Picture {
  // The image name up to its first '-': "12-3" gives "12", and a name without one is used whole.
  // Empty when the question has no image.
  std::string key;
  std::optional<std::string> atlas;
};

// Holds the state of one check. The result is moved out at the end of Run, so an object serves for
// a single run.
class Validator {
 public:
  explicit Validator(const std::string& assetsDir)
      : m_assets(assetsDir), m_res((fs::path(assetsDir) / "Resources").string()) {}

  ValidateResult Run() {
    ResourceRoot root(m_res);
    LogCapture log;
    ReadBank(log);
    ReadMapping(log);
    ResolvePictures();
    CheckSheets(log);
    CheckSounds();
    CheckQuestions();
    // The items point into m_questions, which must not change until the content and fact checks
    // are done.
    const std::vector<ContentItem> items = ContentItems();
    CheckContent(items, m_result.findings, m_result.leastContrast);
    // QUIZPACK_WORDNET points the word check at another copy of the database.
    const char* wordnet = std::getenv("QUIZPACK_WORDNET");
    CheckFacts(m_assets, wordnet && *wordnet ? wordnet : kWordNetDir, items, m_result.findings);
    CheckTranslatedBanks(m_res, m_version, m_questions, m_result.findings, m_result.translations);
    // The translations, where the assets sit beside the game's po/ folder.
    const fs::path po = fs::path(m_res).parent_path().parent_path() / "po";
    // Two steps up from Resources: with "game/assets" as the assets folder, m_res is
    // "game/assets/Resources" and the catalogues are looked for in "game/po". Without quiz.pot
    // there, the step is skipped without a finding.
    if (fs::exists(po / "quiz.pot"))
      for (Finding& f : CheckCatalogues(m_res, po.string())) m_result.findings.push_back(std::move(f));
    m_result.questions = static_cast<int>(m_questions.size());
    m_result.sheets = static_cast<int>(m_sheets.size());
    return std::move(m_result);
  }

 private:
  // Bank texts and mapping bodies may hold line breaks; a finding stays on one line.
  void Problem(const std::string& text) { m_result.findings.push_back({true, engine::OneLine(text)}); }
  void Warning(const std::string& text) { m_result.findings.push_back({false, engine::OneLine(text)}); }

  // Engine messages carry full paths; the folder being checked is implied.
  std::string Relative(std::string text) const {
    // Joining with an empty name adds the closing separator, so what is left of a path starts at
    // "Atlas/" and not at a slash. It also keeps the prefix from being empty, which the loop needs
    // to end.
    const std::string prefix = (fs::path(m_res) / "").string();
    for (size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    return text;
  }

  std::string Who(size_t index) const {
    return "question " + std::to_string(m_questions[index].id) + " (questions[" + std::to_string(index) + "])";
  }

  void ReadBank(LogCapture& log) {
    // The same resource and reader as the game's start-up.
    auto text = engine::Resources::LoadText("jsonData");
    // Empties the log, so that ReadMapping does not report the bank's messages as mapping
    // problems.
    log.Take();
    if (!text) {
      Problem("bank: Resources/jsonData.json is missing or cannot be read");
      return;
    }
    game::GameDataContainer bank;
    std::string error;
    if (!game::BankJson::ParseBank(*text, bank, error)) {
      Problem("bank: cannot be parsed: " + error);
      return;
    }
    if (bank.version == 0) {
      Problem(
          "bank: \"version\" is missing, null or 0; give it a positive integer and raise it whenever the bank "
          "changes");
    } else if (bank.version < 0) {
      Problem("bank: \"version\" is " + std::to_string(bank.version) + "; give it a positive integer");
    }
    if (bank.firstAbsentQuestion)
      Problem("bank: questions[" + std::to_string(*bank.firstAbsentQuestion) +
              "] is null; the game stops reading the bank there");
    if (!bank.questions) {
      Problem("bank: there is no \"questions\" list");
    } else if (bank.questions->empty()) {
      Problem("bank: the \"questions\" list is empty");
    } else {
      m_questions = std::move(*bank.questions);
    }
    m_version = bank.version;
  }

  void ReadMapping(LogCapture& log) {
    // Loaded the way the component loads itself, without a scene: no
    // instance is registered.
    m_mapping.LoadMappingFromResource();
    m_mapping.BuildDictionaryFromEntries();
    for (const std::string& w : log.Take()) Problem("mapping: " + Relative(w));

    // Duplicates have to be counted in the entry list, as atlasById holds one sheet for a key.
    // List order is kept, so names.back() is the last one given, and a key listed twice with the
    // same sheet is warned about too.
    std::map<std::string, std::vector<std::string>> sheetsOf;
    for (const game::AtlasEntry& e : m_mapping.entries) {
      if (e.atlasName.empty()) {
        Problem("mapping: key " + e.id + " has an empty sheet name; the game ignores it");
        continue;
      }
      sheetsOf[e.id].push_back(e.atlasName);
    }
    for (const auto& [key, names] : sheetsOf) {
      if (names.size() > 1)
        Warning("mapping: key " + key + " appears " + std::to_string(names.size()) +
                " times; the game uses the last (" + names.back() + ")");
    }
    for (const auto& [key, atlas] : m_mapping.atlasById) {
      // Creates the entry when it is new, so a sheet that the mapping names is checked even if the
      // folder has no file for it.
      Sheet& s = m_sheets[atlas];
      s.named = true;
      s.keys.push_back(key);
    }
  }

  // Needs both the bank and the mapping. m_pictures runs parallel to m_questions, and a question
  // without an image keeps an empty Picture in its place.
  void ResolvePictures() {
    m_pictures.resize(m_questions.size());
    for (size_t i = 0; i < m_questions.size(); ++i) {
      const game::OptString& image = m_questions[i].image;
      if (!image || image->empty()) continue;
      Picture& p = m_pictures[i];
      p.key = image->substr(0, image->find('-'));
      p.atlas = m_mapping.GetAtlasForId(p.key);
      if (p.atlas) m_sheets[*p.atlas].users.push_back(std::to_string(m_questions[i].id));
    }
  }

  // Starts with a blank so it can be appended to a message as it is. Questions are named if there
  // are any, otherwise mapping keys; a sheet known only from the folder adds nothing.
  std::string UsersOf(const Sheet& s) const {
    if (!s.users.empty()) return " (" + Plural(s.users.size(), "question ", "questions ") + IdList(s.users) + ")";
    if (!s.keys.empty())
      return " (mapping " + Plural(s.keys.size(), "key ", "keys ") + IdList(s.keys) + "; no question uses it)";
    return "";
  }

  void CheckSheets(LogCapture& log) {
    std::error_code ec;
    // With the error code, a missing Atlas folder ends the loop at once instead of throwing;
    // sheets named by the mapping are still checked below.
    for (const auto& entry : fs::directory_iterator(fs::path(m_res) / "Atlas", ec)) {
      const fs::path& p = entry.path();
      // Naming the entry is enough to create it. A .png and a .json of the same name share one
      // sheet, and either alone still gets one, so that its missing partner is reported.
      if (entry.is_regular_file(ec) && (p.extension() == ".png" || p.extension() == ".json"))
        m_sheets[p.stem().string()];
    }
    for (auto& [name, sheet] : m_sheets) CheckSheet(name, sheet, log);
  }

  void CheckSheet(const std::string& name, Sheet& sheet, LogCapture& log) {
    const std::string png = "Atlas/" + name + ".png";
    const std::string json = "Atlas/" + name + ".json";
    const std::string pngPath = (fs::path(m_res) / png).string();
    const std::string who = "sheet " + name + ": ";
    if (!engine::Files::Exists(pngPath)) {
      Problem(who + png + " is missing" + UsersOf(sheet));
      return;
    }
    auto bytes = engine::Files::ReadAll(pngPath);
    Pixels pixels;
    std::string error;
    if (!bytes) {
      Problem(who + png + " cannot be read" + UsersOf(sheet));
      return;
    }
    if (!DecodePng(*bytes, pixels, error)) {
      Problem(who + png + " is unreadable: " + error + UsersOf(sheet));
      return;
    }
    // Only the size is needed from here on. The pixels are dropped before the loader runs, so this
    // copy does not add to its memory.
    const int width = pixels.width, height = pixels.height;
    pixels = {};
    if (!engine::Files::Exists((fs::path(m_res) / json).string())) {
      Problem(who + json + " is missing, so the sheet holds one sprite named '" + name + "'" + UsersOf(sheet));
      return;
    }

    std::vector<engine::SpritePtr> sprites = engine::Resources::LoadAllSprites("Atlas/" + name);
    bool readable = true;
    // Has to match the loader's message letter for letter, full path included. If the wording
    // there changes, skipped sprites are no longer recognised and come out as plain messages.
    const std::string outsideTail = "' of " + (fs::path(m_res) / json).string() + " lies outside its image; skipped.";
    for (const std::string& w : log.Take()) {
      // The loader's own words for a skipped rectangle; anything else is
      // passed on as it is.
      if (w.starts_with("Sprite '") && w.ends_with(outsideTail) && w.size() > 8 + outsideTail.size()) {
        // 8 is the length of "Sprite '". A message of 8 + 2 + the tail's length leaves the two
        // characters between the quotes; the size test above rules out an empty name and a
        // negative length.
        sheet.outside.insert(w.substr(8, w.size() - 8 - outsideTail.size()));
        continue;
      }
      if (w.find("is unreadable") != std::string::npos) readable = false;
      Problem(who + Relative(w) + UsersOf(sheet));
    }
    for (const auto& s : sprites) sheet.sprites.insert(s->name);
    // The sprites are let go before the unload, so that this sheet counts as unused and is not
    // kept while the next ones load.
    sprites.clear();
    engine::Resources::UnloadUnusedAssetsNow();

    for (const std::string& sprite : sheet.outside) {
      std::vector<std::string> users;
      for (size_t i = 0; i < m_questions.size(); ++i)
        if (m_pictures[i].key == sprite && m_pictures[i].atlas == name)
          users.push_back(std::to_string(m_questions[i].id));
      std::string tail =
          users.empty() ? "" : " (" + Plural(users.size(), "question ", "questions ") + IdList(users) + ")";
      Problem(who + "sprite '" + sprite + "' lies outside its " + std::to_string(width) + "x" + std::to_string(height) +
              " image and is skipped" + tail);
    }
    if (!readable) return;
    sheet.usable = true;
    // A sheet whose rectangles were all skipped does list sprites, so it is not called empty.
    if (sheet.sprites.empty() && sheet.outside.empty()) Warning(who + json + " lists no sprites");
    if (width > kLargestSafeSheet || height > kLargestSafeSheet)
      Warning(who + png + " is " + std::to_string(width) + "x" + std::to_string(height) + ", larger than " +
              std::to_string(kLargestSafeSheet) + " px a side; some graphics cards cannot load it");
    if (!sheet.named) Warning(who + "Atlas_Mapping names no key in it, so no question can show its sprites");
  }

  // Every sound the game may load, read by the game's own sound reader.
  void CheckSounds() {
    std::error_code ec;
    std::vector<fs::path> sounds;
    // Incrementing with an error code ends the walk on failure where ++ would throw. The entry's
    // own status uses fileEc, so one file that cannot be examined does not stop the loop.
    for (fs::recursive_directory_iterator it(m_res, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      std::error_code fileEc;
      if ((p.extension() == ".ogg" || p.extension() == ".wav") && it->is_regular_file(fileEc)) sounds.push_back(p);
    }
    // Directory order is unspecified; sorting keeps the findings in the same order from run to
    // run.
    std::sort(sounds.begin(), sounds.end());
    for (const fs::path& p : sounds) {
      engine::SoundInfo info;
      std::string error;
      if (!platform::SoundFile().DescribeFile(p.string(), info, error))
        Problem("sound " + fs::relative(p, m_res).string() + " is unreadable: " + error);
    }
  }

  void CheckQuestions() {
    // emplace leaves the first index in place, so a third use of an id also names the first
    // question and not the second.
    std::map<int32_t, size_t> firstWithId;
    for (size_t i = 0; i < m_questions.size(); ++i) {
      const game::GameData& q = m_questions[i];
      const std::string who = Who(i) + ": ";
      if (auto [it, fresh] = firstWithId.emplace(q.id, i); !fresh)
        Problem(who + "id " + std::to_string(q.id) + " is already used by questions[" + std::to_string(it->second) +
                "]");

      auto text = [&](const game::OptString& s, const char* what) {
        if (!s)
          Problem(who + what + " is absent");
        else if (TrimView(*s).empty())
          Problem(who + what + " is empty");
      };
      text(q.topic, "topic");
      text(q.question, "question text");

      const std::pair<const char*, const game::OptString*> options[] = {{"option_correct", &q.option_correct},
                                                                        {"option2", &q.option2},
                                                                        {"option3", &q.option3},
                                                                        {"option4", &q.option4}};
      // Keyed by OptionKey, so "Fish " after "fish" is a repeat. Absent and empty options never
      // get in, so two empty ones are reported as empty and not also as repeats.
      std::map<std::string, const char*> seen;
      for (const auto& [field, value] : options) {
        if (!*value) {
          Problem(who + field + " is absent; a question needs four options");
          continue;
        }
        std::string key = OptionKey(**value);
        if (key.empty()) {
          Problem(who + field + " is empty; a question needs four options");
          continue;
        }
        if (auto [it, fresh] = seen.emplace(key, field); !fresh)
          Problem(who + field + " '" + **value + "' repeats " + it->second);
      }

      CheckPicture(i, who);
    }
  }

  // Relies on ResolvePictures and CheckSheets having run: the first gives the key and sheet, the
  // second the sprite names.
  void CheckPicture(size_t i, const std::string& who) {
    const game::OptString& image = m_questions[i].image;
    if (!image || image->empty()) {
      Warning(who + "no image; the game shows its default picture");
      return;
    }
    const Picture& p = m_pictures[i];
    if (!p.atlas || p.atlas->empty()) {
      Problem(who + "picture key '" + p.key + "' (image '" + *image + "') has no atlas in Atlas_Mapping");
      return;
    }
    const Sheet& sheet = m_sheets[*p.atlas];
    // A sheet that does not load, or a sprite it skipped, is reported once
    // with its sheet, naming this question there.
    if (!sheet.usable || sheet.outside.count(p.key)) return;
    if (!sheet.sprites.count(p.key))
      Problem(who + "atlas '" + *p.atlas + "' has no sprite '" + p.key + "' (image '" + *image + "')");
  }

  std::vector<ContentItem> ContentItems() const {
    std::vector<ContentItem> items;
    for (size_t i = 0; i < m_questions.size(); ++i)
      items.push_back({Who(i), &m_questions[i], m_pictures[i].key, m_pictures[i].atlas});
    return items;
  }

  std::string m_assets;
  std::string m_res;
  ValidateResult m_result;
  std::vector<game::GameData> m_questions;
  // Stays 0 when the bank cannot be read, and goes to CheckTranslatedBanks as it is.
  int32_t m_version = 0;
  std::vector<Picture> m_pictures;
  game::AtlasMapping m_mapping;
  // Keyed by file name without extension. The sorted map makes sheet findings come in name order.
  std::map<std::string, Sheet> m_sheets;
};

}  // namespace

// Folds A to Z only: "É" and "é" stay different keys. Blanks inside the text are kept, so "New
// York" and "NewYork" differ as well.
std::string OptionKey(std::string_view s) {
  std::string out(TrimView(s));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int ValidateResult::problems() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.problem; }));
}

int ValidateResult::warnings() const { return static_cast<int>(findings.size()) - problems(); }

std::string ValidateResult::Summary() const {
  return std::to_string(questions) + " questions, " + std::to_string(sheets) + " sheets, " +
         std::to_string(problems()) + " problems";
}

ValidateResult Validate(const std::string& assetsDir) { return Validator(assetsDir).Run(); }

}  // namespace quizpack
