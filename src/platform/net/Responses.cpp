// See Responses.h.
#include "platform/net/Responses.h"

#include <algorithm>
#include <cctype>

#include "engine/Files.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"
#include "platform/png/PngFile.h"

namespace platform {

using engine::WebRequest;
using Response = engine::WebRequest::Response;
using Result = engine::WebRequest::Result;

namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so the char goes through unsigned
  // char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// Splits at the first colon, so a value may hold more of them: "Date: 10:30" with its line ending
// gives "date" and "10:30". A name that comes twice keeps the last value.
void AddHeaderLine(const std::string& line, std::map<std::string, std::string>& headers) {
  auto colon = line.find(':');
  if (colon != std::string::npos) headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
}

bool AcceptOrRefuse(const std::shared_ptr<WebRequest>& request, std::string& local) {
  std::string why;
  if (WebRequest::Accepts(request->spec().url, local, why)) return true;
  Response r;
  r.error = why;
  // Posted rather than called, so the completion does not run inside the caller; the captured
  // pointer keeps the request alive until then.
  engine::MainThreadQueue::Post([request, r]() mutable { request->Complete(std::move(r)); });
  return false;
}

std::string CapText(uint64_t cap) { return "The body is larger than the limit of " + std::to_string(cap) + " bytes"; }

// A texture request's body made its pixels, or the request failed with why;
// other requests as they are.
void DecodeBody(const WebRequest::Spec& spec, Response& r, int maxSide) {
  if (spec.kind != WebRequest::Kind::Texture) return;
  std::string why;
  // The request may tighten the limit but not raise it: with maxSide 4096, a maxWidth of 512 gives
  // 512, 9000 gives 4096 and 0 gives 4096.
  const int maxW = spec.maxWidth > 0 ? std::min(spec.maxWidth, maxSide) : maxSide;
  const int maxH = spec.maxHeight > 0 ? std::min(spec.maxHeight, maxSide) : maxSide;
  r.pixels = DecodePicture(r.body, maxW, maxH, why);
  // The encoded bytes are given back whether or not the decode worked, so a texture response ends
  // with pixels or an error, and an empty body.
  r.body.clear();
  r.body.shrink_to_fit();
  if (!r.pixels) {
    r.result = Result::DataProcessingError;
    r.error = why;
  }
}

// A packed copy read for a request that names it.
Response ReadPacked(const WebRequest::Spec& spec, const std::string& localFile, int maxPictureSide) {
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
  if (spec.kind != WebRequest::Kind::Head) {
    // Checked against the size before reading, so an oversized file is not loaded into memory; a
    // size equal to the cap passes.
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
  // Runs after Success is set, because it overwrites the result when the picture cannot be
  // decoded.
  DecodeBody(spec, r, maxPictureSide);
  return r;
}

std::shared_ptr<engine::PixelImage> DecodePicture(const std::string& bytes, int maxWidth, int maxHeight,
                                                  std::string& error) {
  int w = 0, h = 0;
  // The size is taken first so that a picture over the limits is refused before the full decode
  // allocates its pixels.
  if (!engine::Resources::ReadPngSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), w, h)) {
    error = "The body is not a PNG picture";
    return nullptr;
  }
  if (w > maxWidth || h > maxHeight) {
    error = "The picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than the " +
            std::to_string(maxWidth) + "x" + std::to_string(maxHeight) + " it may be";
    return nullptr;
  }
  PngPixels px;
  if (!ReadPng(bytes, {}, px, error)) {
    error = "The picture cannot be decoded: " + error;
    return nullptr;
  }
  auto img = std::make_shared<engine::PixelImage>();
  img->width = img->pitch = px.width;
  img->height = px.height;
  auto words = std::make_shared<std::vector<uint32_t>>(std::move(px.argb));
  // Shares ownership with words while pointing at its first element, so the vector lives as long
  // as the pixels are held and nothing is copied.
  img->pixels = std::shared_ptr<uint32_t[]>(words, words->data());
  return img;
}

}  // namespace platform
