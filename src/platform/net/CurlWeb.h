#pragma once
// Web requests on libcurl, for the desktop and for headless runs alike.
// Supports: texture (PNG decoded on the worker, with the picture reader's
// limits), HEAD with the response headers, GET into memory or streamed into
// a file as it arrives; each request a blocking task of the engine's worker
// pool with an easy handle of its own, its completion the task's reply; http
// and https only (redirects too, at most 5), TLS verification on, a connect
// timeout, a low-speed limit and an overall time limit so a stalled or
// trickling server ends the request, a size cap per request; files inside the streaming-assets folder (the packed
// copies) read directly, without libcurl. libcurl is set up on the main
// thread just before the first request goes to the pool.
#include <memory>
#include <string>

#include "engine/Web.h"
#include "engine/WorkerPool.h"

namespace platform {

class CurlWeb : public engine::IWebBackend {
 public:
  struct Limits {
    long connectTimeoutSeconds = 10;
    long lowSpeedBytesPerSecond = 1024;  // slower than this ...
    long lowSpeedSeconds = 15;           // ... for this long ends the request
    // The longest a whole request may take, however steadily its bytes
    // trickle in: a body into memory (a banner, a header), a file (the
    // promo video).
    long longestMs = 60 * 1000;
    long longestToFileMs = 10 * 60 * 1000;
    long maxRedirects = 5;
    int maxPictureSide = 4096;
  };

  explicit CurlWeb(Limits limits) : m_limits(limits) {}
  CurlWeb() : CurlWeb(Limits{}) {}
  ~CurlWeb() override = default;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  void Start(std::shared_ptr<engine::WebRequest> request) override;

 private:
  Limits m_limits;
  engine::TaskGroup m_tasks;  // last: requests still running end first
};

}  // namespace platform
