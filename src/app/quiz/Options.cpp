#include "app/quiz/Options.h"

#include <charconv>
#include <cstring>

namespace app {

namespace {
template <class T>
bool ParseNumber(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto res = std::from_chars(text, end, out);
  return res.ec == std::errc() && res.ptr == end;
}
}  // namespace

const char* UsageText() {
  return "usage: quiz [--data-dir DIR] [--assets DIR] [--seed N] [--offline] [--headless] [--frames N]\n"
         "            [--script FILE] [--log FILE] [--screenshot FILE] [--autoplay N] [--fullscreen]\n"
         "            [--size WxH]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--assets") {
      const char* v = value("--assets");
      if (!v) return std::nullopt;
      o.assetsDir = v;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      uint64_t s;
      if (!v || !ParseNumber(v, s)) {
        if (error.empty()) error = "--seed takes a whole number";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v || !ParseNumber(v, o.frames) || o.frames < 0) {
        if (error.empty()) error = "--frames takes a whole number";
        return std::nullopt;
      }
    } else if (a == "--autoplay") {
      const char* v = value("--autoplay");
      if (!v || !ParseNumber(v, o.autoplay) || o.autoplay < 0) {
        if (error.empty()) error = "--autoplay takes a whole number";
        return std::nullopt;
      }
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      std::string s = v;
      size_t x = s.find('x');
      if (x == std::string::npos || !ParseNumber(s.substr(0, x).c_str(), o.width) ||
          !ParseNumber(s.substr(x + 1).c_str(), o.height) || o.width < 100 || o.height < 100) {
        error = "--size takes WIDTHxHEIGHT, at least 100x100";
        return std::nullopt;
      }
    } else if (a == "--script") {
      const char* v = value("--script");
      if (!v) return std::nullopt;
      o.scriptFile = v;
    } else if (a == "--log") {
      const char* v = value("--log");
      if (!v) return std::nullopt;
      o.logFile = v;
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return std::nullopt;
      o.screenshotFile = v;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      error = "";
      return std::nullopt;
    } else {
      error = "unknown flag: " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
