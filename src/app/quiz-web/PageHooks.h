#pragma once
#include "app/quiz/Driver.h"
#include "platform/sdl/SdlPlatform.h"

namespace app {

// What the page's tests may ask the game (quiz_test_query, a JSON answer):
// "state" (questions finished and left, lives, points, the session marker,
// frames run), "where:return" (the button Enter would press now, as a player
// would see it: the main button of the popup on top), "where:correct" and
// "where:wrong" (an option of the question), "where:PATH" (an object),
// "text:PATH" (what a shown text says).
// Places are in the canvas element's CSS pixels, for taps.
void InstallPageHooks(Driver& driver, platform::SdlPlatform& sdl);

}  // namespace app
