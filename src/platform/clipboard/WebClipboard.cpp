#include "platform/clipboard/WebClipboard.h"

#include <emscripten.h>

namespace platform {

namespace {

// The page's JavaScript, kept as written.
// clang-format off
EM_JS(int, quiz_copy_text, (const char* p), {
  const text = UTF8ToString(p);
  let asked = false;
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch((e) => console.warn('The result was not copied (' + e + ')'));
    asked = true;
  } else {
    const area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    try { asked = document.execCommand('copy'); } catch (e) {}
    area.remove();
  }
  // On a phone, the share sheet too: the result goes wherever the player likes.
  if (navigator.share) navigator.share({ text }).catch(() => {});
  return asked ? 1 : 0;
});
// clang-format on

}  // namespace

bool WebClipboard::SetText(const std::string& text) { return quiz_copy_text(text.c_str()) != 0; }

}  // namespace platform
