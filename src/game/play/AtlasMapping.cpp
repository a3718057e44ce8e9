/*
 * Reads a text resource into a dictionary from picture key to atlas name, and loads sprites
 * through it. Awake first runs LoadMappingFromResource, which cuts the text into entries with two
 * regular expressions, then BuildDictionaryFromEntries, which indexes them; loading clears both
 * containers, so the dictionary has to be built after each load. LoadPicture goes through the
 * shared Instance to find the atlas of a key and then searches that sheet for the sprite.
 */
#include "game/play/AtlasMapping.h"

#include <charconv>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

// Selects the 8-bit PCRE2 functions and has to be defined before the header is included.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace game {

namespace {

// The body runs to the first closing brace, so an entry can hold neither a nested object nor a
// brace inside a string.
constexpr const char* kEntryPattern = R"re("(?<id>\d+)"\s*:\s*\{(?<body>[^}]*)\})re";
// Takes each non-empty run between two quotes, whether it stands as a name or as a value.
constexpr const char* kFieldPattern = R"re("([^"]+)")re";

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of the white-space character starting at `pos` (0 if none): ASCII
// blanks and the Unicode spaces the quiz tools may leave in a hand-edited file.
size_t SpaceAt(std::string_view s, size_t pos) {
  // Plain char may be signed, and then 0xC2 would compare as a negative number. The caller keeps
  // pos below s.size(), as the first byte is read unchecked.
  auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  size_t left = s.size() - pos;
  unsigned char c = at(pos);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // U+0085 and U+00A0, the two-byte spaces.
  if (left >= 2 && c == 0xC2 && (at(pos + 1) == 0x85 || at(pos + 1) == 0xA0)) return 2;
  if (left < 3) return 0;
  unsigned char c1 = at(pos + 1), c2 = at(pos + 2);
  if (c == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;  // U+1680
  // U+2000 to U+200A, then U+2028, U+2029 and U+202F.
  if (c == 0xE2 && c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF)) return 3;
  if (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;  // U+3000
  return 0;
}

// Length of the white-space character that ends at `end` (0 if none).
size_t SpaceBefore(std::string_view s, size_t end) {
  // The length found must equal the distance stepped back. For E2 80 83, one and two bytes back
  // give 0 and three give 3, so the character is taken whole.
  for (size_t len = 1; len <= 3 && len <= end; ++len) {
    if (SpaceAt(s.substr(0, end), end - len) == len) return len;
  }
  return 0;
}

// Moves b past leading spaces, then e back over trailing ones. Text of blanks alone ends with b
// equal to e and gives an empty string.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e) {
    size_t n = SpaceAt(s.substr(0, e), b);
    if (!n) break;
    b += n;
  }
  while (e > b) {
    size_t n = SpaceBefore(s.substr(b), e - b);
    if (!n) break;
    e -= n;
  }
  return std::string(s.substr(b, e - b));
}

// Every ".png", in any letter case, in one left-to-right pass.
std::string RemovePng(std::string_view s) {
  static constexpr std::string_view kSuffix = ".png";
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    // The suffix goes wherever it stands, not just at the end. Text joined by a removal is not
    // looked at again: ".p.pngng" becomes ".png".
    if (s.size() - i >= kSuffix.size() && AsciiCaseEqual{}(s.substr(i, kSuffix.size()), kSuffix)) {
      i += kSuffix.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string PcreMessage(int code) {
  PCRE2_UCHAR buf[256];
  if (pcre2_get_error_message(code, buf, sizeof buf) < 0) return "PCRE2 error " + std::to_string(code);
  return reinterpret_cast<const char*>(buf);
}

struct CodeFree {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeFree>;
using MatchDataPtr = std::unique_ptr<pcre2_match_data, MatchDataFree>;

// A compiled pattern with its JIT form when the platform has one. Byte mode:
// the delimiters are ASCII, so UTF-8 text splits the same and a stray
// invalid byte cannot make a match fail.
class Pattern {
 public:
  explicit Pattern(const char* source) {
    int err = 0;
    PCRE2_SIZE offset = 0;
    m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source), PCRE2_ZERO_TERMINATED, 0, &err, &offset, nullptr));
    if (!m_code) throw std::runtime_error("regex '" + std::string(source) + "': " + PcreMessage(err));
    // When JIT compilation fails, m_jit stays false and Next uses the interpreter, so this is no
    // error.
    m_jit = pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE) == 0;
    // Each Next overwrites this one block, so Group, Begin and End speak of the latest match and
    // must be read before the next search.
    m_data.reset(pcre2_match_data_create_from_pattern(m_code.get(), nullptr));
    if (!m_data) throw std::runtime_error("regex: out of memory");
  }

