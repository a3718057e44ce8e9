/*
 * Builds web requests, judges their addresses and turns an outcome into something a routine can
 * wait for. The factories only fill a Spec; Send passes an accepted request to the installed
 * backend, or posts a refusal to the main-thread queue. Either way Complete stores the response
 * and raises m_done, which the Wait polls. Accepts works without a request object and decides
 * between a network address, a packed file and a refusal.
 */
#include "engine/Web.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/Files.h"
#include "engine/MainThreadQueue.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The prefix must be in lower case, because only s is lowered. A string shorter than the prefix
// compares unequal.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  return Lower(s.substr(0, std::char_traits<char>::length(prefix))) == prefix;
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) {
  Spec s{Kind::Texture, url, "", kTextureCap};
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(s)));
}

std::shared_ptr<WebRequest> WebRequest::Head(const std::string& url) {
  Spec s{Kind::Head, url, "", 0};
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(s)));
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  Spec s{Kind::Get, url, "", kBodyCap};
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(s)));
}

std::shared_ptr<WebRequest> WebRequest::GetToFile(const std::string& url, const std::string& path) {
  Spec s{Kind::Get, url, path, kBodyCap};
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(s)));
}

void WebRequest::Wait::await_suspend(Routine::Handle h) {
  // The predicate holds its own reference, so the request lives as long as something polls it,
  // even after the Wait is gone.
  std::shared_ptr<WebRequest> r = request;
  WaitUntil until{[r] { return r->isDone(); }};
  until.await_suspend(h);
}

WebRequest::Wait WebRequest::Send() {
  auto self = shared_from_this();
  // A second Send starts nothing; it waits for the outcome of the first.
  if (m_sent) return Wait{self};
  m_sent = true;
  std::string local, why;
  IWebBackend* backend = Web::backend();
  Response refused;
  refused.result = Result::ConnectionError;
  // The address is judged before the backend, so a bad one reports its own reason even where no
  // backend exists.
  if (!Accepts(m_spec.url, local, why))
    refused.error = why;
  else if (!backend)
    refused.error = "No web requests on this platform";
  else {
    backend->Start(self);
    return Wait{self};
  }
  // Handed back like any other outcome, in a later frame.
  MainThreadQueue::Post([self, refused]() mutable { self->Complete(std::move(refused)); });
  return Wait{self};
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
  // Response keeps header names in lower case, so the asked name is lowered to match.
  auto it = m_response.headers.find(Lower(name));
  if (it == m_response.headers.end()) return std::nullopt;
  return it->second;
}

void WebRequest::Complete(Response response) {
  // The first outcome stands; later ones are dropped.
  if (m_done) return;
  m_response = std::move(response);
  if (m_response.result == Result::Success && m_spec.kind == Kind::Texture) {
    if (m_response.pixels && m_response.pixels->width > 0 && m_response.pixels->height > 0) {
      auto t = std::make_shared<Texture>();
      t->width = m_response.pixels->width;
      t->height = m_response.pixels->height;
      t->pixels = m_response.pixels;
      t->revision = 1;
      m_texture = std::move(t);
    } else {
      // The transfer worked but gave no usable picture, so the success becomes a failure and no
      // texture is made.
      m_response.result = Result::DataProcessingError;
      if (m_response.error.empty()) m_response.error = "The body is not a picture";
    }
  }
  if (m_response.result != Result::Success && m_response.error.empty()) m_response.error = "Request failed";
  m_done = true;
}

bool WebRequest::Accepts(const std::string& url, std::string& localFile, std::string& why) {
  localFile.clear();
  if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
    if (url.find_first_of(" \t\r\n") != std::string::npos) {
      why = "Malformed address";
      return false;
    }
    // Names under the reserved "invalid" domain never resolve: answered at
    // once, without asking any name server.
    std::string host = Lower(url.substr(url.find("://") + 3));
    host = host.substr(0, host.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // A bracketed IPv6 host contains colons itself, so it is not cut at the first one.
    if (host.empty() || host[0] != '[') host = host.substr(0, host.find(':'));
    while (!host.empty() && host.back() == '.') host.pop_back();
    if (host == "invalid" || (host.size() > 8 && host.compare(host.size() - 8, 8, ".invalid") == 0)) {
      why = "Could not resolve host: " + host;
      return false;
    }
    return true;
  }
  std::string path = url;
  if (StartsWithNoCase(url, "file://")) path = url.substr(7);
  if (path.empty() || path[0] != '/') {
    why = "Only http and https addresses are fetched: " + url;
    return false;
  }
  std::error_code ec;
  // Both paths are resolved first, so links and ".." cannot disguise where a file lies. The second
  // call overwrites ec; a failure of the first shows as an empty root.
  fs::path root = fs::weakly_canonical(Files::StreamingDir(), ec);
  fs::path file = fs::weakly_canonical(path, ec);
  if (ec || root.empty()) {
    why = "Not a file of the streaming assets: " + url;
    return false;
  }
  // With root /app/assets, the file /app/x gives "../x" and is refused, while /app/assets/a/b
  // gives "a/b" and passes.
  auto rel = file.lexically_relative(root);
  if (rel.empty() || rel.native().rfind("..", 0) == 0 || rel.is_absolute()) {
    why = "Not a file of the streaming assets: " + url;
    return false;
  }
  localFile = file.string();
  return true;
}

}  // namespace engine
