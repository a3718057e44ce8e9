/*
 * Turns question banks and session lists into JSON text and back. A bank is read by ReadBank,
 * which feeds the parser's events to BankReader, a state machine that checks each value as it
 * arrives. The short session list goes through a JSON tree instead, and ReadSession throws
 * ReadError for ParseSessionList to catch. Both readers check the text first and fill the caller's
 * output only once the whole text has passed. Writing builds an ordered tree, so members come out
 * in the order they are assigned, and ends in Dump.
 */
#include "game/state/BankJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/JsonUtil.h"

namespace game {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string ParseMessage(const std::exception& e) {
  std::string_view m = e.what();
  // Text that lacks the prefix or its closing bracket is kept whole.
  if (m.starts_with("[json.exception.")) {
    if (auto end = m.find("] "); end != std::string_view::npos) m.remove_prefix(end + 2);
  }
  return std::string(m);
}

// What every reader checks before the JSON itself.
bool CheckText(const std::string& text, std::string& error) {
  if (!engine::IsValidUtf8(text)) {
    error = "the text is not valid UTF-8";
    return false;
  }
  // These four are all the whitespace JSON allows, so a blank file gets this message instead of a
  // syntax error.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    error = "the text is empty";
    return false;
  }
  return true;
}

// For example "questions[2].id: expected an integer or null, found string".
std::string Expected(const std::string& path, const char* expected, const char* found) {
  return path + ": expected " + expected + ", found " + found;
}

// Reads a bank straight from the parser's events: a bank of 100,000
// questions never exists as a JSON tree. Null sets a member back to its
// empty value; an unknown member is skipped whatever it holds.
class BankReader : public nlohmann::json_sax<Json> {
 public:
  // With keepQuestions false the same states and type checks run, but no question is stored and
  // bank.questions stays unset.
  explicit BankReader(bool keepQuestions) : m_keep(keepQuestions) {}

  GameDataContainer bank;
  std::string error;

