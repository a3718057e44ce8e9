#pragma once
// The packed copies (files inside the streaming-assets folder) read for the
// web requests that name them, without libcurl: CurlWeb reads them through
// this, and the game serves them with it when the web module is missing, so
// the packed promo video still plays offline. As a backend of its own it
// reads on one worker thread and fails every web address as with no network.
// Completions go through the main-thread queue only.
#include <memory>
#include <string>

#include "engine/Web.h"
#include "platform/net/RequestPool.h"

namespace platform {

class LocalWeb : public engine::IWebBackend {
 public:
  // `offlineError`: what a web address fails with.
  explicit LocalWeb(std::string offlineError, int maxPictureSide = 4096);
  ~LocalWeb() override;
  LocalWeb(const LocalWeb&) = delete;
  LocalWeb& operator=(const LocalWeb&) = delete;

  void Start(std::shared_ptr<engine::WebRequest> request) override;

  // A packed file for `spec` (any thread); texture requests decoded.
  static engine::WebRequest::Response Read(const engine::WebRequest::Spec& spec, const std::string& localFile,
                                           int maxPictureSide);
  // Pictures decoded from memory, for the texture requests (any thread).
  static std::shared_ptr<engine::PixelImage> DecodePicture(const std::string& bytes, int maxSide, std::string& error);
  // A texture request's body made its pixels, or the request failed with
  // why; other requests as they are.
  static void DecodeBody(const engine::WebRequest::Spec& spec, engine::WebRequest::Response& r, int maxSide);
  static std::string CapText(uint64_t cap);

 private:
  std::string m_offlineError;
  int m_maxPictureSide;
  RequestPool m_pool;  // last: its thread ends before the rest goes
};

}  // namespace platform
