// What the game's side of the video helper does when the helper is missing,
// talks nonsense or dies in the middle of a video.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestWorld.h"
#include "engine/Files.h"
#include "engine/Video.h"
#include "media/TestVideos.h"
#include "platform/media/VideoProcess.h"

namespace {

namespace fs = std::filesystem;

// The helpers this process has started and not yet reaped, by their name
// in /proc.
std::vector<pid_t> Helpers(const std::string& comm = "quiz-video") {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...
    const size_t close = line.rfind(')');
    if (close == std::string::npos || line.find("(" + comm + ")") == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == getpid()) found.push_back(std::stoi(name));
  }
  return found;
}

class VideoProcessTest : public TestWorld {
 protected:
  std::unique_ptr<platform::VideoProcess> Backend(const std::string& helper) {
    platform::VideoProcess::Options o;
    o.helperPaths = {helper};
    o.width = o.height = 64;
    o.strictTiming = true;
    return std::make_unique<platform::VideoProcess>(o);
  }
  // Opens through `backend` and waits for the answer.
  std::unique_ptr<engine::IVideoStream> OpenNow(engine::IVideoBackend& backend, const std::string& path,
                                                std::string& error) {
    std::unique_ptr<engine::IVideoStream> stream;
    bool answered = false;
    backend.Open(path, [&](std::unique_ptr<engine::IVideoStream> s, const std::string& e) {
      answered = true;
      stream = std::move(s);
      error = e;
    });
    EXPECT_TRUE(FramesUntil([&] { return answered; }));
    return stream;
  }
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = DataFile(name);
    WriteDataFile(name, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(VideoProcessTest, WithoutAHelperEveryOpenFailsAndOneWarningSaysWhy) {
  auto backend = Backend(DataFile("no-such-helper"));
  std::string error;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(OpenNow(*backend, DataFile("any.mp4"), error), nullptr);
    EXPECT_NE(error.find("the video helper was not found"), std::string::npos) << error;
  }
  bool probed = false, playable = true;
  backend->Probe(DataFile("any.mp4"), [&](bool ok, const std::string&) {
    probed = true;
    playable = ok;
  });
  ASSERT_TRUE(FramesUntil([&] { return probed; }));
  EXPECT_FALSE(playable);
  EXPECT_EQ(log().Count("No video playback"), 1u);
}

TEST_F(VideoProcessTest, AHelperThatAnswersNonsenseOrNothingFailsTheOpen) {
  struct Case {
    const char* name;
    const char* body;
  };
  const Case cases[] = {
      {"silent", "exit 0"},
      {"talker", "echo 'this is not a video helper'; sleep 5"},
      {"crasher", "kill -SEGV $$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto backend = Backend(Script(c.name, c.body));
    std::string error;
    EXPECT_EQ(OpenNow(*backend, DataFile("any.mp4"), error), nullptr);
    EXPECT_NE(error.find("the video helper"), std::string::npos) << error;
  }
}

TEST_F(VideoProcessTest, AHelperStillOpeningIsEndedWhenTheGameCloses) {
  auto backend = Backend(Script("hang", "exec sleep 600"));
  std::string error;
  bool answered = false;
  backend->Open(DataFile("any.mp4"), [&](std::unique_ptr<engine::IVideoStream> s, const std::string& e) {
    answered = true;
    EXPECT_EQ(s, nullptr);
    error = e;
  });
  ASSERT_TRUE(FramesUntil([&] { return !Helpers("sleep").empty(); }));
  backend.reset();  // waits for the opening, which must not wait for the helper
  EXPECT_TRUE(Helpers("sleep").empty());
  // The answer of a backend that is gone reaches no one.
  Frames(2);
  EXPECT_FALSE(answered) << error;
}

TEST_F(VideoProcessTest, AHelperThatDiesMidwayEndsTheVideoAndTheGameGoesOn) {
  const std::string file = DataFile("long.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 3.0, 10, 64, 64, true));
  auto backend = Backend(QUIZ_VIDEO_HELPER);
  std::string error;
  auto stream = OpenNow(*backend, file, error);
  ASSERT_NE(stream, nullptr) << error;
  ASSERT_NE(stream->FrameAt(0), nullptr);
  ASSERT_NE(stream->FrameAt(0.5), nullptr);
  const auto helpers = Helpers();
  ASSERT_EQ(helpers.size(), 1u);
  kill(helpers[0], SIGKILL);
  // Played on: what was on its way still shows, then the warning.
  double t = 0.5;
  ASSERT_TRUE(FramesUntil([&] {
    stream->FrameAt(t += 0.1);
    return log().Contains(engine::LogLevel::Warning, "The video helper stopped");
  }));
  // Strict timing waits for a picture that will never come: not at all.
  EXPECT_EQ(stream->FrameAt(t + 10), nullptr);
  // A rewind cannot bring it back, and says nothing more.
  stream->Rewind();
  EXPECT_EQ(stream->FrameAt(0), nullptr);
  stream.reset();
  EXPECT_TRUE(Helpers().empty());
}

TEST_F(VideoProcessTest, ClosingAVideoNobodyReadsEndsItsHelper) {
  const std::string file = DataFile("unread.mp4");
  ASSERT_TRUE(MakeTestVideo(file, 2.0, 10, 64, 64, false));
  auto backend = Backend(QUIZ_VIDEO_HELPER);
  std::string error;
  std::vector<std::unique_ptr<engine::IVideoStream>> streams;
  for (int i = 0; i < 3; ++i) streams.push_back(OpenNow(*backend, file, error));
  for (const auto& s : streams) ASSERT_NE(s, nullptr) << error;
  EXPECT_EQ(Helpers().size(), 3u);
  // Each helper is stuck writing a picture nobody takes; closing still ends
  // it, at once.
  streams.clear();
  EXPECT_TRUE(Helpers().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "The video helper used"));
}

}  // namespace
