/*
 * Parses PO translation files and holds each offered language against the template and its
 * compiled catalogue. CheckCatalogues reads quiz.pot first and gives up if that fails; it then
 * reads every LANG.po through ReadPo, indexes the entries by context and id, and walks the
 * template's entries to find what is absent, unfinished or different. Trouble in one language
 * becomes a finding and the walk goes on. Languages that are not offered need only parse.
 */
#include "app/quizpack/PoCheck.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Catalogue.h"
#include "engine/Files.h"

namespace quizpack {

std::set<std::string> OfferedLanguages(const std::string& resourcesDir) {
  std::set<std::string> codes;
  if (auto list = engine::Files::ReadAll(resourcesDir + "/Locale/languages.json")) {
    // Parsing with exceptions off turns damaged JSON into a discarded value, which is no array, so
    // a damaged list gives an empty set just as a missing one does.
    auto j = nlohmann::json::parse(*list, nullptr, false);
    if (j.is_array())
      for (const auto& l : j)
        if (l.is_object() && l.value("code", nlohmann::json()).is_string()) codes.insert(l["code"].get<std::string>());
  }
  // English is the source text of the template, so no PO file or catalogue is asked of it.
  codes.erase("en");
  return codes;
}

namespace fs = std::filesystem;

namespace {

// The text of a quoted PO string, escapes read; false when it is not one.
bool Unquote(std::string_view s, std::string& out) {
  // The first and last quotes bound the text, so a keyword such as msgid before them is passed
  // over. The text is appended to `out`, which is how continuation lines build up one string.
  size_t a = s.find('"'), b = s.rfind('"');
  if (a == std::string_view::npos || b <= a) return false;
  for (size_t i = a + 1; i < b; ++i) {
    char c = s[i];
    if (c == '\\' && i + 1 < b) {
      char e = s[++i];
      // Any other escaped character stands for itself, which covers \" and \\.
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
    } else {
      out += c;
    }
  }
  return true;
}

// {0}, {1} ... in a text.
std::multiset<std::string> Places(const std::string& s) {
  // A multiset ignores order but keeps repeats: "{0} of {1}" matches "{1} / {0}", while "{0} {0}"
  // does not match "{0}".
  std::multiset<std::string> out;
  // Written as i + 2 < size, because size() - 2 would wrap around for texts shorter than two
  // bytes.
  for (size_t i = 0; i + 2 < s.size(); ++i)
    if (s[i] == '{' && s[i + 1] >= '0' && s[i + 1] <= '9' && s[i + 2] == '}') out.insert(s.substr(i, 3));
  return out;
}

std::string Short(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? ' ' : c;
  // A text of up to 60 bytes stays whole; a longer one becomes 57 bytes and three dots, 60 again.
  return out.size() > 60 ? out.substr(0, 57) + "..." : out;
}

}  // namespace

// Works line by line with one entry under construction. `target` points at the field started last,
// so that a line holding only a quoted string continues it. On failure `out` keeps the entries
// finished before the bad line.
bool ReadPo(const std::string& text, std::vector<PoEntry>& out, std::string& error) {
  PoEntry e;
  std::string* target = nullptr;
  bool any = false, obsolete = false;
  int lineNo = 0;
  auto flush = [&] {
    if (any && !obsolete) out.push_back(std::move(e));
    e = PoEntry();
    // Without this reset a stray quoted line after a blank one would be added to the next entry
    // instead of being reported.
    target = nullptr;
    any = obsolete = false;
  };
  size_t at = 0;
  // With <= a last line without a newline is read too, and `at` then moves past the size and ends
  // the loop. Empty text counts as one blank line and gives no entries.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      flush();
      continue;
    }
    // Tested before the general comment case below, which would drop the mark. It holds until the
    // next flush and discards the whole entry.
    if (line.rfind("#~", 0) == 0) {
      obsolete = any = true;
      continue;
    }
    if (line.rfind("#,", 0) == 0) {
      if (line.find("fuzzy") != std::string_view::npos) e.fuzzy = true;
      continue;
    }
    if (line[0] == '#') continue;
    // The space after the keyword keeps "msgid" from matching a "msgid_plural" line.
    auto starts = [&](std::string_view key) {
      return line.rfind(key, 0) == 0 && line.size() > key.size() && (line[key.size()] == ' ');
    };
    std::string value;
    bool quoted = true;
    if (line[0] == '"') {
      quoted = target && Unquote(line, *target);
    } else if (starts("msgctxt")) {
      // Entries need no blank line between them: a new msgctxt or msgid after a msgstr closes the
      // previous one. A msgid right after its msgctxt finds no msgstr yet, so the context is kept.
      if (any && !e.strs.empty()) flush();
      quoted = Unquote(line, e.context);
      target = &e.context;
    } else if (starts("msgid")) {
      if (any && !e.strs.empty()) flush();
      e.line = lineNo;
      quoted = Unquote(line, e.id);
      target = &e.id;
    } else if (starts("msgid_plural")) {
      quoted = Unquote(line, e.plural);
      target = &e.plural;
    } else if (starts("msgstr") || line.rfind("msgstr[", 0) == 0) {
      // Forms are stored in file order; the number in msgstr[N] is not read. Growing the vector
      // can move its strings, so `target` is taken anew from back().
      e.strs.emplace_back();
      quoted = Unquote(line, e.strs.back());
      target = &e.strs.back();
    } else {
      quoted = false;
    }
    if (!quoted) {
      error = "line " + std::to_string(lineNo) + " is not PO";
      return false;
    }
    any = true;
  }
  // The last entry may have no blank line after it.
  flush();
  return true;
}

