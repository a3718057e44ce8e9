#pragma once
// Web requests on libcurl, for the desktop and for headless runs alike.
// Supports: texture (PNG decoded on the worker), HEAD with the
// response headers, GET into memory or streamed into a file as it arrives;
// a few worker threads, each with its own easy handle per request; http and
// https only (redirects too, at most 5), TLS verification on, a connect
// timeout and a low-speed limit so a stalled server ends the request, a size
// cap per request; files inside the streaming-assets folder read directly
// (the packed copies, through LocalWeb). Completions go through the
// main-thread queue only. The game loads it as a module (quiz-net.so).
#include <memory>
#include <string>

#include "engine/Web.h"
#include "platform/net/RequestPool.h"

namespace platform {

class CurlWeb : public engine::IWebBackend {
 public:
  struct Limits {
    long connectTimeoutSeconds = 10;
    long lowSpeedBytesPerSecond = 1024;  // slower than this ...
    long lowSpeedSeconds = 15;           // ... for this long ends the request
    long maxRedirects = 5;
    int maxPictureSide = 4096;
  };

  explicit CurlWeb(Limits limits, int workers = 3);
  CurlWeb() : CurlWeb(Limits{}) {}
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  void Start(std::shared_ptr<engine::WebRequest> request) override;

  // Pictures decoded from memory, for the texture requests (any thread).
  static std::shared_ptr<engine::PixelImage> DecodePicture(const std::string& bytes, int maxSide, std::string& error);

 private:
  using Job = RequestPool::Job;
  engine::WebRequest::Response Run(const Job& job);
  engine::WebRequest::Response RunCurl(const Job& job);

  Limits m_limits;
  RequestPool m_pool;  // last: its threads end before the rest goes
};

}  // namespace platform
