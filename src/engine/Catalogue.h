#pragma once
// A compiled gettext catalogue (.mo), read by the game itself: the same
// reader runs on the desktop and in the browser, where there is no libintl.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Catalogue {
 public:
  // Reads the bytes of a .mo file. Null, with `error` saying why, when they
  // are not one (truncated, offsets out of range, a plural rule we cannot
  // read): a damaged catalogue is refused whole, never half used.
  static std::unique_ptr<Catalogue> FromMo(std::string_view bytes, std::string& error);

  // The translation of `source`, or null when the catalogue lacks it (or
  // has it empty, which gettext also reads as untranslated).
  const std::string* Find(std::string_view source) const;
  // The form for n of the entry whose English singular is `singular`.
  const std::string* FindPlural(std::string_view singular, long n) const;

  // The "Language:" of the header ("es", "pt_BR"), empty when unset.
  const std::string& language() const { return m_language; }
  size_t size() const { return m_texts.size(); }
  // Which of the catalogue's plural forms n takes, by its own rule.
  size_t PluralIndex(long n) const;

 public:
  struct Node;  // a step of the plural rule, read by the .cpp's parser
  Catalogue();
  ~Catalogue();

 private:
  std::unordered_map<std::string, std::string> m_texts;
  std::unordered_map<std::string, std::vector<std::string>> m_plurals;
  std::string m_language;
  size_t m_pluralCount = 2;
  std::vector<Node> m_rule;  // the plural expression, root last
  bool ReadHeader(const std::string& header, std::string& error);
};

}  // namespace engine
