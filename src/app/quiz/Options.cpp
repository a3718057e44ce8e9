/*
 * Reads the command line in one left-to-right pass into an Options value, and holds the usage and
 * help texts. A flag that takes a value also consumes the argument after it. The first bad flag
 * ends the pass: nothing is returned and `error` holds the message. Nothing is acted on here; main
 * reads the fields afterwards and decides what to run. A value flag given twice keeps its last
 * value.
 */
#include "app/quiz/Options.h"

#include <cstring>

#include "engine/Compat.h"
#include "sdk/ads/TestAdConfig.h"

namespace app {

namespace {
// The number must take up the whole text: "12" passes, "12x" fails.
template <class T>
bool ParseNumber(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto res = engine::NumberFromChars(text, end, out);
  // Both tests are needed: a parse that stops at the x of "12x" has still found a number, and only
  // the end pointer shows what is left over.
  return res.ec == std::errc() && res.ptr == end;
}
}  // namespace

// Ends with its own newline, as main prints it right after the error line and adds none.
const char* UsageText() { return "usage: quiz [FLAGS]  (quiz --help lists them)\n"; }

// One literal with static lifetime, so the caller frees nothing. The list is kept by hand: a flag
// added to ParseOptions or a command added to ParseScriptLine needs its line here too.
const char* HelpText() {
  return "usage: quiz [FLAGS]\n"
         "A picture quiz: name the picture, keep your lives.\n"
         "\n"
         "Flags:\n"
         "  --help             show this text and exit\n"
         "  --version          show the game's version and the question bank's version, then exit\n"
         "  --data-dir DIR     keep the saved game and settings in DIR (default ~/.local/share/picture-quiz)\n"
         "  --assets DIR       load the game's pictures, sounds and questions from DIR\n"
         "  --size WxH         open the window at W x H pixels (default: as you left it, or sized to fit\n"
         "                     the screen, 540x960 at most)\n"
         "  --fullscreen       start in full screen (F11 switches)\n"
         "  --headless         run without a window, drawing offscreen (no display needed)\n"
         "  --offline          act as if there were no network\n"
         "  --ads SETTINGS     how the test-ad network behaves, e.g. fill=0.8,latency=1.5: fill, error and\n"
         "                     openfail are chances 0-1, latency, init, close and reward seconds; banner.,\n"
         "                     interstitial. or rewarded. before a key sets it for one kind only\n"
         "  --seed N           fix every random draw, for a repeatable game\n"
         "  --frames N         run N frames of 1/60 s, then quit\n"
         "  --script FILE      drive the game with the commands in FILE (below)\n"
         "  --autoplay N       let a bot answer N questions, then quit\n"
         "  --screenshot FILE  save the first frame (or the bot's last) as PNG, then quit\n"
         "  --log FILE         write every log line to FILE\n"
         "  --verbose          show information lines on the terminal, not only warnings and errors\n"
         "  --house-ads URL    fetch the house banners and promo video from the folder at URL\n"
         "                     (banner1.png, banner2.png, promo-ES.mp4 under it)\n"
         "  --language CODE    speak CODE (en, es, fr) this time, whatever the system's or the stored choice\n"
         "  --catalogue FILE   show the texts of the compiled catalogue FILE (a translator's .mo)\n"
         "  --export-history FILE\n"
         "                     write every answer kept in the data folder's history to FILE as CSV (for a\n"
         "                     spreadsheet), then exit\n"
         "  --date YYYY-MM-DD  play as if today were that day (the daily ten; the script's date moves it)\n"
         "\n"
         "Script commands, one a line (# starts a comment):\n"
         "  wait S             run S seconds of frames\n"
         "  frames N           run N frames\n"
         "  click PATH         press the object at PATH, e.g. Canvas/StartPanel/Play\n"
         "  print PATH         log the text of the object at PATH (or of its label)\n"
         "  date YYYY-MM-DD    today becomes that day (noon of it)\n"
         "  tap X Y            press the canvas point X Y (1080 x 1920, y up)\n"
         "  key K              press a key by name: 1-4, a-d, return, space, escape, tab, shift+tab, up, ...\n"
         "                     (f11 switches the window to full screen and back)\n"
         "  answer correct     press the right option (answer wrong: a wrong one still live)\n"
         "  net on|off         report the network up or down (with --headless)\n"
         "  screenshot FILE    save the next frame as PNG\n"
         "  texts FILE         add the texts on screen to FILE: object path, tab, catalogue or verbatim,\n"
         "                     tab, the text (line breaks as \\n)\n"
         "  wheel V            turn the mouse wheel by V for one frame (0.1 a notch, up positive)\n"
         "  drag X1 Y1 X2 Y2   hold the mouse down at X1 Y1 and move it to X2 Y2 over ten frames\n"
         "  waitfor PATH       run frames until the object at PATH shows (at most 20 s of wall clock)\n"
         "  waitlog TEXT       run frames until a log line holds TEXT (at most 20 s of wall clock)\n"
         "  realtime on|off    pace the frames to the wall clock (for sound and video checks)\n"
         "  play               hand the game to the player until the window closes\n"
         "  quit               end the run\n";
}

// `error` must come in empty: it is not cleared here, and the number flags test it to choose their
// message.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures `i` by reference, so taking a value also moves the loop past it. With "--seed 7
    // --offline", `i` goes from 1 to 2 here and the loop's own step then lands on --offline. The
    // next argument is taken as it stands, even if it begins with dashes, so "-5" reaches the
    // range check of its flag.
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        // Set here, so a caller that gets nullptr only has to return.
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--export-history") {
      const char* v = value("--export-history");
      if (!v) return std::nullopt;
      o.exportHistory = v;
    } else if (a == "--language") {
      const char* v = value("--language");
      if (!v) return std::nullopt;
      // Any text is accepted at this point. main uses it only when no --catalogue was given.
      o.language = v;
    } else if (a == "--date") {
      const char* v = value("--date");
      if (!v) return std::nullopt;
      // An empty result means the text was no valid day. main later fixes the clock at noon of the
      // day kept here.
      o.date = engine::LocalDate::Parse(v);
      if (!o.date) {
        error = "--date takes a day as YYYY-MM-DD";
        return std::nullopt;
      }
    } else if (a == "--catalogue") {
      const char* v = value("--catalogue");
      if (!v) return std::nullopt;
      o.catalogue = v;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--assets") {
      const char* v = value("--assets");
      if (!v) return std::nullopt;
      o.assetsDir = v;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      // Left unset on purpose of the parse below: it is read only after ParseNumber has succeeded.
      uint64_t s;
      if (!v || !ParseNumber(v, s)) {
        // A missing value has already left "--seed needs a value" in `error`; this message is only
        // for a value that is not a number.
        if (error.empty()) error = "--seed takes a whole number";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      // Parses straight into the field, which is harmless on failure because `o` is then dropped.
      // Refusing negatives keeps -1, the default for running until quit, from being given by hand;
      // 0 is accepted.
      if (!v || !ParseNumber(v, o.frames) || o.frames < 0) {
        if (error.empty()) error = "--frames takes a whole number";
        return std::nullopt;
      }
    } else if (a == "--autoplay") {
      const char* v = value("--autoplay");
      // 0 passes and equals the default, so main still treats the run as one without a bot when it
      // chooses vsync.
      if (!v || !ParseNumber(v, o.autoplay) || o.autoplay < 0) {
        if (error.empty()) error = "--autoplay takes a whole number";
        return std::nullopt;
      }
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      std::string s = v;
      // Splits at the first lower-case x: "800x600" gives x = 3, then "800" and "600". In
      // "800x600x2" the second part is "600x2", which ParseNumber refuses.
      size_t x = s.find('x');
      // The npos test must come first, since the substr calls rely on a real position. The
      // temporary strings behind c_str() live until the whole condition is evaluated, so the
      // pointers stay valid inside ParseNumber.
      if (x == std::string::npos || !ParseNumber(s.substr(0, x).c_str(), o.width) ||
          !ParseNumber(s.substr(x + 1).c_str(), o.height) || o.width < 100 || o.height < 100) {
        error = "--size takes WIDTHxHEIGHT, at least 100x100";
        return std::nullopt;
      }
      // Needed because width and height have defaults: 540 and 960 alone would not tell whether
      // the player asked for them.
      o.sizeGiven = true;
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
    } else if (a == "--ads") {
      const char* v = value("--ads");
      if (!v) return std::nullopt;
      // A throwaway object: applying the settings to it checks them now, so a mistake is reported
      // at the command line. Only the text is kept in the options.
      sdk::ads::TestAdConfig check;
      std::string why;
      if (!check.Apply(v, why)) {
        error = "--ads: " + why;
        return std::nullopt;
      }
      o.ads = v;
    } else if (a == "--house-ads") {
      const char* v = value("--house-ads");
      if (!v) return std::nullopt;
      std::string url = v;
      // rfind with position 0 can match only at the start, which makes this a prefix test. It is
      // case-sensitive.
      if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        error = "--house-ads takes an http:// or https:// address";
        return std::nullopt;
      }
      o.houseAdsUrl = url;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--verbose" || a == "-v") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so an unknown flag later on the line is still reported instead
      // of the help.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      // Flags are compared as whole arguments, so "--seed=7" ends up here, as do a bare word and
      // an empty argument.
      error = "unknown flag: " + a;
      return std::nullopt;
    }
  }
  // Flags are not checked against one another. When several ask to print and exit, main's order
  // decides: help, then version, then the history export.
  return o;
}

}  // namespace app
