/*
 * Turns script text into commands in two steps: ScriptLines cuts the text into lines, and
 * ParseScriptLine reads one line into a ScriptCommand. The lines are views into the caller's text,
 * which must outlive them, while a command owns its strings. No state is kept between lines and
 * nothing is run here. Numbers are checked against the limits in the header before they are stored
 * as frames or narrowed to float.
 */
#include "app/quiz/Script.h"

#include <cmath>
#include <type_traits>

#include "engine/Compat.h"
#include "engine/Time.h"

namespace app {

namespace {

constexpr double kStep = 1.0 / 60.0;

// '\r' counts as blank so that files with CRLF line ends work: ScriptLines cuts at '\n' and leaves
// the '\r' on the line.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// Runs of blanks count as one gap, so "  tap  5 7 " gives tap, 5 and 7. The words are views into
// `line`, which ParseScriptLine relies on to find where the command ends.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i])) ++i;
    size_t b = i;
    while (i < line.size() && !Blank(line[i])) ++i;
    // Blanks at the end of the line leave nothing after them; without this test they would add an
    // empty word.
    if (i > b) out.push_back(line.substr(b, i - b));
  }
  return out;
}

// The whole word must be the number: "1abc", and "2.5" for a count, fail.
template <class T>
bool WholeNumber(std::string_view word, T& out) {
  // A view has no terminating zero, so the end is passed explicitly.
  auto res = engine::NumberFromChars(word.data(), word.data() + word.size(), out);
  if (res.ec != std::errc() || res.ptr != word.data() + word.size()) return false;
  // NaN has to be stopped here: comparisons with it are false, so it would slip through range
  // checks such as `seconds < 0 || seconds > kMaxWaitSeconds`.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

}  // namespace

// Empty lines are kept, so an index plus one is the line's number in the file. A final newline
// adds no extra line: "a\nb\n" gives two.
std::vector<std::string_view> ScriptLines(std::string_view text) {
  // Editors on some systems put a byte-order mark first.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    // Without a newline eol is npos, and substr then takes all that remains.
    lines.push_back(text.substr(0, eol));
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
  }
  return lines;
}