  // Next match at or after `start`; false when there is none.
  bool Next(std::string_view text, size_t start) {
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int rc = m_jit ? pcre2_jit_match(m_code.get(), subject, text.size(), start, 0, m_data.get(), nullptr)
                   : pcre2_match(m_code.get(), subject, text.size(), start, 0, m_data.get(), nullptr);
    // No match ends a scan normally; any other negative code is a real failure and throws.
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc < 0) throw std::runtime_error(PcreMessage(rc));
    return true;
  }
  std::string_view Group(std::string_view text, int n) const {
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(m_data.get());
    // A group that took no part in the match gives an empty view.
    if (ov[2 * n] == PCRE2_UNSET) return {};
    return text.substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]);
  }
  size_t End() const { return pcre2_get_ovector_pointer(m_data.get())[1]; }
  size_t Begin() const { return pcre2_get_ovector_pointer(m_data.get())[0]; }
  int GroupNumber(const char* name) const {
    return pcre2_substring_number_from_name(m_code.get(), reinterpret_cast<PCRE2_SPTR>(name));
  }

 private:
  CodePtr m_code;
  MatchDataPtr m_data;
  bool m_jit = false;
};

// Non-overlapping matches, left to right.
template <class F>
void ForEachMatch(Pattern& p, std::string_view text, F&& f) {
  size_t start = 0;
  while (start <= text.size() && p.Next(text, start)) {
    f();
    // An empty match would be found again at the same place, so the scan steps one byte on: a
    // match from 3 to 3 continues at 4. The loop condition stops a start beyond the end of the
    // text.
    start = p.End() > p.Begin() ? p.End() : p.End() + 1;
  }
}

}  // namespace

// Has to fold letters just as AsciiCaseEqual does, because unordered_map needs keys that compare
// equal to have equal hashes.
size_t AsciiCaseHash::operator()(std::string_view s) const noexcept {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : s) {
    h ^= static_cast<unsigned char>(LowerAscii(c));
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

bool AsciiCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

AtlasMapping::AtlasName AtlasMapping::GetAtlasForId(const OptString& id) const {
  if (!id) return std::nullopt;
  return GetAtlasForId(std::string_view(*id));
}

AtlasMapping::AtlasName AtlasMapping::GetAtlasForId(std::string_view id) const {
  if (id.empty()) return std::nullopt;
  auto it = atlasById.find(id);
  if (it == atlasById.end()) return std::nullopt;
  return std::string_view(it->second);
}

AtlasMapping::AtlasName AtlasMapping::GetAtlasForId(int id) const {
  // Sixteen bytes hold a 32-bit int with its sign, 11 characters at most. to_chars writes no
  // terminator, so the length comes from the end pointer. The text has no leading zeros: 7 looks
  // up "7", not "007".
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
  return GetAtlasForId(std::string_view(digits, static_cast<size_t>(end - digits)));
}

void AtlasMapping::LoadMappingFromResource() {
  // Emptied before the read, so a missing resource leaves no entries of an earlier load behind.
  entries.clear();
  atlasById.clear();

  auto text = engine::Resources::LoadText(resourceFileName);
  if (!text) {
    engine::Log::Error("AtlasMapping: no se encontró Resources/" + resourceFileName +
                       ".json. Asegura el archivo en Assets/Resources/");
    return;
  }

  // Collect every entry first: the per-entry guard below covers only the
  // handling of one entry, not the scan of the whole text.
  struct Found {
    // Views into the loaded text, which therefore has to live until the loop over found is done.
    std::string_view id, body;
  };
  std::vector<Found> found;
  // Declared outside the try block because the second loop still needs it.
  std::unique_ptr<Pattern> fieldPattern;
  try {
    Pattern entryPattern(kEntryPattern);
    fieldPattern = std::make_unique<Pattern>(kFieldPattern);
    const int idGroup = entryPattern.GroupNumber("id");
    const int bodyGroup = entryPattern.GroupNumber("body");
    const std::string_view all(*text);
    ForEachMatch(entryPattern, all, [&] {
      found.push_back({entryPattern.Group(all, idGroup), entryPattern.Group(all, bodyGroup)});
    });
  } catch (const std::exception& e) {
    // Keep what was found before the scan broke off.
    engine::Log::Error(std::string("AtlasMapping: fallo parseando una entrada: ") + e.what());
  }

  for (const Found& f : found) {
    if (!fieldPattern) break;
    try {
      std::string id = Trim(f.id);
      std::vector<std::string> fields;
      ForEachMatch(*fieldPattern, f.body, [&] { fields.push_back(Trim(fieldPattern->Group(f.body, 1))); });
      // The third quoted string is the atlas, so an entry with fewer is logged and skipped while
      // the rest go on.
      if (fields.size() < 3) {
        engine::Log::Warning("AtlasMapping: entrada '" + std::string(f.id) + "' no tiene >=3 campos. Body='" +
                             std::string(f.body) + "'");
        continue;
      }
      // The first quoted string is not used. Strings "x", "y" and "Sheet.PNG" give the sprite name
      // y and the atlas Sheet. The atlas is trimmed again because removing the suffix can expose a
      // space.
      entries.push_back(AtlasEntry{std::move(id), std::move(fields[1]), Trim(RemovePng(fields[2]))});
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("AtlasMapping: fallo parseando una entrada: ") + e.what());
    }
  }

  totalEntradas = static_cast<int32_t>(entries.size());
  engine::Log::Info("AtlasMapping: recargado. Entradas = " + std::to_string(totalEntradas));
}

