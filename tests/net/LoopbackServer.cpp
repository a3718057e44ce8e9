/*
 * Runs an HTTP server inside the test process, with GET routes that answer properly or fail in one
 * chosen way. The constructor binds a port and starts the listening thread; later calls add routes
 * whose handlers count the request, then fill in a reply or give httplib a provider that it calls
 * until the body ends. Handlers run on httplib's threads, so the counts sit behind a mutex and the
 * closing flag is atomic. Slow handlers watch that flag, which lets the destructor join promptly.
 */
#include "net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>

LoopbackServer::LoopbackServer() {
  // One request per connection: CloseDelimited relies on the close after a reply to end its body.
  m_server.set_keep_alive_max_count(1);
  m_server.set_read_timeout(2, 0);
  m_server.set_write_timeout(2, 0);
  m_port = m_server.bind_to_any_port("127.0.0.1");
  m_thread = std::thread([this] { m_server.listen_after_bind(); });
  // Waits up to 2000 sleeps of 1 ms for the accept loop, so that the destructor's stop meets a
  // running server even when a test ends at once.
  for (int i = 0; i < 2000 && !m_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // Must be set before the join: the listening thread returns only once its handlers have, and
  // NoAnswer would otherwise hold it for up to 30 seconds.
  m_closing = true;
  m_server.stop();
  if (m_thread.joinable()) m_thread.join();
}

void LoopbackServer::Record(const httplib::Request& req) {
  std::lock_guard lock(m_mutex);
  // httplib passes HEAD requests to the GET handlers too, so the method is part of the key: "HEAD
  // /a" and "GET /a" count apart.
  ++m_counts[req.method + " " + req.path];
}

int LoopbackServer::Count(const std::string& method, const std::string& path) {
  std::lock_guard lock(m_mutex);
  auto it = m_counts.find(method + " " + path);
  return it == m_counts.end() ? 0 : it->second;
}

void LoopbackServer::Stall(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!m_closing && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void LoopbackServer::Serve(const std::string& path, std::string body, const std::string& type) {
  m_server.Get(path, [this, body = std::move(body), type](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.set_content(body, type);
  });
}

void LoopbackServer::NotFound(const std::string& path) {
  m_server.Get(path, [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.status = 404;
    res.set_content("<html>not here</html>", "text/html");
  });
}

void LoopbackServer::ServerError(const std::string& path) {
  m_server.Get(path, [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.status = 500;
    res.set_content("<html>broken</html>", "text/html");
  });
}

void LoopbackServer::Truncated(const std::string& path, std::string body, size_t announced, size_t sent) {
  m_server.Get(path,
               [this, body = std::move(body), announced, sent](const httplib::Request& req, httplib::Response& res) {
                 Record(req);
                 res.set_content_provider(announced, "application/octet-stream",
                                          [body, sent](size_t offset, size_t length, httplib::DataSink& sink) {
                                            if (offset >= sent) return false;  // drops the connection
                                            // With 1000 announced, 300 sent and a 500-byte body,
                                            // the first call writes min(1000, 300, 500) = 300
                                            // bytes; the next, at offset 300, returns false and
                                            // the client lacks 700.
                                            size_t n = std::min({length, sent - offset, body.size() - offset});
                                            sink.write(body.data() + offset, n);
                                            return true;
                                          });
               });
}

void LoopbackServer::NoAnswer(const std::string& path) {
  m_server.Get(path, [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    // httplib writes the response after the handler returns, so until then the client gets not
    // even a status line.
    Stall(30000);
    res.status = 204;
  });
}

void LoopbackServer::SlowDrip(const std::string& path) {
  m_server.Get(path, [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.set_content_provider(1000000, "application/octet-stream", [this](size_t, size_t, httplib::DataSink& sink) {
      // One byte per 400 ms is 2.5 bytes a second. Stall returns early on closing, hence the check
      // after it.
      Stall(400);
      if (m_closing) return false;
      sink.write("x", 1);
      return true;
    });
  });
}

void LoopbackServer::RedirectLoop(const std::string& path) {
  m_server.Get(path, [this, path](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.set_redirect(path);
  });
}

void LoopbackServer::Chunked(const std::string& path, std::string body) {
  auto shared = std::make_shared<std::string>(std::move(body));
  m_server.Get(path, [this, shared](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    // The sent counter lives in a provider built anew for each request, so downloads start at byte
    // 0 while sharing one body. 150000 bytes go out as 65536, 65536 and 18928, then done ends the
    // chunks.
    res.set_chunked_content_provider("application/octet-stream",
                                     [this, shared, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                                       if (m_closing) return false;
                                       if (sent >= shared->size()) {
                                         sink.done();
                                         return true;
                                       }
                                       size_t n = std::min<size_t>(65536, shared->size() - sent);
                                       sink.write(shared->data() + sent, n);
                                       sent += n;
                                       return true;
                                     });
  });
}

void LoopbackServer::CloseDelimited(const std::string& path, std::string body, size_t sent, long long headLength) {
  auto shared = std::make_shared<std::string>(body.substr(0, std::min(sent, body.size())));
  m_server.Get(path, [this, shared, headLength](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    // HEAD may announce more than GET delivers, and comparing the two is then how a client can
    // tell that the body was cut.
    if (req.method == "HEAD") {
      if (headLength >= 0) res.set_header("Content-Length", std::to_string(headLength));
      return;
    }
    res.set_content_provider("video/mp4", [this, shared](size_t offset, httplib::DataSink& sink) {
      if (m_closing) return false;
      if (offset >= shared->size()) {
        sink.done();
        return true;
      }
      sink.write(shared->data() + offset, std::min<size_t>(65536, shared->size() - offset));
      return true;
    });
  });
}

void LoopbackServer::Trickle(const std::string& path, std::string body, size_t bytesPerSecond) {
  auto shared = std::make_shared<std::string>(std::move(body));
  m_server.Get(path, [this, shared, bytesPerSecond](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.set_content_provider(shared->size(), "video/mp4",
                             [this, shared, bytesPerSecond](size_t offset, size_t, httplib::DataSink& sink) {
                               Stall(100);
                               if (m_closing) return false;
                               // At 50000 bytes a second each 100 ms step sends 5000. Below 10 the
                               // division gives 0, so the floor of 1 keeps the offset moving.
                               sink.write(shared->data() + offset,
                                          std::min(std::max<size_t>(bytesPerSecond / 10, 1), shared->size() - offset));
                               return true;
                             });
  });
}

int UnusedLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname then reads back in network byte
  // order.
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  ::close(fd);  // bound but never listened on: connections are refused
  return port;
}
