#pragma once
// A real HTTP server on 127.0.0.1 for the tests, on a port of its own, that
// serves files and can misbehave on purpose. Handlers that stall end as soon
// as the server is closing, so a test never waits on them.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  int port() const { return m_port; }
  httplib::Server& server() { return m_server; }

  // A file at `path`; HEAD answers with its Content-Length.
  void Serve(const std::string& path, std::string body, const std::string& type = "application/octet-stream");
  // The misbehaviours.
  void NotFound(const std::string& path);
  void ServerError(const std::string& path);
  // Announces `announced` bytes, sends the first `sent` of `body`, then
  // closes the connection.
  void Truncated(const std::string& path, std::string body, size_t announced, size_t sent);
  // Accepts the request and never answers.
  void NoAnswer(const std::string& path);
  // A few bytes now and then, far below any sane speed.
  void SlowDrip(const std::string& path);
  // Redirects to itself forever.
  void RedirectLoop(const std::string& path);
  // A body with no length announced (chunked).
  void Chunked(const std::string& path, std::string body);
  // The first `sent` bytes of `body` with no length and no chunks: the
  // connection's close ends the body. HEAD announces `headLength` when it
  // is not negative, nothing otherwise.
  void CloseDelimited(const std::string& path, std::string body, size_t sent, long long headLength = -1);
  // `body` at about `bytesPerSecond`, in tenths of a second.
  void Trickle(const std::string& path, std::string body, size_t bytesPerSecond);

  int Count(const std::string& method, const std::string& path);

  // Sleeps in small steps until the server closes or `ms` passed.
  void Stall(int ms);

 private:
  void Record(const httplib::Request& req);
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  std::atomic<bool> m_closing{false};
  std::mutex m_mutex;
  std::map<std::string, int> m_counts;
};

// A loopback port where nothing listens: connections are refused.
int UnusedLoopbackPort();
