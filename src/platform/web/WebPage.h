#pragma once
// What the game needs of the page around it (page/quiz-page.js prepares it
// before the program starts).
// Supports: the log on the browser console (information as debug lines,
// warnings and errors as such); the data folder, an IndexedDB-backed folder
// loaded before the start and copied back after each change; the data
// folder's lock (Web Locks), taken before the start; the browser's
// languages; another advert host for a page served from this machine; what
// the page shows once the game has quit (a tab cannot close itself).
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace platform {

// As the desktop's terminal: warnings and errors, information lines too
// when the page's address asks (?verbose).
class WebConsoleLogSink : public engine::LogSink {
 public:
  explicit WebConsoleLogSink(engine::LogLevel minLevel) : m_minLevel(minLevel) {}
  void Write(engine::LogLevel level, std::string_view text) override;

 private:
  engine::LogLevel m_minLevel;
};

class WebPage {
 public:
  // Where the page mounted the player's folder.
  static constexpr const char* kDataDir = "/data";
  static constexpr const char* kAssetsDir = "/assets";

  // Copies the data folder to the browser's storage: at once when no copy
  // is under way, else once more after it. Coalesces: call it freely.
  static void SyncData();
  // "held": ours; "another": another tab of this game holds it;
  // "unavailable": the browser has no Web Locks.
  static std::string DataLock();
  // The browser's preferred languages as a locale list ("es_ES:fr:en").
  static std::string Languages();
  // The address of a folder of house adverts to use instead of the scene's
  // (?house-ads=URL), taken only by a page served from this machine: a
  // link from elsewhere cannot choose what the game shows.
  static std::string HouseAdsOverride();
  // The test-advert network's settings (?ads=fill=0, as the desktop's
  // --ads), taken the same way.
  static std::string TestAdsOverride();
  // The page's address has ?verbose.
  static bool Verbose();
  // The system's "reduce motion" preference, as the browser reports it.
  static bool PrefersReducedMotion();
  // The game quit: the page says what was kept and offers to start again.
  static void ShowQuitScreen(const std::string& message, const std::string& again);
  // Marks the start screen taking taps, for the page's timing and tests.
  static void MarkReady();
  // The page's clock at a step of the start ("main", "window", "scene"),
  // for the benchmark's account of where the start goes.
  static void Mark(const char* step);
};

}  // namespace platform