  // Each handler returns true to go on; false stops the parser, with `error` already set.
  bool null() override { return Scalar("null"); }
  bool boolean(bool) override { return Scalar("boolean"); }
  // The parser sends negative integers here and the others to number_unsigned. -2147483648 still
  // fits, -2147483649 does not.
  bool number_integer(number_integer_t v) override {
    return Integer(v, v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max());
  }
  bool number_unsigned(number_unsigned_t v) override {
    bool fits = v <= static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max());
    // A value that does not fit is passed as 0, since the cast could change it; Integer reads v
    // only when fits is true.
    return Integer(fits ? static_cast<int64_t>(v) : 0, fits);
  }
  // A fraction or exponent makes a number a float, so 1.0 is refused as a version. Integers too
  // long for 64 bits arrive here too and are reported as the wrong type, not as out of range.
  bool number_float(number_float_t, const string_t&) override { return Scalar("number"); }
  bool binary(binary_t&) override { return Scalar("binary"); }

  bool string(string_t& s) override {
    if (m_skip) return SkipScalar();
    // The comparison relies on the order of Field: Other and Id come before Topic, the rest hold
    // text. A string given for "id" falls through to Scalar and fails.
    if (m_state == State::QuestionValue && m_field >= Field::Topic) {
      if (m_keep) Text(m_current) = std::move(s);
      m_state = State::QuestionKey;
      return true;
    }
    return Scalar("string");
  }

  bool start_object(std::size_t) override {
    if (m_skip) return Open();
    if (m_state == State::Root) {
      m_state = State::RootKey;
      return true;
    }
    if (m_state == State::Element) {
      // Starting from a fresh record keeps members of the previous question from leaking into one
      // that omits them.
      m_current = GameData();
      m_state = State::QuestionKey;
      return true;
    }
    return Fail("object");
  }

  bool start_array(std::size_t) override {
    if (m_skip) return Open();
    if (m_state == State::RootValue && m_rootMember == RootMember::Questions) {
      // An empty array gives a list that is present but empty, unlike null, which leaves no list.
      if (m_keep) bank.questions.emplace();
      m_count = 0;
      m_state = State::Element;
      return true;
    }
    return Fail("array");
  }

  bool key(string_t& k) override {
    // Keys inside a skipped container must not touch the state, which still describes the unknown
    // member around them.
    if (m_skipDepth > 0) return true;
    if (m_state == State::RootKey) {
      m_rootMember = k == "version"     ? RootMember::Version
                     : k == "questions" ? RootMember::Questions
                                        : RootMember::Other;
      // Set here, before the value arrives, and cleared by EndValue once that value is complete.
      m_skip = m_rootMember == RootMember::Other;
      m_state = State::RootValue;
    } else {
      m_field = FieldOf(k);
      m_skip = m_field == Field::Other;
      m_state = State::QuestionValue;
    }
    return true;
  }

  bool end_object() override {
    if (m_skipDepth > 0) return Close();
    if (m_state == State::QuestionKey) {
      // After a null element no more questions are stored, though they are still checked and
      // counted. For [q0, null, q2] the list holds q0, firstAbsentQuestion is 1 and m_count ends
      // at 3.
      if (m_keep && !bank.firstAbsentQuestion) bank.questions->push_back(std::move(m_current));
      ++m_count;
      m_state = State::Element;
    } else {
      m_state = State::Done;
    }
    return true;
  }

  bool end_array() override {
    if (m_skipDepth > 0) return Close();
    // Only the questions array gets here: arrays in unknown members are closed above, and
    // start_array refuses the rest.
    m_state = State::RootKey;
    return true;
  }

  // Syntax errors come through here rather than as exceptions; ReadBank picks up the message.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    error = ParseMessage(ex);
    return false;
  }

 private:
  // The Key states wait for a member name or the closing brace, the Value states for that member's
  // value. Element waits for a question, a null or the end of the array. Each accepted value must
  // move the state back to its Key state, or the next key would be misread.
  enum class State { Root, RootKey, RootValue, Element, QuestionKey, QuestionValue, Done };
  enum class RootMember { Version, Questions, Other };
  // Text fields come after Topic, in this order.
  enum class Field { Other, Id, Topic, Image, Question, OptionCorrect, Option2, Option3, Option4 };

  // Names must match exactly, case included; anything else becomes Other and its value is skipped.
  static Field FieldOf(std::string_view k) {
    if (k == "id") return Field::Id;
    if (k == "topic") return Field::Topic;
    if (k == "image") return Field::Image;
    if (k == "question") return Field::Question;
    if (k == "option_correct") return Field::OptionCorrect;
    if (k == "option2") return Field::Option2;
    if (k == "option3") return Field::Option3;
    if (k == "option4") return Field::Option4;
    return Field::Other;
  }
  static const char* FieldName(Field f) {
    switch (f) {
      case Field::Id: return "id";
      case Field::Topic: return "topic";
      case Field::Image: return "image";
      case Field::Question: return "question";
      case Field::OptionCorrect: return "option_correct";
      case Field::Option2: return "option2";
      case Field::Option3: return "option3";
      case Field::Option4: return "option4";
      case Field::Other: break;
    }
    return "";
  }
  // Call only while m_field is a text field: the default branch is meant for Topic, and Id would
  // land there too.
  OptString& Text(GameData& q) {
    switch (m_field) {
      case Field::Image: return q.image;
      case Field::Question: return q.question;
      case Field::OptionCorrect: return q.option_correct;
      case Field::Option2: return q.option2;
      case Field::Option3: return q.option3;
      case Field::Option4: return q.option4;
      default: return q.topic;
    }
  }

  // Unknown members: a scalar ends the skip at once, a container when it closes.
  bool SkipScalar() {
    if (m_skipDepth == 0) EndValue();
    return true;
  }
  // For {"a": [1, 2]} under an unknown member the depth goes 1, 2, 1, 0; the scalars inside leave
  // it alone, and only the last Close ends the skip.
  bool Open() {
    ++m_skipDepth;
    return true;
  }
  bool Close() {
    if (--m_skipDepth == 0) EndValue();
    return true;
  }
  void EndValue() {
    m_skip = false;
    // Skipping never changes m_state, so it still tells whether the unknown member belongs to the
    // root or to a question.
    m_state = m_state == State::RootValue ? State::RootKey : State::QuestionKey;
  }

  // Takes every scalar that is neither an integer nor an accepted text. Of these only null is
  // valid, and only where a member or an element is expected.
  bool Scalar(const char* type) {
    if (m_skip) return SkipScalar();
    bool isNull = std::string_view(type) == "null";
    if (isNull && m_state == State::RootValue) {
      if (m_rootMember == RootMember::Version) {
        // A null after an earlier version number undoes it, flag included.
        bank.version = 0;
        bank.versionGiven = false;
      } else if (m_keep)
        bank.questions.reset();
      m_state = State::RootKey;
      return true;
    }
    if (isNull && m_state == State::Element) {
      // Only the first null's index is kept; the count still rises so that later error paths stay
      // right.
      if (m_keep && !bank.firstAbsentQuestion) bank.firstAbsentQuestion = m_count;
      ++m_count;
      return true;
    }
    if (isNull && m_state == State::QuestionValue) {
      if (m_field == Field::Id)
        m_current.id = 0;
      else
        Text(m_current).reset();
      m_state = State::QuestionKey;
      return true;
    }
    return Fail(type);
  }

  bool Integer(int64_t v, bool fits) {
    if (m_skip) return SkipScalar();
    bool version = m_state == State::RootValue && m_rootMember == RootMember::Version;
    bool id = m_state == State::QuestionValue && m_field == Field::Id;
    // Position is checked before range, so a huge number in a text field is reported as the wrong
    // type.
    if (!version && !id) return Fail("number");
    if (!fits) {
      error = Path() + ": number out of the 32-bit range";
      return false;
    }
    if (version) {
      bank.version = static_cast<int32_t>(v);
      bank.versionGiven = true;
      m_state = State::RootKey;
    } else {
      m_current.id = static_cast<int32_t>(v);
      m_state = State::QuestionKey;
    }
    return true;
  }

  // m_count rises only when an element ends, so while one is being read it is that element's
  // index, as in "questions[3].option2".
  std::string Path() const {
    switch (m_state) {
      case State::RootValue: return m_rootMember == RootMember::Version ? "version" : "questions";
      case State::Element: return "questions[" + std::to_string(m_count) + "]";
      case State::QuestionValue: return "questions[" + std::to_string(m_count) + "]." + FieldName(m_field);
      default: return "";
    }
  }

  // A value of the wrong kind where the state expected another.
  bool Fail(const char* found) {
    switch (m_state) {
      case State::Root: error = std::string("the bank must be a JSON object, found ") + found; break;
      case State::RootValue:
        error =
            Expected(Path(), m_rootMember == RootMember::Version ? "an integer or null" : "an array or null", found);
        break;
      case State::Element: error = Expected(Path(), "a question object", found); break;
      case State::QuestionValue:
        error = Expected(Path(), m_field == Field::Id ? "an integer or null" : "a string or null", found);
        break;
      default: error = std::string("unexpected ") + found; break;
    }
    return false;
  }

  bool m_keep;
  State m_state = State::Root;
  RootMember m_rootMember = RootMember::Other;
  Field m_field = Field::Other;
  // True from an unknown key until its value ends; m_skipDepth counts the containers open inside
  // that value.
  bool m_skip = false;
  int m_skipDepth = 0;
  size_t m_count = 0;
  GameData m_current;
};

