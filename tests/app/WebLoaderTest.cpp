// The web backend loaded from its module: requests made while it loads
// wait for it, and without it every web address fails as with no network.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/quiz/WebLoader.h"
#include "engine/Component.h"
#include "engine/Files.h"
#include "net/WebFixture.h"

namespace {

using engine::WebRequest;

// A module path that holds the loader until the test lets it go: a FIFO
// blocks its reader in open() until a writer comes, then reads as empty,
// and the loader goes on to the next path.
class Gate {
 public:
  explicit Gate(std::string path) : m_path(std::move(path)) { ::mkfifo(m_path.c_str(), 0600); }
  ~Gate() { Open(); }
  const std::string& path() const { return m_path; }
  // True once the loader was waiting on it and has been let through.
  bool Open() {
    if (m_open) return true;
    // A writer opens without blocking only once the reader is there.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        ::close(fd);
        return m_open = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

 private:
  std::string m_path;
  bool m_open = false;
};

class Fetcher : public engine::Component {
 public:
  bool resumed = false;
  engine::Routine Fetch(std::shared_ptr<WebRequest> request) {
    co_await request->Send();
    resumed = true;
  }
};

class WebLoaderTest : public WebTest {
 protected:
  void Use(std::vector<std::string> paths, bool loadOnRequest = true) {
    loader = std::make_unique<app::WebLoader>(std::move(paths), loadOnRequest);
    engine::Web::SetBackend(loader.get());
  }
  std::unique_ptr<app::WebLoader> loader;
};

TEST_F(WebLoaderTest, RequestsMadeWhileTheModuleLoadsWaitAndThenComplete) {
  auto gate = std::make_unique<Gate>(DataFile("gate.so"));
  Use({gate->path(), QUIZ_NET_MODULE});
  server.Serve("/a", "first");
  server.Serve("/b", "second");
  auto a = WebRequest::Get(server.Url("/a"));
  auto head = WebRequest::Head(server.Url("/b"));
  auto* stopped = Make("Stopped")->AddComponent<Fetcher>();
  Awaken();
  auto abandoned = WebRequest::Get(server.Url("/b"));
  engine::RoutineHandle handle = stopped->StartRoutine(stopped->Fetch(abandoned));
  a->Send();
  head->Send();
  Frames(3);
  EXPECT_FALSE(a->isDone());
  EXPECT_FALSE(head->isDone());
  EXPECT_EQ(server.Count("GET", "/a"), 0);
  // The routine waiting for it is stopped: the others go on regardless.
  stopped->StopRoutine(handle);
  auto late = WebRequest::Get(server.Url("/a"));
  late->Send();

  ASSERT_TRUE(gate->Open());
  ASSERT_TRUE(FramesUntil([&] { return a->isDone() && head->isDone() && late->isDone(); }));
  EXPECT_TRUE(a->succeeded()) << a->error();
  EXPECT_EQ(a->body(), "first");
  EXPECT_TRUE(head->succeeded()) << head->error();
  EXPECT_EQ(head->GetResponseHeader("Content-Length").value_or(""), "6");
  EXPECT_EQ(late->body(), "first");
  // Once loaded, a request goes straight to the backend.
  auto after = WebRequest::Get(server.Url("/b"));
  ASSERT_TRUE(Finish(after));
  EXPECT_EQ(after->body(), "second");
  Frames(2);
  EXPECT_FALSE(stopped->resumed);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "No web requests"));
}

// As the game has it: the requests of its first frames wait for the load
// that follows the first frame.
TEST_F(WebLoaderTest, RequestsCanWaitForTheLoadAfterTheFirstFrame) {
  Use({QUIZ_NET_MODULE}, false);
  server.Serve("/a", "first");
  auto a = WebRequest::Get(server.Url("/a"));
  a->Send();
  Frames(3);
  EXPECT_FALSE(a->isDone());
  EXPECT_EQ(server.Count("GET", "/a"), 0);
  loader->Preload();
  ASSERT_TRUE(FramesUntil([&] { return a->isDone(); }));
  EXPECT_EQ(a->body(), "first");
}

