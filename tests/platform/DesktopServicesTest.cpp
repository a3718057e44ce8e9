/*
 * Checks how the desktop services judge the network, record a quit and open web addresses. Route
 * tables are passed in as text, so those cases don't depend on the machine's network. The opener
 * test puts its own xdg-open script first on PATH and reads back what the script received, then
 * restores PATH because the variable belongs to the whole process.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "TestWorld.h"
#include "platform/sdl/DesktopServices.h"

using platform::DesktopServices;

TEST(DesktopServicesRoutes, DefaultRouteOffLoopbackMeansReachable) {
  const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
  const std::string v6default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fe800000000000000000000000000001 00000400 00000001 00000000 00000003     eth0\n";
  // Has the same all-zero destination as the row above, but sits on lo with the lowest flag bit
  // clear, so a check of the destination alone would wrongly accept it.
  const std::string v6reject =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
  struct Case {
    std::string v4, v6;
    bool reachable;
  };
  const Case cases[] = {
      {header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n", "", true},
      {header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n", "", false},  // subnet only
      {header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\n", "", false},  // not up
      {header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\n", "", false},
      {header, v6default, true},
      {header, v6reject, false},
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopServices::HasDefaultRoute(c.v4, c.v6), c.reachable) << c.v4 << c.v6;
}

class DesktopServicesTest : public TestWorld {};

TEST_F(DesktopServicesTest, OfflineForcesNotReachableAndQuitSetsTheFlag) {
  DesktopServices s;
  s.SetOffline(true);
  EXPECT_EQ(s.Reachability(), engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(s.quitRequested());
  s.Quit();
  EXPECT_TRUE(s.quitRequested());
}

// The opener is whatever xdg-open comes first on PATH.
TEST_F(DesktopServicesTest, OpenUrlStartsTheOpenerWithTheAddressAsOneArgument) {
  namespace fs = std::filesystem;
  std::string out = DataFile("args.txt");
  fs::create_directories(DataFile("bin"));
  std::string opener = DataFile("bin/xdg-open");
  // Writes the argument count and then each argument, all followed by a bar. The rename at the end
  // keeps the polling loop below from reading a half-written file.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << out << ".part && mv " << out << ".part " << out
                        << "\n";
  fs::permissions(opener, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The old PATH stays behind the new folder because the script still needs mv.
  setenv("PATH", (DataFile("bin") + ":" + oldPath).c_str(), 1);
  DesktopServices s;
  // Shell syntax in the address must stay inert.
  const std::string url = "https://example.org/a?b=1&c=$(touch pwned);rm x";
  s.OpenURL(url);
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Had a shell split the address at & or ;, the count or the text would differ.
  EXPECT_EQ(got, "1|" + url + "|");
  EXPECT_FALSE(fs::exists("pwned"));

  s.OpenURL("file:///etc/passwd");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Not opening a non-web address"));

  // With only a missing folder on PATH no opener can be found, and the error must be logged by the
  // time OpenURL returns.
  setenv("PATH", DataFile("nowhere").c_str(), 1);
  s.OpenURL("https://example.org/");
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Could not open https://example.org/"));
}
