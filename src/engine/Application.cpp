#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

NetworkReachability Application::internetReachability() {
  return s_services ? s_services->Reachability() : NetworkReachability::NotReachable;
}

void Application::Quit() {
  s_quit = true;
  if (s_services) s_services->Quit();
}

void Application::OpenURL(const std::string& url) {
  // Only web addresses leave the app; anything else could start a program.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("Refusing to open a non-web address: " + url);
    return;
  }
  if (s_services) s_services->OpenURL(url);
}

}  // namespace engine
