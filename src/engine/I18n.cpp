/*
 * Turns English source texts into the player's language and falls back to the source wherever a
 * catalogue has no answer. UseLanguage and UseCatalogueFile fetch the bytes, UseBytes parses them,
 * and Use installs the result in one process-wide state that Tr and TrN read. The list of shipped
 * languages lives in the same state and is read at first need. FromLocale touches none of it and
 * works from its arguments alone.
 */
#include "engine/I18n.h"

#include <nlohmann/json.hpp>

#include "engine/Catalogue.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// A null catalogue means English; Use keeps the language code in step with it.
struct State {
  std::shared_ptr<const Catalogue> catalogue;
  std::string language = "en";
  std::vector<i18n::LanguageInfo> shipped;
  bool shippedRead = false;
};

State& S() {
  static State s;
  return s;
}

// "es_ES.UTF-8@euro" asks for "es_ES", then "es".
std::vector<std::string> Candidates(std::string locale) {
  // Cuts the encoding and the modifier. A locale that is nothing else, such as ".UTF-8", becomes
  // empty and yields no candidates.
  if (size_t cut = locale.find_first_of(".@"); cut != std::string::npos) locale.resize(cut);
  std::vector<std::string> out;
  if (locale.empty()) return out;
  out.push_back(locale);
  if (size_t us = locale.find('_'); us != std::string::npos) out.push_back(locale.substr(0, us));
  return out;
}

}  // namespace

// Returns a copy, so the text stays valid after another catalogue is loaded.
std::string Tr(std::string_view source) {
  if (source.empty()) return {};  // the empty msgid is a catalogue's header
  if (const auto& c = S().catalogue)
    if (const std::string* t = c->Find(source)) return *t;
  return std::string(source);
}

std::string TrN(std::string_view singular, std::string_view plural, long n) {
  if (const auto& c = S().catalogue)
    if (const std::string* t = c->FindPlural(singular, n)) return *t;
  return std::string(n == 1 ? singular : plural);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // One digit only, and an inserted argument is not scanned again. "{0} of {1}" with "3" and "7"
    // gives "3 of 7"; "{12}", or "{5}" with two arguments, stays as written.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const size_t k = static_cast<size_t>(pattern[i + 1] - '0');
      if (k < args.size()) {
        out += *(args.begin() + k);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

namespace i18n {

const std::string& Language() { return S().language; }

void Use(std::shared_ptr<const Catalogue> catalogue, const std::string& code) {
  S().catalogue = std::move(catalogue);
  // Reads the stored pointer, since the parameter has been moved from. Without a catalogue the
  // code given is ignored.
  S().language = S().catalogue ? code : "en";
}

namespace {

// A failure also drops the catalogue in use before, so the texts go to English and not to the
// previous language.
bool UseBytes(const std::optional<std::string>& bytes, const std::string& where, const std::string& code) {
  if (!bytes) {
    Log::Warning("No catalogue " + where + "; texts stay in English.");
    Use(nullptr, "en");
    return false;
  }
  std::string error;
  std::shared_ptr<const Catalogue> c = Catalogue::FromMo(*bytes, error);
  if (!c) {
    Log::Warning("Catalogue " + where + " is damaged (" + error + "); texts stay in English.");
    Use(nullptr, "en");
    return false;
  }
  // An empty code, as for a translator's file, takes the catalogue's own language, or "xx" when it
  // names none. This has to happen before c is moved away below.
  const std::string lang = code.empty() ? (c->language().empty() ? "xx" : c->language()) : code;
  Use(std::move(c), lang);
  Log::Info("Texts in " + lang + " from " + where + ".");
  return true;
}

}  // namespace

bool UseLanguage(const std::string& code) {
  if (code.empty() || code == "en") {
    Use(nullptr, "en");
    return true;
  }
  // A code comes from the settings store: only a plain language tag names a file.
  for (char ch : code)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '-')) {
      Log::Warning("Language code '" + code + "' is not one; texts stay in English.");
      Use(nullptr, "en");
      return false;
    }
  const std::string name = "Locale/" + code + ".mo";
  return UseBytes(Resources::LoadText(name), name, code);
}

bool UseCatalogueFile(const std::string& path) { return UseBytes(Files::ReadAll(path), path, ""); }

void ReloadShipped() {
  State& s = S();
  s.shipped = {{"en", "English"}};
  // Set before loading, so a missing or broken list is not read again at each call of Shipped.
  s.shippedRead = true;
  auto text = Resources::LoadText("Locale/languages");
  if (!text) return;
  // With exceptions off, bad JSON gives a discarded value, which is no array and ends in the
  // warning.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_array()) {
    Log::Warning("Locale/languages.json is not a list of languages; only English is offered.");
    return;
  }
  for (const auto& e : j) {
    // A missing key reads as null, which is no string, so an incomplete entry is skipped and the
    // rest still count.
    if (!e.is_object() || !e.value("code", nlohmann::json()).is_string() ||
        !e.value("name", nlohmann::json()).is_string())
      continue;
    LanguageInfo info{e["code"].get<std::string>(), e["name"].get<std::string>()};
    // English already stands first in the list.
    if (info.code != "en") s.shipped.push_back(std::move(info));
  }
}

// The reference is to the shared list, which ReloadShipped rewrites in place.
const std::vector<LanguageInfo>& Shipped() {
  if (!S().shippedRead) ReloadShipped();
  return S().shipped;
}

std::string FromLocale(const std::string& language, const std::string& lcAll, const std::string& lcMessages,
                       const std::string& lang, const std::vector<LanguageInfo>& shipped) {
  const std::string& locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
  auto known = [&](const std::string& code) {
    for (const auto& l : shipped)
      if (l.code == code) return true;
    return false;
  };
  std::vector<std::string> asked;
  // "pt_BR:es" is cut at the colon and asks for "pt_BR", "pt" and "es" in turn; empty parts add
  // nothing.
  for (size_t at = 0; at < language.size();) {
    size_t end = language.find(':', at);
    if (end == std::string::npos) end = language.size();
    for (auto& c : Candidates(language.substr(at, end - at))) asked.push_back(c);
    at = end + 1;
  }
  for (auto& c : Candidates(locale)) asked.push_back(c);
  // The first match wins, and "en" always matches: "en:es" gives "en" even when "es" is shipped.
  for (const auto& c : asked)
    if (c == "en" || known(c)) return c;
  return "en";
}

}  // namespace i18n

}  // namespace engine