// The packed copies are the game's own files: read at once, the module
// neither waited for nor loaded.
TEST_F(WebLoaderTest, PackedCopiesAreReadWithoutTheModule) {
  Use({DataFile("missing.so")}, false);
  server.Serve("/a", "body");
  auto web = WebRequest::Get(server.Url("/a"));
  web->Send();
  const std::string packed = engine::Files::StreamingPath("VideoPromo/promo-ES.mp4");
  auto local = WebRequest::Get(packed);
  ASSERT_TRUE(Finish(local));
  EXPECT_TRUE(local->succeeded()) << local->error();
  EXPECT_EQ(local->body().size(), engine::Files::Size(packed).value_or(0));
  EXPECT_FALSE(web->isDone()) << "a web address still waits for the module";
  EXPECT_FALSE(log().Contains("No web requests")) << "no load was tried";
}

// After the first frame an offline player's game leaves libcurl out until
// a request needs it; requests already waiting, or a network, load it.
TEST_F(WebLoaderTest, AfterTheFirstFrameTheModuleLoadsOnlyWhenSomethingNeedsIt) {
  server.Serve("/a", "first");
  {
    SCOPED_TRACE("offline, nothing waiting: loaded by the first request");
    Use({DataFile("missing.so"), QUIZ_NET_MODULE}, false);
    loader->AfterFirstFrame(false);
    Frames(3);
    auto a = WebRequest::Get(server.Url("/a"));
    ASSERT_TRUE(Finish(a));
    EXPECT_EQ(a->body(), "first");
  }
  {
    SCOPED_TRACE("offline, nothing waiting, no module: nothing tried until asked");
    log().Clear();
    Use({DataFile("missing.so")}, false);
    loader->AfterFirstFrame(false);
    Frames(3);
    EXPECT_FALSE(log().Contains("No web requests"));
    auto a = WebRequest::Get(server.Url("/a"));
    ASSERT_TRUE(Finish(a));
    EXPECT_EQ(a->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(log().Count("No web requests: the web module could not be loaded"), 1u);
  }
  for (bool networkUp : {false, true}) {
    SCOPED_TRACE(networkUp ? "network up" : "a request waiting");
    Use({QUIZ_NET_MODULE}, false);
    auto a = WebRequest::Get(server.Url("/a"));
    if (!networkUp) a->Send();
    loader->AfterFirstFrame(networkUp);
    if (networkUp) a->Send();
    ASSERT_TRUE(FramesUntil([&] { return a->isDone(); }));
    EXPECT_EQ(a->body(), "first");
  }
}

TEST_F(WebLoaderTest, WithoutTheModuleTheWebFailsAsOfflineAfterOneWarning) {
  const std::string damaged = DataFile("damaged.so");
  WriteDataFile("damaged.so", std::string(4096, 'x'));
  struct Case {
    std::string path, why;
  } cases[] = {{DataFile("missing.so"), "No such file"}, {damaged, "invalid ELF header"}};
  server.Serve("/a", "body");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log().Clear();
    Use({c.path});
    auto first = WebRequest::Get(server.Url("/a"));
    auto second = WebRequest::GetTexture(server.Url("/a"));
    first->Send();
    second->Send();
    ASSERT_TRUE(FramesUntil([&] { return first->isDone() && second->isDone(); }));
    auto third = WebRequest::Head(server.Url("/a"));
    ASSERT_TRUE(Finish(third));
    for (const auto& r : {first, second, third}) {
      EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
      EXPECT_FALSE(r->error().empty());
    }
    EXPECT_EQ(server.Count("GET", "/a"), 0);
    // The packed copies need no network: they are still read.
    const std::string packed = engine::Files::StreamingPath("VideoPromo/promo-ES.mp4");
    auto local = WebRequest::Get(packed);
    ASSERT_TRUE(Finish(local));
    EXPECT_TRUE(local->succeeded()) << local->error();
    EXPECT_EQ(local->body().size(), engine::Files::Size(packed).value_or(0));
    EXPECT_GT(local->body().size(), 0u);
    EXPECT_EQ(log().Count("No web requests: the web module could not be loaded"), 1u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, c.path));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, c.why));
  }
}

}  // namespace
