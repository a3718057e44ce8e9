#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sdk {

// A list of handlers an SDK raises from its own thread: adding and raising
// may happen on different threads. Handlers run in the order they were added.
template <class... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;
  Notification& operator+=(Handler h) {
    std::lock_guard lock(m_mutex);
    m_handlers.push_back(std::make_shared<Handler>(std::move(h)));
    return *this;
  }
  void Raise(const Args&... args) const {
    std::vector<std::shared_ptr<Handler>> copy;
    {
      std::lock_guard lock(m_mutex);
      copy = m_handlers;
    }
    for (auto& h : copy) (*h)(args...);
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_handlers.clear();
  }
  size_t Count() const {
    std::lock_guard lock(m_mutex);
    return m_handlers.size();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::shared_ptr<Handler>> m_handlers;
};

}  // namespace sdk