void AtlasMapping::BuildDictionaryFromEntries() {
  atlasById.clear();
  for (const AtlasEntry& e : entries) {
    // An atlas field of just ".png" is empty by now; such an entry stays in the list but gets no
    // key.
    if (e.id.empty() || e.atlasName.empty()) continue;
    // The last duplicate wins: entries for 12 naming A and then B leave B.
    atlasById.insert_or_assign(e.id, e.atlasName);
  }
  totalEntradas = static_cast<int32_t>(entries.size());
  engine::Log::Info("AtlasMapping: diccionario construido. Claves = " + std::to_string(atlasById.size()));
}

void AtlasMapping::Awake() {
  // A second instance destroys itself before loading, so the mapping in use is not replaced.
  if (Instance && Instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  // The app has a single scene, so surviving scene changes needs nothing more.
  LoadMappingFromResource();
  BuildDictionaryFromEntries();
}

void AtlasMapping::OnDestroy() {
  // A destroyed instance must not be reached through a dangling pointer.
  if (Instance == this) Instance = nullptr;
}

void AtlasMapping::ResetStatics() { Instance = nullptr; }

engine::SpritePtr AtlasMapping::LoadPicture(const std::string& image, std::string* atlasOut) {
  // Without a hyphen, find gives npos and the whole name is the key. A name that starts with a
  // hyphen gives an empty key, which finds no atlas.
  const std::string key = image.substr(0, image.find('-'));
  AtlasName found = Instance ? Instance->GetAtlasForId(key) : AtlasName{};
  const std::string atlas(found.value_or(std::string_view()));
  engine::Log::Info("SPRITE KEY: " + key + ", ATLAS NAME: " + atlas);

  if (atlas.empty()) {
    engine::Log::Warning("⚠ No se encontró atlas para la clave '" + key + "'.");
    return nullptr;
  }

  std::vector<engine::SpritePtr> sprites = engine::Resources::LoadAllSprites("Atlas/" + atlas);
  // Set before the sheet is checked, so the caller can get a name even when the result is null.
  if (atlasOut) *atlasOut = atlas;
  if (sprites.empty()) {
    engine::Log::Warning("⚠ Atlas '" + atlas + "' no contiene sprites o no se pudo cargar.");
    return nullptr;
  }
  // Sprites are matched by the key, not by the entry's spriteName, and letter case counts here,
  // unlike in the dictionary.
  for (const auto& s : sprites)
    if (s && s->name == key) return s;
  return nullptr;
}

}  // namespace game
