// Every seed and every input the fuzzers ever broke a reader with, replayed
// through the same entries under this build's sanitizers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "FuzzTargets.h"
#include "TestWorld.h"

namespace fs = std::filesystem;

namespace {

// A reader that loops forever must fail the run, not hold it.
void Bounded(const std::string& what, std::function<void()> f) {
  std::packaged_task<void()> task(std::move(f));
  auto done = task.get_future();
  std::thread worker([&task] {
    task();
    // What SDL keeps for a thread it did not make (the sound reader's error
    // texts) would outlive the thread otherwise.
    SDL_TLSCleanup();
  });
  if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not finish within 20 s\n", what.c_str());
    std::_Exit(3);
  }
  worker.join();
  done.get();
}

class FuzzReplay : public TestWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(FuzzReplay, EverySeedAndRegressionReadsWithoutFault) {
  const fuzz::Target* target = fuzz::FindTarget(GetParam());
  ASSERT_NE(target, nullptr);
  size_t files = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    fs::path dir = fs::path(QUIZ_FUZZ_DIR) / kind / target->name;
    std::error_code ec;
    // With an error code, a directory that is absent gives an empty loop instead of an exception.
    // The count after the loops catches a target with no files at all.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string bytes = ss.str();
      SCOPED_TRACE(e.path().string());
      Bounded(e.path().string(), [&] { target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); });
      ++files;
    }
  }
  EXPECT_GT(files, 0u) << "every reader keeps seeds";
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay,
                         ::testing::Values("bank", "session", "settings", "scene_settings", "mapping", "sheet",
                                           "picture", "sound", "script", "web_picture", "standing", "daily"));

TEST(FuzzTargetsTest, EveryTargetIsReplayed) { EXPECT_EQ(fuzz::Targets().size(), 12u); }

}  // namespace
