#pragma once
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// What the machine provides the app around the scene: reachability,
// quitting, opening an address outside the app.
class IAppServices {
 public:
  virtual ~IAppServices() = default;
  virtual NetworkReachability Reachability() = 0;
  virtual void Quit() = 0;
  virtual void OpenURL(const std::string& url) = 0;
};

class Application {
 public:
  static void SetServices(IAppServices* s) { s_services = s; }
  static NetworkReachability internetReachability();
  static void Quit();
  static void OpenURL(const std::string& url);
  static bool quitRequested() { return s_quit; }
  static void ResetQuit() { s_quit = false; }

 private:
  static inline IAppServices* s_services = nullptr;
  static inline bool s_quit = false;
};

}  // namespace engine