bool ParseScriptLine(std::string_view line, std::optional<ScriptCommand>& out, std::string& error) {
  using Kind = ScriptCommand::Kind;
  // Cleared first, so true with an empty `out` means a blank or comment line, and a failure never
  // leaves an old command behind.
  out.reset();
  std::vector<std::string_view> words = Words(line);
  // Words never yields an empty word, so its first character exists. A '#' further along the line
  // is ordinary text.
  if (words.empty() || words[0][0] == '#') return true;
  // Points into `line`, so the difference of the data pointers is the command's offset. In "
  // click A/My Panel" that is 2, plus 5 for the word, and `rest` becomes "A/My Panel" with its
  // inner space kept.
  const std::string_view cmd = words[0];
  const size_t args = words.size() - 1;
  // Everything after the command, for the commands that take a name.
  const std::string rest(Trimmed(line.substr(static_cast<size_t>(cmd.data() - line.data()) + cmd.size())));
  auto fail = [&](std::string why) {
    error = std::move(why);
    return false;
  };
  ScriptCommand c;
  if (cmd == "wait") {
    double seconds;
    // The count is tested first, as words[1] exists only when there is an argument.
    if (args != 1 || !WholeNumber(words[1], seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
      return fail("wait takes seconds, from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)));
    c.kind = Kind::Wait;
    // Rounds to the nearest frame: 0.51 s is 30.6 frames and becomes 31. The longest wait, 3600 s,
    // gives 216000, the same as kMaxScriptFrames.
    c.frames = static_cast<int>(seconds / kStep + 0.5);
  } else if (cmd == "frames") {
    if (args != 1 || !WholeNumber(words[1], c.frames) || c.frames < 0 || c.frames > kMaxScriptFrames)
      return fail("frames takes a whole count, from 0 to " + std::to_string(kMaxScriptFrames));
    c.kind = Kind::Frames;
  } else if (cmd == "click") {
    if (rest.empty()) return fail("click takes an object path");
    c.kind = Kind::Click;
    c.text = rest;
  } else if (cmd == "date") {
    // Parsed only to check it; the command carries the day as text.
    if (args != 1 || !engine::LocalDate::Parse(rest)) return fail("date takes a day as YYYY-MM-DD");
    c.kind = Kind::Date;
    c.text = rest;
  } else if (cmd == "print") {
    if (rest.empty()) return fail("print takes an object path");
    c.kind = Kind::Print;
    c.text = rest;
  } else if (cmd == "tap") {
    double x, y;
    if (args != 2 || !WholeNumber(words[1], x) || !WholeNumber(words[2], y) || std::fabs(x) > kMaxTapCoordinate ||
        std::fabs(y) > kMaxTapCoordinate)
      return fail("tap takes X Y");
    c.kind = Kind::Tap;
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y);
  } else if (cmd == "answer") {
    if (args != 1 || (rest != "correct" && rest != "wrong")) return fail("answer takes correct or wrong");
    c.kind = Kind::Answer;
    c.text = rest;
  } else if (cmd == "key") {
    // The name itself is not checked here, so an unknown key still parses.
    if (args != 1) return fail("key takes a key name");
    c.kind = Kind::Key;
    c.text = rest;
  } else if (cmd == "net") {
    if (args != 1 || (rest != "on" && rest != "off")) return fail("net takes on or off");
    c.kind = Kind::Net;
    c.text = rest;
  } else if (cmd == "screenshot") {
    if (rest.empty()) return fail("screenshot takes a file");
    c.kind = Kind::Screenshot;
    c.text = rest;
  } else if (cmd == "texts") {
    if (rest.empty()) return fail("texts takes a file");
    c.kind = Kind::Texts;
    c.text = rest;
  } else if (cmd == "wheel") {
    double v;
    if (args != 1 || !WholeNumber(words[1], v) || std::fabs(v) > kMaxTapCoordinate)
      return fail("wheel takes a value (0.1 a notch, up positive)");
    c.kind = Kind::Wheel;
    c.x = static_cast<float>(v);
  } else if (cmd == "drag") {
    double v[4];
    if (args != 4) return fail("drag takes X1 Y1 X2 Y2");
    for (int i = 0; i < 4; ++i)
      if (!WholeNumber(words[1 + i], v[i]) || std::fabs(v[i]) > kMaxTapCoordinate)
        return fail("drag takes X1 Y1 X2 Y2");
    c.kind = Kind::Drag;
    c.x = static_cast<float>(v[0]);
    c.y = static_cast<float>(v[1]);
    c.x2 = static_cast<float>(v[2]);
    c.y2 = static_cast<float>(v[3]);
  } else if (cmd == "waitfor" || cmd == "waitlog") {
    // One branch for both, as they differ only in kind and in the wording of the error.
    if (rest.empty()) return fail(std::string(cmd) + " takes " + (cmd == "waitlog" ? "a text" : "an object path"));
    c.kind = cmd == "waitlog" ? Kind::WaitLog : Kind::WaitFor;
    c.text = rest;
  } else if (cmd == "realtime") {
    if (args != 1 || (rest != "on" && rest != "off")) return fail("realtime takes on or off");
    c.kind = Kind::Realtime;
    c.text = rest;
  } else if (cmd == "play") {
    if (args != 0) return fail("play takes nothing");
    c.kind = Kind::Play;
  } else if (cmd == "quit") {
    if (args != 0) return fail("quit takes nothing");
    c.kind = Kind::Quit;
  } else {
    return fail("unknown command '" + std::string(cmd) + "'");
  }
  // The only place `out` is filled, after every check has passed.
  out = std::move(c);
  return true;
}

}  // namespace app
