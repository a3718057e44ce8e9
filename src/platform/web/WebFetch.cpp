// Web requests through emscripten_fetch; see WebFetch.h for what is supported.
#include "platform/web/WebFetch.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <utility>

#include "engine/Files.h"
#include "engine/MainThreadQueue.h"
#include "platform/net/Responses.h"

namespace platform {

using engine::WebRequest;
using Response = engine::WebRequest::Response;
using Result = engine::WebRequest::Result;

namespace {

constexpr double kWatchMs = 1000;

}  // namespace

// One request under way. Start allocates it and passes it to the fetch callbacks and the timer as
// their user pointer; OnDone, the handler for both success and failure, deletes it.
struct WebFetch::Transfer {
  WebFetch* owner = nullptr;
  // Shared with the WebFetch, whose destructor sets it to false. OnDone checks it before it uses
  // owner.
  std::shared_ptr<bool> alive;
  std::shared_ptr<WebRequest> request;
  WebRequest::Spec spec;
  emscripten_fetch_t* fetch = nullptr;
  double started = 0;
  // The low-speed window: bytes seen when it began, and when.
  double windowStart = 0;
  uint64_t windowBytes = 0;
  uint64_t bytes = 0;
  bool headers = false;
  // The pending Watch timeout, or 0 when none is set.
  long timer = 0;
  std::string abortReason;
  Result abortResult = Result::ConnectionError;

  // Ends the transfer early; its error handler runs inside the close.
  void Abort(Result result, std::string why) {
    // Result and reason are stored before the close, because OnDone runs inside it and reads them.
    // OnDone also deletes this Transfer, so callers must not touch it once Abort returns.
    abortResult = result;
    abortReason = std::move(why);
    emscripten_fetch_close(fetch);
  }

  static Transfer* Of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }

  static void ReadHeaders(emscripten_fetch_t* f, Response& r) {
    const size_t n = emscripten_fetch_get_response_headers_length(f);
    if (n == 0) return;
    // One byte more than the headers, for the terminating zero that the call writes; the resize
    // below drops it again.
    std::string text(n + 1, '\0');
    emscripten_fetch_get_response_headers(f, text.data(), text.size());
    text.resize(n);
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      // The last line may lack a newline and then runs to the end of the text.
      if (end == std::string::npos) end = text.size();
      AddHeaderLine(text.substr(at, end - at), r.headers);
      at = end + 1;
    }
  }

  // May end the transfer through Abort, so it has to be the last thing a handler does with it. A
  // size that is not known comes in as 0 and passes.
  void CheckCap(uint64_t announced, uint64_t received) {
    // A HEAD answer may announce the length of a body that is never sent, so the cap does not
    // apply.
    if (spec.kind == WebRequest::Kind::Head) return;
    if (announced > spec.maxBytes || received > spec.maxBytes)
      Abort(Result::DataProcessingError, CapText(spec.maxBytes));
  }

  static void OnState(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    // State 2 means the headers are in. The flag lets this run once and also switches off the
    // connect timeout in Watch.
    if (f->readyState >= 2 && !t->headers) {
      t->headers = true;
      Response r;
      ReadHeaders(f, r);
      if (auto it = r.headers.find("content-length"); it != r.headers.end())
        t->CheckCap(std::strtoull(it->second.c_str(), nullptr, 10), 0);
    }
  }

  static void OnProgress(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    t->bytes = f->dataOffset + f->numBytes;
    t->CheckCap(f->totalBytes, t->bytes);
  }

  // Once a second: nothing back within the connect timeout, too few bytes
  // over the low-speed window, or the whole taking too long ends the
  // request as libcurl would.
  static void Watch(void* user) {
    Transfer* t = static_cast<Transfer*>(user);
    // This timeout has just fired, so OnDone, if an Abort below leads there, has none to clear.
    t->timer = 0;
    const double now = emscripten_get_now();
    const WebFetch::Limits& l = t->owner->m_limits;
    if (!t->headers && now - t->started > l.connectTimeoutSeconds * 1000) {
      t->Abort(Result::ConnectionError,
               "Connection timed out after " + std::to_string(static_cast<int>(l.connectTimeoutSeconds)) + " seconds");
      return;
    }
    const double longest = t->spec.filePath.empty() ? l.longestSeconds : l.longestToFileSeconds;
    if (now - t->started > longest * 1000) {
      t->Abort(Result::ConnectionError,
               "Operation timed out after " + std::to_string(static_cast<int>(longest)) + " seconds");
      return;
    }
    // With the default limits a window needs 1024 * 15 = 15360 bytes. The first window opens at
    // the start of the request, so time spent waiting for the server counts too. Windows follow
    // one another rather than slide: after a good one, both the time and the byte count start
    // afresh.
    if (now - t->windowStart >= l.lowSpeedSeconds * 1000) {
      if (static_cast<double>(t->bytes - t->windowBytes) < l.lowSpeedBytesPerSecond * l.lowSpeedSeconds) {
        t->Abort(Result::ConnectionError,
                 "Operation too slow: less than " + std::to_string(static_cast<int>(l.lowSpeedBytesPerSecond)) +
                     " bytes a second over " + std::to_string(static_cast<int>(l.lowSpeedSeconds)) + " seconds");
        return;
      }
      t->windowStart = now;
      t->windowBytes = t->bytes;
    }
    // Set again only when no limit was hit; after an Abort, t no longer exists.
    t->timer = emscripten_set_timeout(Watch, kWatchMs, t);
  }

  static void OnDone(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    Response r;
    // An early close leaves -1 in the unsigned 16-bit status, which reads as 65535; it is passed
    // on as 0, no response.
    r.responseCode = f->status == static_cast<unsigned short>(-1) ? 0 : f->status;
    ReadHeaders(f, r);
    // Tested first: the 65535 of an early close would otherwise count as an HTTP error in the
    // branch for 300 and above.
    if (!t->abortReason.empty()) {
      r.result = t->abortResult;
      r.error = t->abortReason;
    } else if (f->status >= 200 && f->status < 300) {
      r.bytesReceived = f->numBytes;
      // Checked again on the final size, so an oversized body is refused even if no progress event
      // caught it.
      if (t->spec.kind != WebRequest::Kind::Head && f->numBytes > t->spec.maxBytes) {
        r.result = Result::DataProcessingError;
        r.error = CapText(t->spec.maxBytes);
      } else {
        r.result = Result::Success;
        // Copied out, because closing the fetch below frees its data.
        if (t->spec.kind != WebRequest::Kind::Head) r.body.assign(f->data, f->numBytes);
      }
    } else if (f->status >= 300) {
      r.result = Result::ProtocolError;
      r.error = "HTTP " + std::to_string(f->status);
    } else {
      // The browser says no more than this of a failed connection.
      r.result = Result::ConnectionError;
      r.error = "Could not connect to " + t->spec.url;
    }
    // Without this, Watch would later run on a deleted Transfer.
    if (t->timer) emscripten_clear_timeout(t->timer);
    // A close from inside Abort frees the fetch itself.
    if (t->abortReason.empty()) emscripten_fetch_close(f);
    // Finish reads the request and spec from t, so it comes before the delete. When the WebFetch
    // is gone, the request gets no answer.
    if (*t->alive) t->owner->Finish(t, std::move(r));
    delete t;
  }
};

