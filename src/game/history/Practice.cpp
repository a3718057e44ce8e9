#include "game/history/Practice.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/Random.h"
#include "game/state/ShippedBank.h"
#include "game/state/Topics.h"

namespace game {

namespace {

std::string TextOf(const OptString& s) { return s.value_or(""); }
std::string AnswerOf(const Question& q) { return q.options.empty() ? "" : TextOf(q.options[0].text); }

// The bank by id, and its questions by right answer.
struct BankIndex {
  std::unordered_map<int32_t, std::shared_ptr<Question>> byId;
  std::multimap<std::string, std::shared_ptr<Question>> byAnswer;
  explicit BankIndex(const Bank& bank) {
    for (const auto& q : bank) {
      if (!q) continue;
      byId.emplace(q->id, q);
      byAnswer.emplace(AnswerOf(*q), q);
    }
  }
  std::optional<int32_t> Partner(int32_t question, const std::string& pressed) const {
    auto self = byId.find(question);
    if (self == byId.end() || pressed.empty()) return std::nullopt;
    const Question& q = *self->second;
    std::optional<int32_t> sameTopic;
    // A press kept in another language than the bank's now.
    auto [from, to] = byAnswer.equal_range(ShippedBank::OptionInLanguage(question, pressed));
    for (auto it = from; it != to; ++it) {
      const Question& p = *it->second;
      if (p.id == q.id) continue;
      if (p.question == q.question) return p.id;
      if (!sameTopic && p.topic == q.topic) sameTopic = p.id;
    }
    return sameTopic;
  }
};

void Shuffle(Bank& v) {
  for (size_t i = v.size(); i > 1; --i)
    std::swap(v[i - 1], v[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
}

}  // namespace

std::optional<int32_t> Practice::Partner(const Bank& bank, int32_t question, const std::string& pressed) {
  return BankIndex(bank).Partner(question, pressed);
}

std::vector<Schedule::Entry> Practice::Entries(engine::DbConnection* db, const Bank& bank) {
  const BankIndex index(bank);
  std::vector<Schedule::Event> events;
  for (const FirstTry& t : HistoryQueries::FirstTries(db)) events.push_back({t.question, t.at, t.right});
  // Picking Romania for Chad says Romania is not known either: its
  // question comes back with Chad's. A box only remembers its last miss,
  // so each pair's last time is all it takes.
  for (const Confusion& c : HistoryQueries::AllConfusions(db))
    if (auto partner = index.Partner(c.question, c.pressed)) events.push_back({*partner, c.last, false});
  return Schedule::Build(std::move(events));
}

PracticePlan Practice::Plan(engine::DbConnection* db, const Bank& bank, int64_t now) {
  PracticePlan plan;
  const BankIndex index(bank);
  const std::vector<Schedule::Entry> entries = Entries(db, bank);
  for (const Schedule::Entry& e : Schedule::Due(entries, now)) {
    auto q = index.byId.find(e.question);
    if (q == index.byId.end()) {
      ++plan.leftOut;
      continue;
    }
    ++plan.due;
    if (static_cast<int>(plan.questions.size()) < kRoundSize) plan.questions.push_back(q->second);
  }
  // Most urgent chosen; played in a mixed order, so a question and the
  // one it was taken for do not come one after the other.
  Shuffle(plan.questions);
  if (!plan.questions.empty()) return plan;

  std::vector<Schedule::Entry> inBank;
  for (const Schedule::Entry& e : entries)
    if (index.byId.count(e.question)) inBank.push_back(e);
  plan.nextDue = Schedule::NextDue(inBank, now);
  std::set<std::string> topics;
  for (const auto& q : bank)
    if (q) topics.insert(Topics::KeyOf(*q));
  for (const TopicAccuracy& t : HistoryQueries::Topics(db))
    if (t.played > 0 && topics.count(t.topic)) plan.weakTopics.push_back(t);
  std::stable_sort(plan.weakTopics.begin(), plan.weakTopics.end(), [](const TopicAccuracy& a, const TopicAccuracy& b) {
    if (a.share() != b.share()) return a.share() < b.share();
    return a.played > b.played;
  });
  if (plan.weakTopics.size() > static_cast<size_t>(kWeakTopics)) plan.weakTopics.resize(kWeakTopics);
  return plan;
}

Bank Practice::TopicRound(engine::DbConnection* db, const Bank& bank, const std::string& topic) {
  std::map<int32_t, bool> lastRight;  // by question: its last first try
  for (const FirstTry& t : HistoryQueries::FirstTries(db)) lastRight[t.question] = t.right;
  Bank missed, fresh, rest;
  for (const auto& q : bank) {
    if (!q || Topics::KeyOf(*q) != topic) continue;
    auto it = lastRight.find(q->id);
    (it == lastRight.end() ? fresh : it->second ? rest : missed).push_back(q);
  }
  Bank round;
  for (Bank* group : {&missed, &fresh, &rest}) {
    Shuffle(*group);
    for (const auto& q : *group)
      if (static_cast<int>(round.size()) < kRoundSize) round.push_back(q);
  }
  Shuffle(round);
  return round;
}

}  // namespace game
