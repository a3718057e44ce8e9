#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Resources.h"
#include "engine/Routine.h"

namespace engine {

// One web request: a texture, a HEAD (response headers only) or a GET (the
// whole body, in memory or streamed into a file as it arrives). Made and
// read on the main thread; a backend does the work elsewhere and hands the
// outcome back through the main-thread queue.
//
//   auto req = WebRequest::Head(url);
//   co_await req->Send();
//   if (req->result() == WebRequest::Result::Success) ... req->GetResponseHeader("Content-Length")
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Kind { Texture, Head, Get };
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  // Default caps on what a request may receive.
  static constexpr uint64_t kTextureCap = 8ull << 20;
  static constexpr uint64_t kBodyCap = 100ull << 20;

  static std::shared_ptr<WebRequest> GetTexture(const std::string& url);
  static std::shared_ptr<WebRequest> Head(const std::string& url);
  static std::shared_ptr<WebRequest> Get(const std::string& url);
  // The body goes straight into `path` as it arrives and is not kept in
  // memory; on failure the file is removed.
  static std::shared_ptr<WebRequest> GetToFile(const std::string& url, const std::string& path);

  // What one request asks for; read by the backend (copied at Send).
  struct Spec {
    Kind kind = Kind::Get;
    std::string url;
    std::string filePath;  // GetToFile only
    uint64_t maxBytes = kBodyCap;
    // A texture's largest sides in pixels (0: the backend's own cap); a
    // larger picture fails before it is decoded.
    int maxWidth = 0;
    int maxHeight = 0;
  };

  // What came back; filled by the backend.
  struct Response {
    Result result = Result::ConnectionError;
    std::string error;
    long responseCode = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    uint64_t bytesReceived = 0;
    std::shared_ptr<const PixelImage> pixels;  // Texture only
  };

  // co_await req->Send(): resumes in the frame in which the outcome arrived.
  struct Wait {
    std::shared_ptr<WebRequest> request;
    bool await_ready() const { return request->isDone(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
  };
  // Starts the request (once) and returns what waits for it. Without a
  // backend, or for an address that is not accepted, it fails with an
  // error text.
  Wait Send();

  void SetMaxBytes(uint64_t bytes) { m_spec.maxBytes = bytes; }
  void SetMaxPicture(int width, int height) {
    m_spec.maxWidth = width;
    m_spec.maxHeight = height;
  }
  const Spec& spec() const { return m_spec; }
  const std::string& url() const { return m_spec.url; }

  bool isDone() const { return m_done; }
  Result result() const { return m_response.result; }
  bool succeeded() const { return m_done && m_response.result == Result::Success; }
  const std::string& error() const { return m_response.error; }
  long responseCode() const { return m_response.responseCode; }
  // A response header by name, any case; none when absent.
  std::optional<std::string> GetResponseHeader(const std::string& name) const;
  // The whole body of a GET into memory.
  const std::string& body() const { return m_response.body; }
  uint64_t bytesReceived() const { return m_response.bytesReceived; }
  // The downloaded picture of a texture request (none on failure).
  std::shared_ptr<Texture> texture() const { return m_texture; }

  // Backend side, main thread only.
  void Complete(Response response);

  // The addresses a request may reach: http and https, and for the packed
  // copies a file inside the streaming-assets folder (a phone packs that
  // folder into the app; on the desktop the request reads the file).
  // Returns the file path for the latter in `localFile`.
  static bool Accepts(const std::string& url, std::string& localFile, std::string& why);

 private:
  explicit WebRequest(Spec spec) : m_spec(std::move(spec)) {}
  Spec m_spec;
  Response m_response;
  std::shared_ptr<Texture> m_texture;
  bool m_sent = false;
  bool m_done = false;
};

// Does the requests' work. Start is called on the main thread; the backend
// posts Complete to the main-thread queue when done, from any thread.
class IWebBackend {
 public:
  virtual ~IWebBackend() = default;
  virtual void Start(std::shared_ptr<WebRequest> request) = 0;
};

class Web {
 public:
  static void SetBackend(IWebBackend* backend) { s_backend = backend; }
  static IWebBackend* backend() { return s_backend; }

 private:
  static inline IWebBackend* s_backend = nullptr;
};

}  // namespace engine
