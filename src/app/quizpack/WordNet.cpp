/*
 * Tells whether one answer text names something more general than another, using the WordNet noun
 * files. Load keeps the index and data files as plain text; Lemma turns an answer into an index
 * word, Senses finds its synsets there, and General follows hypernyms through the data file up to
 * the top. MoreGeneral then looks for the other text in the set General returns. Lookups are
 * cached, misses too, so Load has to come before the first one.
 */
#include "app/quizpack/WordNet.h"

#include <filesystem>
#include <sstream>
#include <string_view>

#include "engine/Files.h"

namespace quizpack {

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// WordNet writes a phrase with underscores.
std::string Joined(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

std::string Spaced(std::string s) {
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

}  // namespace

bool WordNet::Load(const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  auto read = [&](const char* name) { return engine::Files::ReadAll((fs::path(dir) / name).string()); };
  auto index = read("index.noun");
  auto data = read("data.noun");
  if (!index || !data) {
    error = "no readable index.noun and data.noun in " + dir;
    return false;
  }
  m_indexText = std::move(*index);
  // noun.exc is optional: without it, irregular plurals such as "geese" are not led back to their
  // singular, but Load still succeeds.
  if (auto exc = read("noun.exc")) {
    std::istringstream e(*exc);
    for (std::string line; std::getline(e, line);) {
      std::istringstream words(line);
      std::string form, base;
      if (words >> form >> base) m_exceptions.emplace(form, base);
    }
  }
  m_data = std::move(*data);
  if (!Senses("entity")) {
    error = "index.noun in " + dir + " does not read as a WordNet noun index";
    return false;
  }
  return true;
}

// The returned pointer leads into m_index and stays valid as more words are added, since an
// unordered_map does not move its elements. Null means not a noun.
const std::vector<long>* WordNet::Senses(const std::string& lemma) const {
  if (auto hit = m_index.find(lemma); hit != m_index.end()) return hit->second.empty() ? nullptr : &hit->second;
  std::vector<long>& senses = m_index[lemma];
  // Lines are sorted by lemma; the licence at the top starts with blanks.
  size_t lo = 0, hi = m_indexText.size();
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    // mid is a byte position, so the search moves on to the next line start. Looking from mid - 1
    // keeps a line that starts exactly at mid: with a line break at byte 3 and mid at 4, start is
    // 4.
    size_t start = mid == 0 ? 0 : m_indexText.find('\n', mid - 1);
    start = start == std::string::npos ? m_indexText.size() : (mid == 0 ? 0 : start + 1);
    if (start >= hi) {
      hi = mid;
      continue;
    }
    size_t stop = m_indexText.find('\n', start);
    if (stop == std::string::npos) stop = m_indexText.size();
    const std::string_view line(m_indexText.data() + start, stop - start);
    const std::string_view word = line.substr(0, line.find(' '));
    if (line.empty() || line[0] == ' ' || word < lemma) {
      lo = stop + 1;
    } else if (word > lemma) {
      hi = start;
    } else {
      std::istringstream words{std::string(line)};
      std::string skip;
      int pointers = 0;
      // After the word come its type, a synset count and the number of pointer symbols, which are
      // skipped. "w n 2 1 @ 2 0 100 200" has one symbol and yields 100 and 200.
      words >> skip >> skip >> skip >> pointers;
      for (int i = 0; i < pointers; ++i) words >> skip;
      words >> skip >> skip;  // sense_cnt, tagsense_cnt
      for (long o; words >> o;) senses.push_back(o);
      break;
    }
  }
  return senses.empty() ? nullptr : &senses;
}

void WordNet::SetWords(std::map<std::string, std::string> words,
                       std::map<std::string, std::set<std::string>> moreGeneral) {
  m_words.clear();
  m_more.clear();
  // Sets cached under the old tables would otherwise go on being used.
  m_general.clear();
  for (auto& [k, v] : words) m_words[Lower(k)] = Lower(v);
  for (auto& [k, vs] : moreGeneral)
    for (const std::string& v : vs) m_more[Lower(k)].insert(Lower(v));
}

std::string WordNet::Lemma(const std::string& text, bool head) const {
  std::string t = Lower(Trim(text));
  if (auto w = m_words.find(t); w != m_words.end()) t = w->second;
  t = Joined(t);
  // Tried in order, the text as written first, so "glass" is not cut to "glas"; "foxes" fails as
  // "foxe" and succeeds as "fox".
  std::vector<std::string> forms = {t};
  if (auto e = m_exceptions.find(t); e != m_exceptions.end()) forms.push_back(e->second);
  if (t.size() > 1 && t.back() == 's') forms.push_back(t.substr(0, t.size() - 1));
  if (t.size() > 2 && t.ends_with("es")) forms.push_back(t.substr(0, t.size() - 2));
  for (const std::string& f : forms)
    if (Senses(f)) return f;
  if (head) {
    if (size_t last = t.rfind('_'); last != std::string::npos) return Lemma(Spaced(t.substr(last + 1)), false);
  }
  return {};
}

void WordNet::Synset(long offset, std::vector<std::string>& lemmas, std::vector<long>& hypernyms) const {
  lemmas.clear();
  hypernyms.clear();
  // The offset is a byte position in data.noun; one outside the file yields no words and no
  // hypernyms.
  if (offset < 0 || static_cast<size_t>(offset) >= m_data.size()) return;
  size_t end = m_data.find('\n', static_cast<size_t>(offset));
  std::istringstream in(m_data.substr(static_cast<size_t>(offset), end - static_cast<size_t>(offset)));
  std::string skip, count;
  in >> skip >> skip >> skip >> count;  // offset, lexicographer file, synset type, word count (hex)
  // The count is hexadecimal: "0a" is ten words.
  const long words = std::strtol(count.c_str(), nullptr, 16);
  for (long i = 0; i < words; ++i) {
    std::string word;
    in >> word >> skip;
    lemmas.push_back(Lower(word));
  }
  int pointers = 0;
  in >> pointers;
  for (int i = 0; i < pointers; ++i) {
    std::string symbol, pos, sourceTarget;
    long target = 0;
    in >> symbol >> target >> pos >> sourceTarget;
    // "@" marks a kind of something, "@i" an instance of it.
    if ((symbol == "@" || symbol == "@i") && pos == "n") hypernyms.push_back(target);
  }
}

const std::set<std::string>& WordNet::General(const std::string& answer) {
  const std::string key = Lower(Trim(answer));
  if (auto hit = m_general.find(key); hit != m_general.end()) return hit->second;
  std::set<std::string>& out = m_general[key];
  if (auto more = m_more.find(key); more != m_more.end()) out = more->second;
  const std::string lemma = Lemma(answer, true);
  if (lemma.empty()) return out;
  if (lemma != Lemma(answer, false)) out.insert(Spaced(lemma));  // the head word stands for the phrase
  std::vector<long> todo;
  std::vector<std::string> lemmas;
  std::vector<long> up;
  // Senses cannot be null here, as Lemma returns only words it found. The walk starts at the
  // hypernyms, so the answer's own synset does not add its synonyms.
  for (long o : *Senses(lemma)) {
    Synset(o, lemmas, up);
    todo.insert(todo.end(), up.begin(), up.end());
  }
  std::set<long> seen;
  while (!todo.empty()) {
    long o = todo.back();
    todo.pop_back();
    // Synsets can share ancestors; each is expanded once.
    if (!seen.insert(o).second) continue;
    Synset(o, lemmas, up);
    for (const std::string& l : lemmas) out.insert(Spaced(l));
    todo.insert(todo.end(), up.begin(), up.end());
  }
  return out;
}

bool WordNet::MoreGeneral(const std::string& wrong, const std::string& answer) {
  const std::set<std::string>& general = General(answer);
  if (general.empty()) return false;
  if (general.count(Lower(Trim(wrong)))) return true;
  // No head word here: otherwise "toy fish" would count as "fish".
  const std::string lemma = Lemma(wrong, false);
  return !lemma.empty() && general.count(Spaced(lemma));
}

}  // namespace quizpack
