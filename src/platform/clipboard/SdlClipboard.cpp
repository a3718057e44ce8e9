/*
 * SDL_SetClipboardText returns 0 on success; anything else is logged with SDL's reason and becomes
 * false.
 */
#include "platform/clipboard/SdlClipboard.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  engine::Log::Warning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
  return false;
}

}  // namespace platform