bool ReadBank(const std::string& text, bool keepQuestions, GameDataContainer& out, std::string& error) {
  if (!CheckText(text, error)) return false;
  BankReader reader(keepQuestions);
  bool ok = false;
  try {
    // The parse is strict: anything but whitespace after the closing brace is an error too.
    ok = Json::sax_parse(text, &reader);
  } catch (const Json::exception& e) {
    reader.error = ParseMessage(e);
  }
  if (!ok) {
    error = reader.error.empty() ? "the text is not a bank" : reader.error;
    return false;
  }
  // Reached only on success, so a half-read bank never gets to the caller.
  out = std::move(reader.bank);
  return true;
}

// The session file is tiny: a JSON tree is simplest.
struct ReadError {
  std::string message;
};

Session ReadSession(const Json& value, size_t index) {
  std::string where = "[" + std::to_string(index) + "]";
  if (!value.is_object()) throw ReadError{Expected(where, "a session object", value.type_name())};
  Session s;
  for (auto& [key, member] : value.items()) {
    // Tested before the types, so null is accepted for any member and leaves its optional empty.
    if (member.is_null()) continue;
    std::string path = where + "." + key;
    if (key == "session") {
      if (!member.is_string()) throw ReadError{Expected(path, "a string or null", member.type_name())};
      s.session = member.get<std::string>();
    } else if (key == "volumen") {
      // Integers count as well: 1 and 0.5 both pass, while 1e39 is a valid double but too large
      // for a float and fails below.
      if (!member.is_number()) throw ReadError{Expected(path, "a number or null", member.type_name())};
      double v = member.get<double>();
      // Outside the float range the conversion is undefined.
      if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw ReadError{path + ": number out of range"};
      s.volumen = static_cast<float>(v);
    } else if (key == "mute") {
      if (!member.is_boolean()) throw ReadError{Expected(path, "true, false or null", member.type_name())};
      s.mute = member.get<bool>();
    }
  }
  return s;
}

