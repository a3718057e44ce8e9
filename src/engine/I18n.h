#pragma once
// Player-facing texts. Every text a player reads is written in the code in
// English and wrapped in Tr (TrN where it counts something), so xgettext
// finds it and a catalogue can give it in the player's language; numbers
// and names go in through Fill's numbered places, so a translation may put
// them in another order. Log lines are not player-facing: never wrapped.
// With no catalogue loaded, each text is its English source.
//
// A text set once and kept on screen (a label, a title) is given to its
// Text as a Msg: the Text keeps the English source and shows it again in
// the new language when the player changes it (Scene::LanguageChanged).
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Catalogue;

// The text in the player's language.
std::string Tr(std::string_view source);
// The form of the text for n (English: singular for 1, plural otherwise).
std::string TrN(std::string_view singular, std::string_view plural, long n);
// `pattern` with {0}, {1} ... replaced by the arguments in that order;
// other braces stay as they are.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// A catalogue text not translated where it is written but where it is
// shown (a label made while the scene is built). Only literals: the
// catalogue holds what xgettext found.
struct Msg {
  std::string_view source;
};
constexpr Msg TrMsg(std::string_view source) { return Msg{source}; }

namespace i18n {

// The language texts are shown in: "en" (the sources) or the code of the
// loaded catalogue ("es", "fr").
const std::string& Language();
// Uses the catalogue for `code` from the resources ("Locale/es.mo"); "en"
// or an empty code goes back to the sources. A missing or damaged catalogue
// is logged and leaves English in place; false then.
bool UseLanguage(const std::string& code);
// Uses a catalogue read from a file of the player's or translator's own
// (--catalogue), whatever its language.
bool UseCatalogueFile(const std::string& path);
// Uses `catalogue` as language `code` (null: English).
void Use(std::shared_ptr<const Catalogue> catalogue, const std::string& code);

// The languages the game ships, from "Locale/languages.json": "en" first,
// then each language with a catalogue, with its own name ("Español") for
// the language button.
struct LanguageInfo {
  std::string code;
  std::string name;
};
const std::vector<LanguageInfo>& Shipped();
// Reads the list again (tests, a new resources root).
void ReloadShipped();

// The shipped language the desktop's locale asks for. GNU's LANGUAGE list
// ("fr:es") comes first unless the locale is "C" or "POSIX"; then the
// first set of LC_ALL, LC_MESSAGES and LANG ("es_ES.UTF-8" asks for "es").
// "en" when none names a shipped language.
std::string FromLocale(const std::string& language, const std::string& lcAll, const std::string& lcMessages,
                       const std::string& lang, const std::vector<LanguageInfo>& shipped);

}  // namespace i18n

}  // namespace engine
