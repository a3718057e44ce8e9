// The packed copies read for web requests; see LocalWeb.h.
#include "platform/net/LocalWeb.h"

#include "engine/Files.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// PNG only: the house banners are PNG, and this stb's JPEG decoder writes
// past its Huffman table on a crafted body (found by fuzzing).
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Answers a request from a local file much as a server would, with a status of 200 or 404 and a
// content-length header, and turns PNG bytes into pixels. As a backend, Start queues local files
// for one worker and fails the other requests. Read, DecodeBody and DecodePicture are static and
// share no state, so CurlWeb's workers can call them as well. Decoding is the last step and can
// still turn a success into a failure.
#define STBI_MAX_DIMENSIONS 8192
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

using engine::WebRequest;
using Response = engine::WebRequest::Response;
using Result = engine::WebRequest::Result;

LocalWeb::LocalWeb(std::string offlineError, int maxPictureSide)
    : m_offlineError(std::move(offlineError)),
      m_maxPictureSide(maxPictureSide),
      m_pool([this](const RequestPool::Job& job) { return Read(job.spec, job.localFile, m_maxPictureSide); }, 1) {}

LocalWeb::~LocalWeb() = default;

void LocalWeb::Start(std::shared_ptr<WebRequest> request) {
  RequestPool::Job job;
  if (!RequestPool::Admit(request, job)) return;
  if (job.localFile.empty())
    RequestPool::Fail(std::move(job.request), m_offlineError);
  else
    m_pool.Add(std::move(job));
}

std::string LocalWeb::CapText(uint64_t cap) {
  return "The body is larger than the limit of " + std::to_string(cap) + " bytes";
}

Response LocalWeb::Read(const WebRequest::Spec& spec, const std::string& localFile, int maxPictureSide) {
  Response r;
  auto size = engine::Files::Size(localFile);
  if (!size) {
    r.result = Result::ConnectionError;
    r.error = "Cannot read " + localFile;
    r.responseCode = 404;
    return r;
  }
  r.responseCode = 200;
  r.headers["content-length"] = std::to_string(*size);
  // A HEAD request ends up with the status and length alone: the cap is not applied and the file's
  // content is not read.
  if (spec.kind != WebRequest::Kind::Head) {
    // Compared before reading, so a file over the cap is not loaded into memory. One of exactly
    // maxBytes passes.
    if (*size > spec.maxBytes) {
      r.result = Result::DataProcessingError;
      r.error = CapText(spec.maxBytes);
      return r;
    }
    auto data = engine::Files::ReadAll(localFile);
    if (!data) {
      r.result = Result::ConnectionError;
      r.error = "Cannot read " + localFile;
      return r;
    }
    r.bytesReceived = data->size();
    if (!spec.filePath.empty()) {
      if (!engine::Files::WriteAll(spec.filePath, *data)) {
        r.result = Result::DataProcessingError;
        r.error = "Cannot write " + spec.filePath;
        return r;
      }
    } else {
      r.body = std::move(*data);
    }
  }
  r.result = Result::Success;
  DecodeBody(spec, r, maxPictureSide);
  return r;
}

void LocalWeb::DecodeBody(const WebRequest::Spec& spec, WebRequest::Response& r, int maxSide) {
  if (spec.kind != WebRequest::Kind::Texture) return;
  std::string why;
  r.pixels = DecodePicture(r.body, maxSide, why);
  r.body.clear();
  // clear() alone keeps the capacity, and the encoded bytes are of no more use, whether or not the
  // decoding worked.
  r.body.shrink_to_fit();
  if (!r.pixels) {
    r.result = Result::DataProcessingError;
    r.error = why;
  }
}
std::shared_ptr<engine::PixelImage> LocalWeb::DecodePicture(const std::string& bytes, int maxSide, std::string& error) {
  int w = 0, h = 0, comp = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // stb takes the length as an int, so a larger size is cut to 2147483647 instead of wrapping to a
  // negative number.
  const int len = bytes.size() > 0x7fffffff ? 0x7fffffff : static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(data, len, &w, &h, &comp)) {
    error = "The body is not a PNG picture";
    return nullptr;
  }
  if (std::string why; !engine::Resources::PngChunksFit(data, bytes.size(), why)) {
    error = "The picture cannot be decoded: " + why;
    return nullptr;
  }
  // These sizes come from the picture's header, so one that is too large is refused before its
  // pixels are decoded. Each side counts by itself: 5000x10 fails with a maxSide of 4096.
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "The picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
            std::to_string(maxSide) + " a side";
    return nullptr;
  }
  // The 4 asks for four channels whatever the file holds, which the loop's step of 4 bytes relies
  // on.
  stbi_uc* rgba = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
  if (!rgba) {
    error = std::string("The picture cannot be decoded: ") + stbi_failure_reason();
    return nullptr;
  }
  auto img = engine::PixelImage::Make(w, h);
  uint32_t* out = img->pixels.get();
  const size_t n = size_t(w) * size_t(h);
  for (size_t i = 0; i < n; ++i) {
    const stbi_uc* p = rgba + 4 * i;
    // stb gives red, green, blue, alpha in that order, while the result has alpha in the top byte:
    // the bytes 10 20 30 FF (hex) become 0xFF102030.
    out[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
  stbi_image_free(rgba);
  return img;
}

}  // namespace platform
