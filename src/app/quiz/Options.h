#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Time.h"

namespace app {

struct Options {
  std::string dataDir;    // empty: the per-user folder
  std::string assetsDir;  // empty: found beside the program
  std::optional<uint64_t> seed;
  bool offline = false;
  bool headless = false;
  int frames = -1;  // -1: run until quit
  std::string scriptFile;
  std::string logFile;
  std::string screenshotFile;  // save the first frame and exit
  int autoplay = 0;            // questions a seeded bot answers
  bool fullscreen = false;
  int width = 540;
  int height = 960;
  bool sizeGiven = false;  // --size: else the window is sized from the display, or as the player left it
  std::string ads;         // test-ad network settings over the scene's, "fill=0.8,latency=1.5"
  bool verbose = false;    // information lines on the terminal too
  bool help = false;
  bool version = false;
  std::string houseAdsUrl;                // a folder with banner1.png, banner2.png, promo-ES.mp4
  std::string language;                   // for this run, over the stored and the system's
  std::string catalogue;                  // a compiled catalogue (.mo) of one's own, for this run
  std::string exportHistory;              // write the answer history as CSV to this file, then exit
  std::optional<engine::LocalDate> date;  // today, for this run (the daily ten; tests)
};

// Parses the command line; on a bad flag fills `error` and returns nothing.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// One line a flag and a line a script command.
const char* HelpText();
// The one-line reminder printed after a bad flag.
const char* UsageText();

}  // namespace app
