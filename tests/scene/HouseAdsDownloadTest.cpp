// Hostile promo video downloads, as the game meets them: real files made
// with the ffmpeg program, served by a loopback server that misbehaves on
// purpose, fetched by the real web requests and checked by the real video
// helper process. Whatever arrives, the kept copy stays until a whole,
// playable advert replaces it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Video.h"
#include "engine/Web.h"
#include "game/ads/OfflineAdController.h"
#include "net/LoopbackServer.h"
#include "net/WebFixture.h"
#include "platform/media/VideoProcess.h"
#include "scene/QuizSceneFixture.h"

namespace {

namespace fs = std::filesystem;

const char* kDownloaded = "✅ Video descargado en: ";
const char* kVideoFailed = "❌ Error al descargar el video desde: ";

bool Ffmpeg(const std::string& args) {
  return std::system(("ffmpeg -nostdin -loglevel error -y " + args).c_str()) == 0;
}

// The videos, made once for the whole suite (about a second).
struct Videos {
  std::string dir;
  std::string a, b, mkv, mpeg4, long3h, large;
  bool ok = false;
};

const Videos& Made() {
  static Videos v = [] {
    Videos m;
    m.dir = (fs::temp_directory_path() / ("quiz-hostile-" + std::to_string(::getpid()))).string();
    fs::create_directories(m.dir);
    auto path = [&](const char* name) { return m.dir + "/" + name; };
    // Header first, as a web server's videos are made: a cut copy still
    // opens, and only reading it to its end shows what is missing.
    const std::string x264 = " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -movflags +faststart ";
    m.ok =
        Ffmpeg("-f lavfi -i testsrc=size=160x120:rate=10:duration=3" + x264 + path("a.mp4")) &&
        Ffmpeg("-f lavfi -i testsrc2=size=160x120:rate=10:duration=3" + x264 + path("b.mp4")) &&
        Ffmpeg("-f lavfi -i testsrc=size=160x120:rate=10:duration=2 -c:v libx264 -preset ultrafast " + path("v.mkv")) &&
        Ffmpeg("-f lavfi -i testsrc=size=160x120:rate=10:duration=2 -c:v mpeg4 " + path("mpeg4.mp4")) &&
        // Three hours of one picture a minute: small, and as long as its header says.
        Ffmpeg("-f lavfi -i color=c=blue:size=64x64:rate=1/60:duration=10800" + x264 + path("3h.mp4")) &&
        Ffmpeg("-f lavfi -i color=c=red:size=4096x2160:rate=1:duration=1" + x264 + path("large.mp4"));
    for (auto [field, name] : {std::pair{&m.a, "a.mp4"},
                               {&m.b, "b.mp4"},
                               {&m.mkv, "v.mkv"},
                               {&m.mpeg4, "mpeg4.mp4"},
                               {&m.long3h, "3h.mp4"},
                               {&m.large, "large.mp4"}})
      *field = engine::Files::ReadAll(path(name)).value_or("");
    fs::remove_all(m.dir);
    return m;
  }();
  return v;
}

std::string Gzip(const std::string& bytes) {
  const std::string in = (fs::temp_directory_path() / ("quiz-gz-" + std::to_string(::getpid()))).string();
  engine::Files::WriteAll(in, bytes);
  std::system(("gzip -f -n '" + in + "'").c_str());
  std::string out = engine::Files::ReadAll(in + ".gz").value_or("");
  fs::remove(in + ".gz");
  return out;
}

// Short limits for the whole transfer too, so a trickle ends in seconds.
platform::CurlWeb::Limits Limits() {
  platform::CurlWeb::Limits l = TestLimits();
  l.longestToFileMs = 3000;
  // Far below the trickle's 2 KB a second, however the machine schedules it.
  l.lowSpeedBytesPerSecond = 100;
  l.lowSpeedSeconds = 3;
  return l;
}

platform::VideoProcess::Options Helper() {
  platform::VideoProcess::Options o;
  o.helperPaths = {QUIZ_VIDEO_HELPER};
  o.strictTiming = true;
  return o;
}

class HouseAdsDownloadTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    ASSERT_TRUE(Made().ok) << "the ffmpeg program could not make the test videos";
    WriteBank(40);
    promo = engine::Files::ReadAll(engine::Files::StreamingPath("VideoPromo/promo-ES.mp4")).value_or("");
    ASSERT_FALSE(promo.empty());
    engine::Web::SetBackend(&web);
    engine::Video::SetBackend(&video);
    server.Serve("/promo-ES.mp4", promo, "video/mp4");
    values.remoteVideoPromoUrl = server.Url("/promo-ES.mp4");
    Start();
    ASSERT_TRUE(FramesUntil([&] { return log().Contains(kDownloaded); }));
    ASSERT_TRUE(Kept(promo));
  }
  void TearDown() override {
    engine::Web::SetBackend(nullptr);
    engine::Video::SetBackend(nullptr);
    QuizSceneTest::TearDown();
  }
  game::OfflineAdController* ads() { return refs.offlineAds; }
  // Whether the kept copy is `video`, byte for byte (sizes told, not bytes).
  ::testing::AssertionResult Kept(const std::string& video) const {
    const std::string kept = ReadDataFile("promo-ES.mp4");
    if (kept == video) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the kept copy has " << kept.size() << " bytes, not the " << video.size()
                                         << " expected";
  }
  // Fetches `path` as the promo video; the line that ended it.
  std::string Fetch(const std::string& path) {
    log().Clear();
    const std::string url = server.Url(path);
    ads()->remoteVideoPromoUrl = url;
    ads()->TryReloadRemoteVideo();
    std::string ended;
    FramesUntil([&] {
      for (const auto& e : log().entries())
        if (e.text.rfind(kDownloaded, 0) == 0 || e.text.rfind(kVideoFailed + url, 0) == 0) ended = e.text;
      return !ended.empty();
    });
    return ended;
  }

  std::string promo;
  LoopbackServer server;
  platform::CurlWeb web{Limits()};
  platform::VideoProcess video{Helper()};
};

