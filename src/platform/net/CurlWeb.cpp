// Web requests on libcurl; see CurlWeb.h for what is supported.
#include "platform/net/CurlWeb.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Files.h"
#include "engine/MainThreadQueue.h"
#include "platform/net/Responses.h"

namespace platform {

using engine::WebRequest;
using Response = engine::WebRequest::Response;
using Result = engine::WebRequest::Result;

namespace {

// What one transfer writes into; touched by the worker only.
struct Transfer {
  const WebRequest::Spec* spec = nullptr;
  const engine::TaskGroup::CancelFlag* stopping = nullptr;
  Response* out = nullptr;
  std::FILE* file = nullptr;
  bool overCap = false;
  bool writeFailed = false;
  int writeErrno = 0;
};

// libcurl hands over the body piece by piece. Any return other than n ends the transfer with a
// write error, so the flags set here tell Fetch whether the cap or the disk was the cause.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The cap is inclusive and counted over the whole transfer: with maxBytes 1000 and 900 received,
  // a piece of 100 is taken and one of 101 ends it. This also covers bodies whose length the
  // server never announced.
  if (t->out->bytesReceived + n > t->spec->maxBytes) {
    t->overCap = true;
    return 0;  // ends the transfer
  }
  t->out->bytesReceived += n;
  if (t->file) {
    if (std::fwrite(data, 1, n, t->file) != n) {
      t->writeFailed = true;
      // Kept at once, because later calls may overwrite errno before Fetch builds its message.
      t->writeErrno = errno;
      return 0;
    }
  } else {
    t->out->body.append(data, n);
  }
  return n;
}

// Called once per header line, line ending included and without a terminating null, hence the
// string built from n bytes. Clearing at each status line leaves only the last response's headers.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  // Each response of a redirect chain starts again with its status line.
  if (line.rfind("HTTP/", 0) == 0) {
    t->out->headers.clear();
    return n;
  }
  AddHeaderLine(line, t->out->headers);
  return n;
}

// A nonzero return makes libcurl abort, which Fetch then reports as a ConnectionError.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->IsSet() ? 1 : 0;
}

Response Fetch(const WebRequest::Spec& spec, const CurlWeb::Limits& limits,
               const engine::TaskGroup::CancelFlag& stopping) {
  Response r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "Cannot start a web request";
    return r;
  }
  Transfer t;
  t.spec = &spec;
  t.stopping = &stopping;
  t.out = &r;
  if (!spec.filePath.empty()) {
    t.file = std::fopen(spec.filePath.c_str(), "wb");
    if (!t.file) {
      curl_easy_cleanup(curl);
      r.result = Result::DataProcessingError;
      r.error = "Cannot write " + spec.filePath + ": " + std::strerror(errno);
      return r;
    }
  }
  // libcurl writes here during the transfer, so it must outlive curl_easy_perform; an empty first
  // byte afterwards means no detail was given.
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, spec.url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, spec.filePath.empty() ? limits.longestMs : limits.longestToFileMs);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "PictureQuiz/1.0");
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Progress calls are off by default; without this OnProgress would not run and stopping would go
  // unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (spec.kind == WebRequest::Kind::Head) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    // Refused before a byte arrives when the server announces more.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(spec.maxBytes));
  }
  CURLcode code = curl_easy_perform(curl);
  // Must come before the cleanup, which frees the handle; the code is 0 when no response arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.responseCode);
  curl_easy_cleanup(curl);
  bool closeFailed = false;
  if (t.file) {
    // On the disk before anyone renames it into place.
    if (code == CURLE_OK) closeFailed = std::fflush(t.file) != 0 || ::fsync(fileno(t.file)) != 0;
    // fclose stands first so that the file is closed even when the flush already failed.
    closeFailed = std::fclose(t.file) != 0 || closeFailed;
  }

  // The order of these cases matters. An over-long body also ends with a libcurl error, so the
  // flags are looked at before the general code test; a 404 whose error page runs over the cap is
  // reported as over the cap, since code is then not CURLE_OK.
  if (code == CURLE_OK && r.responseCode >= 400) {
    r.result = Result::ProtocolError;
    r.error = "HTTP " + std::to_string(r.responseCode);
  } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.result = Result::DataProcessingError;
    r.error = CapText(spec.maxBytes);
  } else if (t.writeFailed || closeFailed) {
    r.result = Result::DataProcessingError;
    // A failed flush, sync or close leaves writeErrno at 0, so the message falls back to EIO.
    r.error = "Cannot write " + spec.filePath + ": " + std::strerror(t.writeErrno ? t.writeErrno : EIO);
  } else if (code != CURLE_OK) {
    r.result = Result::ConnectionError;
    r.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code));
  } else {
    r.result = Result::Success;
  }
  if (r.result != Result::Success) {
    r.body.clear();
    if (!spec.filePath.empty()) std::remove(spec.filePath.c_str());
  } else {
    DecodeBody(spec, r, limits.maxPictureSide);
  }
  return r;
}

}  // namespace

void CurlWeb::Start(std::shared_ptr<WebRequest> request) {
  WebRequest::Spec spec = request->spec();
  std::string local;
  if (!AcceptOrRefuse(request, local)) return;
  if (local.empty()) {
    // Once, on the main thread, before any worker uses libcurl.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
  }
  // The worker gets its own copies of spec, local and the limits, so it does not touch the
  // request.
  m_tasks.PostTaskAndReply(
      [spec, local, limits = m_limits, stopping = m_tasks.cancelFlag()] {
        return local.empty() ? Fetch(spec, limits, stopping) : ReadPacked(spec, local, limits.maxPictureSide);
      },
      // The request (and its last reference) stays on the main thread.
      [request](Response r) { request->Complete(std::move(r)); }, engine::kMayBlock);
}

}  // namespace platform
