/*
 * Runs WebRequest against an HTTP server held by the fixture and checks what a finished request
 * reports. A test registers an answer under a path, builds a request with Get, Head, GetToFile or
 * GetTexture and runs it to its end with Finish, or awaits it from a routine. Result, error,
 * headers, body, texture and target file are read after that, because a request completes in a
 * later frame than the one that sent it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "net/WebFixture.h"

namespace {

using engine::WebRequest;
namespace fs = std::filesystem;

// The pattern depends on nothing but the index, so a test can build the expected body again
// instead of keeping it. 31 is odd, so all 256 byte values come up before it repeats, zero bytes
// included: 7, 38, 69 and so on. A body cut at a zero byte would therefore compare unequal.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 31 + 7);
  return s;
}

// Goes through a file because WriteTestPng takes a path; pic.png stays behind in dir. A failed
// read gives an empty string.
std::string PngBytes(const std::string& dir, int w, int h) {
  std::string path = dir + "/pic.png";
  WriteTestPng(path, w, h);
  return engine::Files::ReadAll(path).value_or("");
}

// The awaiting test needs a component to start its routine on. The request is a member so that the
// test can still read it after the routine has ended.
class Fetcher : public engine::Component {
 public:
  std::shared_ptr<WebRequest> request;
  uint64_t sentFrame = 0, doneFrame = 0;
  bool resumed = false;
  // url is taken by value: the coroutine keeps its own copy, which outlives the temporary passed
  // in by the caller. The two frame numbers are taken on either side of the await and so show when
  // it resumed.
  engine::Routine Fetch(std::string url) {
    request = WebRequest::Get(url);
    sentFrame = engine::Time::frameCount();
    co_await request->Send();
    doneFrame = engine::Time::frameCount();
    resumed = true;
  }
};

TEST_F(WebTest, ARoutineAwaitsTheWholeBodyAndResumesInALaterFrame) {
  server.Serve("/body", Bytes(300000));
  auto* f = Make("Fetcher")->AddComponent<Fetcher>();
  Awaken();
  f->StartRoutine(f->Fetch(server.Url("/body")));
  // No frame has run since the start, so even an instant answer must not have resumed the routine
  // yet.
  EXPECT_FALSE(f->resumed);
  ASSERT_TRUE(FramesUntil([&] { return f->resumed; }));
  EXPECT_GT(f->doneFrame, f->sentFrame);
  EXPECT_TRUE(f->request->succeeded()) << f->request->error();
  EXPECT_EQ(f->request->body(), Bytes(300000));
  EXPECT_EQ(f->request->responseCode(), 200);
}

TEST_F(WebTest, HeadGivesTheAnnouncedLengthWithoutTheBody) {
  server.Serve("/video", Bytes(12345));
  auto r = WebRequest::Head(server.Url("/video"));
  ASSERT_TRUE(Finish(r));
  ASSERT_TRUE(r->succeeded()) << r->error();
  // Two spellings of one name: the lookup ignores case.
  EXPECT_EQ(r->GetResponseHeader("content-length").value_or(""), "12345");
  EXPECT_EQ(r->GetResponseHeader("Content-Length").value_or(""), "12345");
  EXPECT_TRUE(r->body().empty());
  // An empty body could also come from a GET whose data was dropped; the server's own counts rule
  // that out.
  EXPECT_EQ(server.Count("HEAD", "/video"), 1);
  EXPECT_EQ(server.Count("GET", "/video"), 0);
}

TEST_F(WebTest, HeadOfAChunkedBodyHasNoLength) {
  server.Chunked("/chunked", std::string(1000, 'c'));
  auto r = WebRequest::Head(server.Url("/chunked"));
  ASSERT_TRUE(Finish(r));
  // A missing header comes back as no value, which a caller can tell from a length of 0.
  EXPECT_FALSE(r->GetResponseHeader("Content-Length").has_value());
}

TEST_F(WebTest, GetToFileStreamsTheBodyIntoTheFile) {
  server.Serve("/big", Bytes(3 << 20));
  std::string path = DataFile("download.part");
  auto r = WebRequest::GetToFile(server.Url("/big"), path);
  ASSERT_TRUE(Finish(r));
  ASSERT_TRUE(r->succeeded()) << r->error();
  // The bytes go to the file alone, yet bytesReceived still counts them: 3 << 20 is 3145728.
  EXPECT_TRUE(r->body().empty());
  EXPECT_EQ(r->bytesReceived(), 3u << 20);
  EXPECT_EQ(engine::Files::ReadAll(path).value_or(""), Bytes(3 << 20));
}

TEST_F(WebTest, ATextureRequestDecodesThePicture) {
  server.Serve("/pic.png", PngBytes(dataDir, 40, 30), "image/png");
  server.Serve("/page.html", "<html>an error page</html>", "text/html");
  auto ok = WebRequest::GetTexture(server.Url("/pic.png"));
  auto bad = WebRequest::GetTexture(server.Url("/page.html"));
  ASSERT_TRUE(Finish(ok));
  ASSERT_TRUE(Finish(bad));
  ASSERT_TRUE(ok->succeeded()) << ok->error();
  ASSERT_NE(ok->texture(), nullptr);
  EXPECT_EQ(ok->texture()->width, 40);
  EXPECT_EQ(ok->texture()->height, 30);
  // WriteTestPng paints RGBA 40 80 C0 FF.
  EXPECT_EQ(ok->texture()->pixels->pixels[0], 0xFF4080C0u);
  // The page arrives in full and fails at decoding, which has a result value of its own.
  EXPECT_FALSE(bad->succeeded());
  EXPECT_EQ(bad->result(), WebRequest::Result::DataProcessingError);
  EXPECT_EQ(bad->texture(), nullptr);
}

// Every way a server can let a download down ends the request with an error
// text, in bounded time, and leaves no partial file behind.
TEST_F(WebTest, MisbehavingServersEndTheRequestWithAnError) {
  server.NotFound("/404");
  server.ServerError("/500");
  std::string body = Bytes(200000);
  // The two numbers are the length announced and the bytes sent: 200000 against 100000 here,
  // 205000 against 200000 below. Both bodies end short of the promise.
  server.Truncated("/truncated", body, body.size(), body.size() / 2);
  server.Truncated("/longer", body, body.size() + 5000, body.size());
  server.NoAnswer("/silent");
  server.SlowDrip("/drip");
  server.RedirectLoop("/loop");
  server.Serve("/huge", Bytes(9 << 20));
  // Without an announced length the limit cannot be applied up front; it has to stop the transfer
  // while the bytes are counted.
  server.Chunked("/huge-chunked", Bytes(9 << 20));
  struct Case {
    std::string url;
    // An empty text is found in every string, so those cases ask just for some error. Where the
    // first letter is left off, Connect and connect both match.
    std::string errorHas;
  };
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/x", "onnect"},
      {server.Url("/404"), "404"},
      {server.Url("/500"), "500"},
      {server.Url("/truncated"), ""},
      {server.Url("/longer"), ""},
      {server.Url("/silent"), ""},
      {server.Url("/drip"), ""},
      {server.Url("/loop"), "edirect"},
      {server.Url("/huge"), "limit"},
      {server.Url("/huge-chunked"), "limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string path = DataFile("case.part");
    auto r = WebRequest::GetToFile(c.url, path);
    // Has to be set before Finish gets the transfer going.
    r->SetMaxBytes(WebRequest::kTextureCap);
    ASSERT_TRUE(Finish(r)) << "no answer in time";
    EXPECT_FALSE(r->succeeded());
    EXPECT_FALSE(r->error().empty());
    EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << r->error();
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST_F(WebTest, OnlyWebAddressesAndPackedFilesAreFetched) {
  std::string packed = engine::Files::StreamingPath("VideoPromo/promo-ES.mp4");
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {packed, true},
      {"file://" + packed, true},
      {engine::Files::StreamingPath("../Resources/jsonData.json"), false},
      {"/etc/passwd", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/x", false},
      {"gopher://127.0.0.1/x", false},
      {"relative/path", false},
      {"http://127.0.0.1/with space", false},
      // Reserved names are refused before any name server is asked.
      {"https://house-ads.invalid/banner1.png", false},
      {"https://user@Ads.INVALID.:443/x", false},
      {"https://invalid/x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string local, why;
    // The check by itself and a real request have to agree on each address.
    EXPECT_EQ(WebRequest::Accepts(c.url, local, why), c.accepted) << why;
    auto r = WebRequest::Get(c.url);
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->succeeded(), c.accepted) << r->error();
  }
  // A packed file has no server to announce its length, so the header has to match the size on
  // disk. Were the file missing, the fallbacks would differ, empty against 0, and the test would
  // fail.
  auto head = WebRequest::Head(packed);
  ASSERT_TRUE(Finish(head));
  EXPECT_EQ(head->GetResponseHeader("Content-Length").value_or(""),
            std::to_string(engine::Files::Size(packed).value_or(0)));
}

TEST_F(WebTest, ARedirectToAnotherSchemeIsNotFollowed) {
  // The first address is an accepted one, so the check on it says nothing about where the redirect
  // leads.
  server.server().Get("/to-file",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
  auto r = WebRequest::Get(server.Url("/to-file"));
  ASSERT_TRUE(Finish(r));
  EXPECT_FALSE(r->succeeded());
  EXPECT_TRUE(r->body().empty());
}

TEST_F(WebTest, WithoutABackendARequestFailsInALaterFrame) {
  engine::Web::SetBackend(nullptr);
  auto r = WebRequest::Get("http://127.0.0.1:1/x");
  r->Send();
  // Even with nothing to send through, Send does not complete the request on the spot, so an
  // awaiting routine sees the same order as with a real answer.
  EXPECT_FALSE(r->isDone());
  Frames(1);
  EXPECT_TRUE(r->isDone());
  EXPECT_FALSE(r->succeeded());
}

}  // namespace
