#include "platform/sdl/SdlLogs.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace platform {

namespace {

void SDLCALL FromSdl(void*, int, SDL_LogPriority priority, const char* message) {
  std::string_view text(message ? message : "");
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  // The disk driver is only ever chosen on purpose (SDL_AUDIODRIVER=disk,
  // for tests), yet SDL calls its notice critical.
  const bool chosenDriver = text.find("disk i/o audio driver") != std::string_view::npos ||
                            text.find("Writing to file [") != std::string_view::npos;
  const std::string line = "SDL: " + std::string(text);
  if (priority >= SDL_LOG_PRIORITY_WARN && !chosenDriver)
    engine::Log::Warning(line);
  else
    engine::Log::Info(line);
}

#ifndef __EMSCRIPTEN__
// libasound's handler: void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...).
void FromAlsa(const char* file, int line, const char* function, int, const char* fmt, ...) {
  // A machine without a card says the same a few dozen times.
  static std::atomic<int> lines{0};
  if (++lines > 10) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  engine::Log::Info(std::string("ALSA: ") + text + " (" + (file ? file : "?") + ":" + std::to_string(line) + ", " +
                    (function ? function : "?") + ")");
}
#endif

}  // namespace

void RouteSdlLog() {
  static std::once_flag once;
  std::call_once(once, [] { SDL_LogSetOutputFunction(&FromSdl, nullptr); });
}

void RouteAlsaErrors() {
#ifndef __EMSCRIPTEN__  // a browser has no ALSA, and loads no library at run time
  static std::once_flag once;
  std::call_once(once, [] {
    // Kept loaded for the life of the process: SDL's own load finds it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&FromAlsa);
  });
#endif
}

}  // namespace platform
