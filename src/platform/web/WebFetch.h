#pragma once
// Web requests in the browser, CurlWeb's twin.
// Supports: texture (PNG decoded on the engine's pool, inline here, with the
// picture reader's limits), HEAD with the response headers a page may read
// (Content-Length among them), GET into memory or into a file, all through
// emscripten_fetch; http and https only, names under ".invalid" failing at
// once (both checked by the engine before a request starts); a connect
// timeout, a low-speed limit and an overall limit as on the desktop,
// watched by a timer, and
// the size cap per request, announced or received; files inside the
// streaming-assets folder (the packed copies) read directly. The browser
// follows redirects itself (up to its own limit) and answers only what the
// other site's CORS headers allow.
#include <memory>
#include <string>

#include "engine/Web.h"
#include "engine/WorkerPool.h"

namespace platform {

class WebFetch : public engine::IWebBackend {
 public:
  struct Limits {
    double connectTimeoutSeconds = 10;
    double lowSpeedBytesPerSecond = 1024;  // slower than this ...
    double lowSpeedSeconds = 15;           // ... for this long ends the request
    // The longest a whole request may take, however steadily its bytes
    // trickle in: a body into memory, a file (the promo video).
    double longestSeconds = 60;
    double longestToFileSeconds = 10 * 60;
    int maxPictureSide = 4096;
  };

  explicit WebFetch(Limits limits) : m_limits(limits) {}
  WebFetch() : WebFetch(Limits{}) {}
  ~WebFetch() override;
  WebFetch(const WebFetch&) = delete;
  WebFetch& operator=(const WebFetch&) = delete;

  void Start(std::shared_ptr<engine::WebRequest> request) override;

  struct Transfer;

 private:
  void Finish(Transfer* t, engine::WebRequest::Response r);
  friend struct Transfer;

  Limits m_limits;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  engine::TaskGroup m_tasks;  // last: replies still queued go first
};

}  // namespace platform
