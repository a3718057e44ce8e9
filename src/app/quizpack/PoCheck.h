#pragma once
#include <set>
#include <string>
#include <vector>

#include "app/quizpack/Validate.h"

namespace quizpack {

// One entry of a PO file.
struct PoEntry {
  std::string context, id, plural;
  std::vector<std::string> strs;  // msgstr, or msgstr[0], msgstr[1] ...
  bool fuzzy = false;
  int line = 0;
};

// Reads a PO file's entries (obsolete ones skipped); false, with `error`
// naming the line, when it is not one.
bool ReadPo(const std::string& text, std::vector<PoEntry>& out, std::string& error);

// The codes Locale/languages.json offers besides English.
std::set<std::string> OfferedLanguages(const std::string& resourcesDir);

// Checks the translations in `poDir` (quiz.pot and LANG.po) against the
// compiled catalogues under RESOURCES/Locale and the languages the game
// offers (Locale/languages.json): a shipped language has every text of the
// template translated, none fuzzy, the same {N} places as the English, the
// plural forms its rule asks for, and a .mo that holds what its PO says.
std::vector<Finding> CheckCatalogues(const std::string& resourcesDir, const std::string& poDir);

}  // namespace quizpack
