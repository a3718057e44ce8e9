#pragma once
// Player-facing texts. Every text a player reads is written in the code in
// English and wrapped in Tr (TrN where it counts something), so xgettext
// finds it and a catalogue can give it in the player's language; numbers
// and names go in through Fill's numbered places, so a translation may put
// them in another order. Log lines are not player-facing: never wrapped.
// With no catalogue loaded, each text is its English source.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The text in the player's language.
std::string Tr(std::string_view source);
// The form of the text for n (English: singular for 1, plural otherwise).
std::string TrN(std::string_view singular, std::string_view plural, long n);
// `pattern` with {0}, {1} ... replaced by the arguments in that order;
// other braces stay as they are.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace engine
