#include "app/quiz/WebLoader.h"

#include <dlfcn.h>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace app {

WebLoader::WebLoader(std::vector<std::string> modulePaths, bool loadOnRequest)
    : m_paths(std::move(modulePaths)), m_loadOnRequest(loadOnRequest), m_self(std::make_shared<WebLoader*>(this)) {}

WebLoader::~WebLoader() {
  m_self.reset();
  if (m_thread.joinable()) m_thread.join();
  // Its worker threads end here; the module stays mapped, as unloading buys
  // nothing at exit.
  if (m_backend && m_destroy) m_destroy(m_backend);
}

void WebLoader::Preload() {
  if (m_state != State::Idle) return;
  m_state = State::Loading;
  std::weak_ptr<WebLoader*> self = m_self;
  m_thread = std::thread([this, self] {
    Load();
    m_loaded.store(true, std::memory_order_release);
    // Wakes the requests that wait; a request made later settles too, should
    // this be cleared from the queue unrun.
    engine::MainThreadQueue::Post([self] {
      if (auto loader = self.lock()) (*loader)->Settle();
    });
  });
}

void WebLoader::Load() {
  std::string tried;
  for (const std::string& path : m_paths) {
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle) {
      using Create = engine::IWebBackend* (*)();
      auto create = reinterpret_cast<Create>(dlsym(m_handle, "quiz_net_create"));
      m_destroy = reinterpret_cast<void (*)(engine::IWebBackend*)>(dlsym(m_handle, "quiz_net_destroy"));
      if (create && m_destroy) {
        m_backend = create();
        return;
      }
      m_error = path + " has no entry point";
      return;
    }
    const char* why = dlerror();
    tried += (tried.empty() ? "" : "; ") + std::string(why ? why : path);
  }
  m_error = tried.empty() ? "no place to look for it" : tried;
}

void WebLoader::Settle() {
  if (m_state != State::Loading || !m_loaded.load(std::memory_order_acquire)) return;
  m_thread.join();
  m_state = m_backend ? State::Ready : State::Failed;
  if (m_state == State::Failed) {
    engine::Log::Warning("No web requests: the web module could not be loaded (" + m_error + ").");
  }
  std::deque<std::shared_ptr<engine::WebRequest>> waiting;
  waiting.swap(m_waiting);
  for (auto& request : waiting) Backend()->Start(std::move(request));
}

engine::IWebBackend* WebLoader::Backend() {
  if (m_backend) return m_backend;
  return &Local();
}

platform::LocalWeb& WebLoader::Local() {
  if (!m_offline)
    m_offline = std::make_unique<platform::LocalWeb>("No web requests: the web module could not be loaded");
  return *m_offline;
}

void WebLoader::AfterFirstFrame(bool networkUp) {
  if (networkUp || !m_waiting.empty())
    Preload();
  else
    m_loadOnRequest = true;
}

void WebLoader::Start(std::shared_ptr<engine::WebRequest> request) {
  // The packed promo video and banners are the game's own files: no need to
  // wait for, or load, libcurl to read them.
  std::string local, why;
  if (engine::WebRequest::Accepts(request->spec().url, local, why) && !local.empty()) {
    Local().Start(std::move(request));
    return;
  }
  if (m_loadOnRequest) Preload();
  Settle();
  if (m_state == State::Ready || m_state == State::Failed)
    Backend()->Start(std::move(request));
  else
    m_waiting.push_back(std::move(request));
}

}  // namespace app
