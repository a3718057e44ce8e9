// The real game against a loopback server holding its own house adverts:
// the banners on screen are the downloaded ones, the video is fetched, kept
// and played.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/RunBinary.h"
#include "net/LoopbackServer.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(SDL_Surface* s, int x, int y) {
  auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

bool Near(Rgb p, int r, int g, int b, int tolerance = 40) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

SDL_Surface* LoadRgba(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

bool Ffmpeg(const std::string& args) {
  return std::system(("ffmpeg -nostdin -loglevel error -y " + args).c_str()) == 0;
}

TEST(HouseAdsRun, TheGameShowsTheDownloadedBannersAndPlaysTheDownloadedVideo) {
  std::string dir = MakeTempDir("house-ads");
  // Pictures and a video no packed asset looks like: a red and a green
  // banner, a blue video.
  ASSERT_TRUE(Ffmpeg("-f lavfi -i color=c=0xE02020:s=1080x170 -frames:v 1 '" + dir + "/banner1.png'"));
  ASSERT_TRUE(Ffmpeg("-f lavfi -i color=c=0x20C040:s=1080x170 -frames:v 1 '" + dir + "/banner2.png'"));
  ASSERT_TRUE(
      Ffmpeg("-f lavfi -i color=c=0x2040E0:s=540x960:r=30:d=4 -c:v libx264 -preset ultrafast -pix_fmt "
             "yuv420p '" +
             dir + "/promo-ES.mp4'"));
  LoopbackServer server;
  for (const char* name : {"banner1.png", "banner2.png", "promo-ES.mp4"})
    server.Serve(std::string("/ads/") + name, ReadFile(dir + "/" + name));

  std::string script =
      "waitlog ✅ Imagen del banner 1 cargada desde internet.\n"
      "waitlog ✅ Imagen del banner 2 cargada desde internet.\n"
      "waitlog ✅ Video descargado en: \n"
      "click Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm\nclick "
      "SdkOverlay/ConsentForm/Window/Consent\nclick Canvas/StartPanel/Play\n"
      // The house banner comes with the ad manager's first banner phase.
      "waitfor Canvas/HouseBanner\nwait 0.2\nscreenshot " +
      dir + "/a.png\nwait 5\nscreenshot " + dir + "/b.png\nwait 5\nscreenshot " + dir + "/c.png\n";
  for (int i = 0; i < 5; ++i) script += "answer correct\nwait 2\n";
  script += "waitfor Canvas/HouseAds/Interstitial\nwaitlog Comienza el contador\nwait 1\nscreenshot " + dir +
            "/video.png\nquit\n";
  WriteFile(dir + "/script.txt", script);
  // The test network has no banner or interstitial to give: the house ones show.
  RunResult r = RunQuiz(
      {"--headless", "--verbose", "--data-dir", dir + "/data", "--seed", "5", "--house-ads", server.Url("/ads"),
       "--log", dir + "/log.txt", "--script", dir + "/script.txt", "--ads", "banner.fill=0,interstitial.fill=0"},
      {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.output;
  std::string log = ReadFile(dir + "/log.txt");
  EXPECT_NE(log.find("📥 Usando video descargado desde internet."), std::string::npos) << log;
  EXPECT_EQ(ReadFile(dir + "/data/promo-ES.mp4"), ReadFile(dir + "/promo-ES.mp4"));
  EXPECT_EQ(server.Count("GET", "/ads/promo-ES.mp4"), 1);

  // 540 x 960 shots: the banner strip is the bottom 75 rows. The last
  // picture to arrive shows at once; from the first switch on they take
  // turns every 5 s.
  auto bannerColour = [&](const char* name) {
    SDL_Surface* shot = LoadRgba(dir + "/" + name);
    if (!shot) return std::string("unreadable");
    Rgb p = At(shot, 270, 960 - 37);
    SDL_FreeSurface(shot);
    if (Near(p, 0xE0, 0x20, 0x20)) return std::string("red");
    if (Near(p, 0x20, 0xC0, 0x40)) return std::string("green");
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
  };
  std::string a = bannerColour("a.png"), b = bannerColour("b.png"), c = bannerColour("c.png");
  EXPECT_TRUE(a == "red" || a == "green") << a;
  EXPECT_TRUE((b == "red" && c == "green") || (b == "green" && c == "red")) << b << " then " << c;
  SDL_Surface* video = LoadRgba(dir + "/video.png");
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(Near(At(video, 270, 480), 0x20, 0x40, 0xE0)) << At(video, 270, 480).b;
  SDL_FreeSurface(video);
  std::filesystem::remove_all(dir);
}

}  // namespace