// Does not cancel running fetches; each still ends in OnDone, which then only cleans up.
WebFetch::~WebFetch() { *m_alive = false; }

void WebFetch::Finish(Transfer* t, Response r) {
  // A copy, since t is deleted as soon as Finish returns while the task may still be waiting.
  WebRequest::Spec spec = t->spec;
  if (r.result == Result::Success && !spec.filePath.empty()) {
    if (!engine::Files::WriteAll(spec.filePath, r.body)) {
      r.result = Result::DataProcessingError;
      r.error = "Cannot write " + spec.filePath;
    }
    // A request into a file leaves no body in memory, whether or not the write worked.
    r.body.clear();
  }
  // The picture is decoded as a task of the pool, as on the desktop.
  m_tasks.PostTaskAndReply(
      [spec, r = std::move(r), side = m_limits.maxPictureSide]() mutable {
        if (r.result == Result::Success) DecodeBody(spec, r, side);
        return std::move(r);
      },
      [request = t->request](Response r) { request->Complete(std::move(r)); });
}

void WebFetch::Start(std::shared_ptr<WebRequest> request) {
  WebRequest::Spec spec = request->spec();
  std::string local;
  if (!AcceptOrRefuse(request, local)) return;
  // A local path is read by a pool task instead, with no fetch, Transfer or timer.
  if (!local.empty()) {
    m_tasks.PostTaskAndReply([spec, local, side = m_limits.maxPictureSide] { return ReadPacked(spec, local, side); },
                             [request](Response r) { request->Complete(std::move(r)); });
    return;
  }
  auto* t = new Transfer();
  t->owner = this;
  t->alive = m_alive;
  t->request = std::move(request);
  t->spec = spec;
  t->started = t->windowStart = emscripten_get_now();

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, spec.kind == WebRequest::Kind::Head ? "HEAD" : "GET");
  // Keeps the whole body in memory, where OnDone finds it in f->data.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = t;
  attr.onsuccess = Transfer::OnDone;
  attr.onerror = Transfer::OnDone;
  attr.onprogress = Transfer::OnProgress;
  attr.onreadystatechange = Transfer::OnState;
  t->fetch = emscripten_fetch(&attr, spec.url.c_str());
  t->timer = emscripten_set_timeout(Transfer::Watch, kWatchMs, t);
}

}  // namespace platform
