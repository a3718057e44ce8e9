#pragma once
// The web backend, loaded from its module on a thread of its own after the
// first frame (Preload) or at the first request, so the game's start does
// not pay for libcurl's libraries. Requests made while it loads wait and are
// started in the order they were made, as the backend would have been given
// them. Without the module there is one warning and every web address fails
// as with no network; the packed copies are still read.
//
// Unlike the video loader nothing here waits on the main thread: a request
// is made in a frame and must not stall it.
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Web.h"
#include "platform/net/LocalWeb.h"

namespace app {

class WebLoader : public engine::IWebBackend {
 public:
  // `modulePaths`: where to look, in order. `loadOnRequest` false: requests
  // wait for Preload instead of starting the load themselves.
  explicit WebLoader(std::vector<std::string> modulePaths, bool loadOnRequest = true);
  ~WebLoader() override;
  WebLoader(const WebLoader&) = delete;
  WebLoader& operator=(const WebLoader&) = delete;

  // Starts loading the module if nothing has yet.
  void Preload();
  // What the game does once its first frame is up: loads the module when
  // requests wait for it or the network is there; otherwise (an offline
  // player) libcurl stays out until a request needs it.
  void AfterFirstFrame(bool networkUp);

  // Like Preload, on the main thread, or on the one that builds the scene
  // while the main thread waits for it: never two threads at once. A packed
  // copy is read at once, without the module.
  void Start(std::shared_ptr<engine::WebRequest> request) override;

 private:
  enum class State { Idle, Loading, Ready, Failed };
  void Load();  // on the loading thread
  // Main thread: once the module is loaded, hands the waiting requests on.
  void Settle();
  engine::IWebBackend* Backend();  // once settled
  platform::LocalWeb& Local();

  std::vector<std::string> m_paths;
  bool m_loadOnRequest;
  std::thread m_thread;
  // Written by the loading thread before it sets m_loaded; read after.
  void* m_handle = nullptr;
  engine::IWebBackend* m_backend = nullptr;
  void (*m_destroy)(engine::IWebBackend*) = nullptr;
  std::string m_error;
  std::atomic<bool> m_loaded{false};
  // Main thread only.
  State m_state = State::Idle;
  std::unique_ptr<platform::LocalWeb> m_offline;  // without the module
  std::deque<std::shared_ptr<engine::WebRequest>> m_waiting;
  // What the loading thread's posted settle reaches the loader through: it
  // may run after the loader is gone.
  std::shared_ptr<WebLoader*> m_self;
};

}  // namespace app
