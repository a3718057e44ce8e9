#pragma once
// The commands of `quiz --script FILE`, one a line; '#' starts a comment line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Click,
    Print,
    Date,
    Tap,
    Answer,
    Key,
    Net,
    Screenshot,
    Wheel,
    Drag,
    WaitFor,
    WaitLog,
    Realtime,
    Texts,
    Play,
    Quit
  };
  Kind kind = Kind::Quit;
  int frames = 0;        // wait (in frames of 1/60 s) and frames
  float x = 0, y = 0;    // tap, drag from; x: wheel
  float x2 = 0, y2 = 0;  // drag to
  std::string text;      // click and print path, answer, key, net, screenshot or texts file, realtime
};

// Scripts are a few hundred lines; an hour of waiting is already a lot.
constexpr uint64_t kMaxScriptBytes = 1 << 20;
constexpr double kMaxWaitSeconds = 3600;
constexpr int kMaxScriptFrames = 3600 * 60;
constexpr double kMaxTapCoordinate = 100000;

// One line: nullopt for a blank or comment line. Every number must be the
// whole word and in range; false with `error` set otherwise.
bool ParseScriptLine(std::string_view line, std::optional<ScriptCommand>& out, std::string& error);

// The lines of a script text, a leading byte-order mark dropped.
std::vector<std::string_view> ScriptLines(std::string_view text);

}  // namespace app