TEST_F(HouseAdsDownloadTest, OnlyAWholePlayableAdvertReplacesTheKeptCopy) {
  const Videos& v = Made();
  const std::string& a = v.a;
  std::string spliced = a.substr(0, a.size() / 2) + v.b.substr(a.size() / 2);
  spliced.resize(a.size(), '\0');
  server.CloseDelimited("/cut-no-length.mp4", a, a.size() / 2);
  server.CloseDelimited("/cut-head-length.mp4", a, a.size() / 2, (long long)a.size());
  server.Serve("/spliced.mp4", spliced, "video/mp4");
  server.Serve("/gzip.mp4", Gzip(promo), "video/mp4");
  server.Serve("/matroska.mp4", v.mkv, "video/mp4");
  server.Serve("/mpeg4.mp4", v.mpeg4, "video/mp4");
  server.Serve("/3h.mp4", v.long3h, "video/mp4");
  server.Serve("/large.mp4", v.large, "video/mp4");
  // 2 KB a second is far above the stall limit: only the limit on the
  // whole transfer ends it.
  server.Trickle("/trickle.mp4", a, 2000);
  struct Case {
    const char* path;
    const char* why;  // part of the reason logged
  };
  const Case refused[] = {
      {"/cut-no-length.mp4", "not a playable video"},
      {"/cut-head-length.mp4", "bytes came, the server announced"},
      {"/spliced.mp4", "not a playable video"},
      {"/gzip.mp4", "not an MP4 video"},
      {"/matroska.mp4", "not an MP4 video"},
      {"/mpeg4.mp4", "its codec is not one the game plays (mpeg4"},
      {"/3h.mp4", "it lasts 10800 s, longer than an advert"},
      {"/large.mp4", "its pictures are 4096x2160, larger than an advert needs"},
      {"/trickle.mp4", "timed out"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.path);
    const std::string line = Fetch(c.path);
    EXPECT_EQ(line.rfind(kVideoFailed + server.Url(c.path) + " - ", 0), 0u) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, kVideoFailed));
    EXPECT_TRUE(Kept(promo));
  }
  // Nothing of theirs is left beside the kept copy.
  for (auto& e : fs::directory_iterator(dataDir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();

  // A whole video replaces it, with or without a length announced.
  server.CloseDelimited("/whole-no-length.mp4", a, a.size());
  server.Serve("/b.mp4", v.b, "video/mp4");
  for (auto [path, body] : {std::pair{"/whole-no-length.mp4", &a}, {"/b.mp4", &v.b}}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Fetch(path), kDownloaded + DataFile("promo-ES.mp4"));
    EXPECT_TRUE(Kept(*body));
  }
  // And it plays.
  ads()->ShowInterstitialOffline();
  EXPECT_TRUE(FramesUntil([&] { return ads()->interstitialVideoPlayer->isPlaying(); }));
}

}  // namespace
