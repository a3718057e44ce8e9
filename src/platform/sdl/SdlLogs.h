#pragma once
// What SDL and the sound library it loads would print on the terminal goes
// to the game's log instead, at a level that matches what it means here.

namespace platform {

// SDL's own log lines, from here on (any thread).
void RouteSdlLog();
// libasound's error lines ("ALSA lib ... cannot find card '0'" on a machine
// without a sound card): SDL loads the library at run time, so the handler
// is set on the same library, loaded once beforehand. No-op without ALSA.
void RouteAlsaErrors();

}  // namespace platform
