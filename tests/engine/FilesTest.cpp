// The atomic writer under real threads: each write has a temporary of its
// own, so two writers of one file never spoil each other's.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "TestWorld.h"
#include "engine/Files.h"

namespace {

class FilesTest : public TestWorld {};

TEST_F(FilesTest, TwoWritersOfOneFileEachWriteItWhole) {
  const std::string path = DataFile("session.json");
  const std::string a(20000, 'a'), b(30000, 'b');
  std::atomic<int> failed{0};
  auto writer = [&](const std::string& content) {
    for (int i = 0; i < 200; ++i)
      if (!engine::Files::WriteAll(path, content)) ++failed;
  };
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  EXPECT_EQ(failed.load(), 0);
  const std::string last = ReadDataFile("session.json");
  EXPECT_TRUE(last == a || last == b) << last.size() << " bytes";
  EXPECT_EQ(engine::Files::RemoveLeftoverTemporaries(dataDir), 0);
}

}  // namespace
