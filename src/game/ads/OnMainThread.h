#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/MainThreadQueue.h"

namespace game {

// Wraps an SDK handler so that, whatever thread the SDK raises it on, it
// runs on the main thread at the start of the next frame, and not at all
// once `alive` has gone (the component that registered it was destroyed).
template <class... Args>
std::function<void(Args...)> OnMainThread(std::weak_ptr<void> alive,
                                          std::type_identity_t<std::function<void(Args...)>> handler) {
  return [alive = std::move(alive), handler = std::move(handler)](Args... args) {
    engine::MainThreadQueue::Post([alive, handler, args...] {
      if (!alive.expired()) handler(args...);
    });
  };
}

}  // namespace game
