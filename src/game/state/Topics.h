#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/I18n.h"
#include "game/state/Question.h"

namespace game {

// A choice of topics, sorted and without repeats; empty means everything.
using TopicSet = std::vector<std::string>;

// One heading of the topic screen and its topics, with their numbers of
// questions.
struct TopicGroup {
  std::string name;   // the table's English heading
  engine::Msg title;  // the heading as the player reads it
  struct Entry {
    std::string topic;  // what a choice names it by
    std::string name;   // as the player reads it, in the bank's language
    int questions = 0;
  };
  std::vector<Entry> topics;
};

// Topics as a player thinks of them. The bank names each question's topic;
// a table of this file puts each name under a heading, and a topic the
// table does not know goes under "Other", so a reshaped bank needs only a
// table edit.
class Topics {
 public:
  // Settings key of the last choice (one topic a line; empty: everything).
  static constexpr const char* kSettingKey = "Topics";
  static constexpr const char* kOther = "Other";

  // The headings in the table's order, then "Other"; each with the topics
  // `bank` has, most questions first. Headings with no topic are left out.
  static std::vector<TopicGroup> Groups(const std::vector<std::shared_ptr<Question>>& bank);
  // The heading a topic stands under.
  static std::string GroupOf(const std::string& topic);

  static bool Includes(const TopicSet& set, const OptString& topic);
  // The topic a choice names `q` by: the English bank's name, in every
  // language (a choice is kept across a change of language).
  static std::string KeyOf(const Question& q);
  // A topic's name in the player's language, from the shipped bank.
  static std::string Shown(const std::string& topic);
  // The questions of `bank` in `set`, in bank order.
  static std::vector<std::shared_ptr<Question>> Filter(const std::vector<std::shared_ptr<Question>>& bank,
                                                       const TopicSet& set);
  // Sorted, without repeats or empty names.
  static TopicSet Normal(TopicSet set);
  // The topics of `set` that `bank` still has; the others in `dropped`.
  static TopicSet Known(const TopicSet& set, const std::vector<std::shared_ptr<Question>>& bank,
                        std::vector<std::string>* dropped = nullptr);

  static std::string ToSetting(const TopicSet& set);
  static TopicSet FromSetting(const std::string& text);
  // The last choice, without the topics `bank` no longer has (said once in
  // the log); everything when none is left.
  static TopicSet Remembered(const std::vector<std::shared_ptr<Question>>& bank);
  static void Remember(const TopicSet& set);

  // What the player reads: "Everything", one or two names, or "5 topics".
  static std::string Name(const TopicSet& set);
};

}  // namespace game
