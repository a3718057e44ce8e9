#pragma once
// What every web backend (libcurl's, the browser's) makes of a response
// alike: a texture request's picture, with the picture reader's limits, the
// packed copies of the streaming-assets folder read for a request that
// names them, the text of an over-cap body, the header lines.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Web.h"

namespace platform {

std::string CapText(uint64_t cap);
// One "Name: value" line of a response into `headers` (names in lower
// case, both trimmed); other lines are left out.
void AddHeaderLine(const std::string& line, std::map<std::string, std::string>& headers);
// Pictures decoded from memory (any thread).
std::shared_ptr<engine::PixelImage> DecodePicture(const std::string& bytes, int maxWidth, int maxHeight,
                                                  std::string& error);
// A texture request's body made its pixels, or the request failed with
// why; other requests as they are.
void DecodeBody(const engine::WebRequest::Spec& spec, engine::WebRequest::Response& r, int maxSide);
// Whether a backend takes the request: false for an address the engine
// does not accept, the request then failing in a later frame with why;
// else `local` is the packed copy it names (empty for a web address).
bool AcceptOrRefuse(const std::shared_ptr<engine::WebRequest>& request, std::string& local);
// A packed copy read for a request that names it.
engine::WebRequest::Response ReadPacked(const engine::WebRequest::Spec& spec, const std::string& localFile,
                                        int maxPictureSide);

}  // namespace platform