std::vector<Finding> CheckCatalogues(const std::string& resourcesDir, const std::string& poDir) {
  std::vector<Finding> out;
  auto problem = [&](std::string text) { out.push_back({true, std::move(text)}); };
  auto read = [&](const std::string& path, std::vector<PoEntry>& entries) {
    auto text = engine::Files::ReadAll(path);
    std::string error;
    if (!text) {
      problem(path + " cannot be read");
      return false;
    }
    if (!ReadPo(*text, entries, error)) {
      problem(path + ": " + error);
      return false;
    }
    return true;
  };
  std::vector<PoEntry> templ;
  if (!read(poDir + "/quiz.pot", templ)) return out;

  const std::set<std::string> shipped = OfferedLanguages(resourcesDir);
  // The walk over the folder below sees only files that exist, so absent ones must be looked for
  // here.
  for (const std::string& code : shipped)
    if (!fs::exists(poDir + "/" + code + ".po"))
      problem("language '" + code + "' is offered but has no po/" + code + ".po");

  std::error_code ec;
  for (const auto& file : fs::directory_iterator(poDir, ec)) {
    if (file.path().extension() != ".po") continue;
    const std::string code = file.path().stem().string();
    const std::string who = "po/" + code + ".po: ";
    const bool ships = shipped.count(code) > 0;
    std::vector<PoEntry> entries;
    if (!read(file.path().string(), entries)) continue;
    std::map<std::string, const PoEntry*> byId;
    size_t forms = 0;
    for (const PoEntry& e : entries) {
      if (e.id.empty()) {
        // The entry with the empty id is the PO header. From "nplurals=2; ..." the 9 characters of
        // the key are skipped and strtoul stops at the semicolon, giving 2. Without a header rule
        // `forms` stays 0 and the plural count is not checked.
        if (size_t np = e.strs.empty() ? std::string::npos : e.strs[0].find("nplurals="); np != std::string::npos)
          forms = std::strtoul(e.strs[0].c_str() + np + 9, nullptr, 10);
        continue;
      }
      // The \x04 byte keeps context and id apart, so equal ids in different contexts stay
      // separate. The map points into `entries`, which must not change from here on.
      byId[e.context + '\x04' + e.id] = &e;
    }
    if (!ships) continue;  // a language in the making: only readable
    std::string moError;
    auto mo = engine::Files::ReadAll(resourcesDir + "/Locale/" + code + ".mo");
    auto catalogue = mo ? engine::Catalogue::FromMo(*mo, moError) : nullptr;
    // The PO is still checked without a catalogue; only the comparison of compiled texts is left
    // out.
    if (!catalogue) problem("Locale/" + code + ".mo " + (mo ? "is damaged: " + moError : std::string("is missing")));
    int stale = 0;
    for (const PoEntry& t : templ) {
      if (t.id.empty()) continue;
      auto it = byId.find(t.context + '\x04' + t.id);
      const PoEntry* e = it == byId.end() ? nullptr : it->second;
      const std::string text = "\"" + Short(t.id) + "\"";
      if (!e) {
        problem(who + "no entry for " + text + " (run bash tools/po.sh update)");
        continue;
      }
      if (e->fuzzy) problem(who + "line " + std::to_string(e->line) + ": " + text + " is fuzzy");
      bool empty = e->strs.empty();
      // One empty plural form is enough to make the whole entry untranslated.
      for (const std::string& s : e->strs) empty = empty || s.empty();
      if (empty) {
        problem(who + "line " + std::to_string(e->line) + ": " + text + " is not translated");
        continue;
      }
      if (!e->plural.empty() && forms && e->strs.size() != forms)
        problem(who + "line " + std::to_string(e->line) + ": " + text + " has " + std::to_string(e->strs.size()) +
                " plural forms, its rule asks for " + std::to_string(forms));
      // Every form, plural ones included, is compared with the singular English id.
      for (const std::string& s : e->strs)
        if (Places(s) != Places(t.id))
          problem(who + "line " + std::to_string(e->line) + ": " + text + " and its translation \"" + Short(s) +
                  "\" have different {N} places");
      // Only plain entries are compared, as Find is given the id alone. strs[0] exists because
      // entries without a msgstr were dealt with above. Differences are counted and reported in
      // one line, since an outdated .mo can differ in many texts.
      if (catalogue && !e->fuzzy && e->plural.empty() && e->context.empty()) {
        const std::string* compiled = catalogue->Find(e->id);
        if (!compiled || *compiled != e->strs[0]) ++stale;
      }
    }
    if (stale)
      problem("Locale/" + code + ".mo differs from po/" + code + ".po in " + std::to_string(stale) +
              " texts (run bash tools/po.sh update)");
  }
  return out;
}

}  // namespace quizpack
