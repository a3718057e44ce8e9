#include "platform/web/WebServices.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace platform {

namespace {

// The page's JavaScript, kept as written.
// clang-format off
EM_JS(int, quiz_online, (), { return navigator.onLine ? 1 : 0; });

// A new top-level page of its own: without an opener it cannot script this
// one, nor learn where it came from.
EM_JS(int, quiz_open_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return 1;
});
// clang-format on

bool IsWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

engine::NetworkReachability WebServices::Reachability() {
  return quiz_online() ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable;
}

void WebServices::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Warning("Not opening a non-web address: " + url);
    return;
  }
  quiz_open_tab(url.c_str());
}

}  // namespace platform
