#pragma once
// More general words from the WordNet database (Debian's wordnet-base): a
// wrong option that names what the answer is a kind of ("Fish" for a shark)
// is also right.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace quizpack {

// Where Debian installs the database.
constexpr const char* kWordNetDir = "/usr/share/wordnet";

class WordNet {
 public:
  // Reads index.noun, data.noun and noun.exc from `dir`; false (with
  // `error`) when they are missing or unreadable.
  bool Load(const std::string& dir, std::string& error);

  // Our own table beside WordNet: what an answer means where WordNet names
  // it otherwise ("Glowing star" -> "star"), and more general words WordNet
  // does not give ("High heel" -> "Shoe"). Letter case is ignored.
  void SetWords(std::map<std::string, std::string> words, std::map<std::string, std::set<std::string>> moreGeneral);

  // True when `wrong` names something more general than `answer`: one of
  // the answer's hypernyms, or for an answer WordNet lacks as a phrase, its
  // last word ("Store" for "Convenience store").
  bool MoreGeneral(const std::string& wrong, const std::string& answer);

 private:
  // The WordNet noun for a text, or empty; `head` falls back to the last word.
  std::string Lemma(const std::string& text, bool head) const;
  const std::set<std::string>& General(const std::string& answer);
  void Synset(long offset, std::vector<std::string>& lemmas, std::vector<long>& hypernyms) const;
  // The synsets of a noun, found by binary search in the sorted index.
  const std::vector<long>* Senses(const std::string& lemma) const;

  std::string m_indexText;
  mutable std::unordered_map<std::string, std::vector<long>> m_index;  // looked up so far; empty: not a noun
  std::unordered_map<std::string, std::string> m_exceptions;
  std::string m_data;
  std::map<std::string, std::string> m_words;
  std::map<std::string, std::set<std::string>> m_more;
  std::map<std::string, std::set<std::string>> m_general;
};

}  // namespace quizpack
