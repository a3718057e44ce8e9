/*
 * Groups, filters and names topics, and keeps the player's choice in the settings. Everything is
 * compared by KeyOf, so a choice doesn't depend on the language shown; display names are looked up
 * separately. A choice passes through Normal when read from its setting, which gives the sorted
 * form that Includes needs for its binary search. An empty set stands for everything throughout,
 * so losing the last topic widens a choice instead of leaving nothing to play.
 */
#include "game/state/Topics.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/state/ShippedBank.h"

namespace game {

namespace {
// Heading of each topic name the bank uses; headings show in this order.
struct Heading {
  engine::Msg group;
  std::vector<const char*> topics;
};
// The names are matched exactly, capitals included, against topic keys, so they must stay in the
// bank's English spelling.
const std::vector<Heading>& Table() {
  static const std::vector<Heading> table = {
      {engine::TrMsg("Flags"),
       {"Flags of Africa", "Flags of the Americas", "Flags of Asia and Oceania", "Flags of Europe"}},
      {engine::TrMsg("Countries and places"),
       {"Capitals", "Country Shapes", "Neighbours", "Continents", "Landmarks and Buildings"}},
      {engine::TrMsg("Nature"), {"Animals", "Animal Facts", "Nature and Weather", "Science and Space"}},
      {engine::TrMsg("Everyday life"),
       {"Food and Drink", "Everyday Objects", "Clothes and Accessories", "Transport", "People", "Signs and Symbols"}},
      {engine::TrMsg("Sports and music"), {"Sports", "Music and Arts"}},
  };
  return table;
}
}  // namespace

std::string Topics::GroupOf(const std::string& topic) {
  for (const Heading& h : Table())
    for (const char* t : h.topics)
      if (topic == t) return std::string(h.group.source);
  return kOther;
}

// Questions without a topic are skipped and so counted nowhere.
std::vector<TopicGroup> Topics::Groups(const std::vector<std::shared_ptr<Question>>& bank) {
  std::map<std::string, int> counts;
  std::map<std::string, std::string> names;
  for (const auto& q : bank) {
    if (!q || !q->topic || q->topic->empty()) continue;
    const std::string key = KeyOf(*q);
    ++counts[key];
    // A question the language's bank left English keeps the English name.
    auto [it, fresh] = names.emplace(key, *q->topic);
    // While the stored name still equals the key, a later translated one replaces it. After that
    // it stays, whatever English records follow.
    if (!fresh && it->second == key) it->second = *q->topic;
  }
  std::vector<TopicGroup> groups;
  // Every heading is added first, even if empty, to fix the order; those left without topics are
  // erased below.
  for (const Heading& h : Table()) groups.push_back({std::string(h.group.source), h.group, {}});
  groups.push_back({kOther, engine::TrMsg("Other"), {}});
  for (const auto& [topic, n] : counts) {
    const std::string group = GroupOf(topic);
    for (TopicGroup& g : groups)
      if (g.name == group) g.topics.push_back({topic, names[topic], n});
  }
  std::erase_if(groups, [](const TopicGroup& g) { return g.topics.empty(); });
  for (TopicGroup& g : groups)
    std::stable_sort(g.topics.begin(), g.topics.end(),
                     [](const TopicGroup::Entry& a, const TopicGroup::Entry& b) { return a.questions > b.questions; });
  return groups;
}

bool Topics::Includes(const TopicSet& set, const OptString& topic) {
  if (set.empty()) return true;
  // The search is valid only on a sorted set. A question without a topic matches no choice except
  // everything.
  return topic && std::binary_search(set.begin(), set.end(), *topic);
}

std::string Topics::KeyOf(const Question& q) { return q.topicKey.empty() ? q.topic.value_or("") : q.topicKey; }

// Takes the first record whose name differs from the key. With English records there is normally
// none, and the key itself is returned.
std::string Topics::Shown(const std::string& topic) {
  // A question the language's bank left English keeps the English name.
  for (const auto& q : ShippedBank::Questions())
    if (q && q->topic && *q->topic != topic && KeyOf(*q) == topic) return *q->topic;
  return topic;
}

std::vector<std::shared_ptr<Question>> Topics::Filter(const std::vector<std::shared_ptr<Question>>& bank,
                                                      const TopicSet& set) {
  if (set.empty()) return bank;
  std::vector<std::shared_ptr<Question>> out;
  for (const auto& q : bank)
    if (q && Includes(set, KeyOf(*q))) out.push_back(q);
  return out;
}

TopicSet Topics::Normal(TopicSet set) {
  std::erase_if(set, [](const std::string& t) { return t.empty(); });
  std::sort(set.begin(), set.end());
  // std::unique drops only neighbouring repeats, so the sort must come first.
  set.erase(std::unique(set.begin(), set.end()), set.end());
  return set;
}

TopicSet Topics::Known(const TopicSet& set, const std::vector<std::shared_ptr<Question>>& bank,
                       std::vector<std::string>* dropped) {
  TopicSet known;
  for (const std::string& t : set) {
    const bool has = std::any_of(bank.begin(), bank.end(), [&t](const auto& q) { return q && KeyOf(*q) == t; });
    if (has)
      known.push_back(t);
    else if (dropped)
      dropped->push_back(t);
  }
  return known;
}

// The newline is the separator, so a name containing one would come back as two topics.
std::string Topics::ToSetting(const TopicSet& set) {
  std::string text;
  for (const std::string& t : set) text += (text.empty() ? "" : "\n") + t;
  return text;
}

TopicSet Topics::FromSetting(const std::string& text) {
  TopicSet set;
  size_t start = 0;
  // `<=` lets an empty text or a trailing newline yield one last empty piece, which Normal
  // removes: "b\na\n" gives {a, b}, and "" gives the empty set.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    set.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return Normal(std::move(set));
}

// The setting isn't rewritten here, so a dropped topic stays stored until Remember replaces it.
TopicSet Topics::Remembered(const std::vector<std::shared_ptr<Question>>& bank) {
  const TopicSet chosen = FromSetting(engine::Settings::GetString(kSettingKey));
  std::vector<std::string> dropped;
  TopicSet known = Known(chosen, bank, &dropped);
  if (!dropped.empty()) {
    std::string names;
    for (const std::string& t : dropped) names += (names.empty() ? "\"" : ", \"") + t + "\"";
    engine::Log::Warning("⚠️ The questions no longer have the topic(s) " + names + " of the last choice; " +
                         (known.empty() ? "everything is played instead." : "the others stay chosen."));
  }
  return known;
}

void Topics::Remember(const TopicSet& set) {
  engine::Settings::SetString(kSettingKey, ToSetting(set));
  engine::Settings::Save();
}

// Two names go through a translatable pattern, so a language can order and join them its own way.
std::string Topics::Name(const TopicSet& set) {
  if (set.empty()) return engine::Tr("Everything");
  if (set.size() == 1) return Shown(set[0]);
  if (set.size() == 2) return engine::Fill(engine::Tr("{0} and {1}"), {Shown(set[0]), Shown(set[1])});
  return engine::Fill(engine::TrN("{0} topic", "{0} topics", static_cast<long>(set.size())),
                      {std::to_string(set.size())});
}

}  // namespace game