// Absent becomes null while an empty text stays "", so the two remain distinct when read back.
OrderedJson TextValue(const OptString& s) { return s ? OrderedJson(*s) : OrderedJson(nullptr); }

OrderedJson QuestionValue(const GameData& q) {
  OrderedJson o = OrderedJson::object();
  o["id"] = q.id;
  o["topic"] = TextValue(q.topic);
  o["image"] = TextValue(q.image);
  o["question"] = TextValue(q.question);
  o["option_correct"] = TextValue(q.option_correct);
  o["option2"] = TextValue(q.option2);
  o["option3"] = TextValue(q.option3);
  o["option4"] = TextValue(q.option4);
  return o;
}

// A null pointer writes "questions": null, an empty vector writes [].
OrderedJson BankValue(int32_t version, const std::vector<GameData>* questions) {
  OrderedJson root = OrderedJson::object();
  root["version"] = version;
  if (questions) {
    OrderedJson list = OrderedJson::array();
    // The JSON type has no reserve of its own, so the room is made in the array beneath it.
    list.get_ref<OrderedJson::array_t&>().reserve(questions->size());
    for (const GameData& q : *questions) list.push_back(QuestionValue(q));
    root["questions"] = std::move(list);
  } else {
    root["questions"] = nullptr;
  }
  return root;
}

OrderedJson SessionListValue(const std::vector<Session>& list) {
  OrderedJson arr = OrderedJson::array();
  for (const Session& s : list) {
    OrderedJson o = OrderedJson::object();
    o["session"] = TextValue(s.session);
    o["volumen"] = s.volumen ? OrderedJson(engine::FloatForJson(*s.volumen)) : OrderedJson(nullptr);
    o["mute"] = s.mute ? OrderedJson(*s.mute) : OrderedJson(nullptr);
    arr.push_back(std::move(o));
  }
  return arr;
}

// Texts are checked as UTF-8 on the way in; replacing keeps a stray bad
// byte from ever throwing on the way out.
std::string Dump(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace

bool BankJson::ParseBank(const std::string& text, GameDataContainer& out, std::string& error) {
  return ReadBank(text, true, out, error);
}

// On failure `version` is left alone. A null version succeeds with 0, so the result does not tell
// the two apart.
bool BankJson::ParseBankVersion(const std::string& text, int32_t& version, std::string& error) {
  GameDataContainer bank;
  if (!ReadBank(text, false, bank, error)) return false;
  version = bank.version;
  return true;
}

bool BankJson::ParseSessionList(const std::string& text, std::vector<Session>& out, std::string& error) {
  if (!CheckText(text, error)) return false;
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    error = ParseMessage(e);
    return false;
  }
  if (!root.is_array()) {
    error = std::string("the session file must be a JSON array, found ") + root.type_name();
    return false;
  }
  try {
    std::vector<Session> list;
    // The size is read before the element is added, so it equals the element's index in the error
    // path.
    for (const Json& element : root) list.push_back(ReadSession(element, list.size()));
    out = std::move(list);
    return true;
  } catch (const ReadError& e) {
    error = e.message;
    return false;
  }
}

std::string BankJson::BankText(int32_t version, const std::vector<GameData>& questions) {
  return Dump(BankValue(version, &questions), 2) + "\n";
}

std::string BankJson::BankText(const GameDataContainer& bank) {
  // The version is written as a number even when versionGiven is false.
  return Dump(BankValue(bank.version, bank.questions ? &*bank.questions : nullptr), 2) + "\n";
}

std::string BankJson::SessionListText(const std::vector<Session>& list) {
  return Dump(SessionListValue(list), 2) + "\n";
}

std::string BankJson::SessionListLine(const std::vector<Session>& list) { return Dump(SessionListValue(list), -1); }

}  // namespace game
