#include "TestWorld.h"

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "game/GameStatics.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace fs = std::filesystem;

void TestWorld::SetUp() {
  engine::Engine::ResetStatics();
  game::ResetGameStatics();
  engine::Random::Seed(12345);
  // Seeded from the system, unlike the engine's fixed seed above, so that tests and parallel runs
  // get different directories.
  static std::mt19937_64 rng{std::random_device{}()};
  fs::path base = fs::temp_directory_path() / ("quiz-test-" + std::to_string(rng()));
  fs::create_directories(base / "data");
  dataDir = (base / "data").string();
  engine::Files::SetDataDir(dataDir);
  engine::Files::SetStreamingDir(std::string(QUIZ_ASSETS_DIR) + "/StreamingAssets");
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  m_log = std::make_shared<engine::MemoryLogSink>();
  engine::Log::ClearSinks();
  engine::Log::AddSink(m_log);
  engine::Audio::SetBackend(&audio);
  engine::Audio::SetDecoder(&soundFiles);
  engine::Application::SetServices(&services);
  // Static, so the backend pointer stays valid from one test to the next.
  static platform::SqliteDatabase sqlite;
  engine::Database::SetBackend(&sqlite);
  engine::Clipboard::SetBackend(&clipboard);
  m_scene = std::make_unique<engine::Scene>();
}

void TestWorld::TearDown() {
  // The scene goes first, while the audio backend and services that its objects may use are still
  // registered.
  m_scene.reset();
  game::ResetGameStatics();
  engine::Engine::ResetStatics();
  engine::Audio::SetBackend(nullptr);
  engine::Audio::SetDecoder(nullptr);
  engine::Application::SetServices(nullptr);
  engine::Log::ClearSinks();
  std::error_code ec;
  // The parent holds both the data and any own Resources folder. With the error code, a failed
  // removal does not throw.
  fs::remove_all(fs::path(dataDir).parent_path(), ec);
}

void TestWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Frame(*m_scene, kFrame);
}

// The limit is real time, while each frame advances the game by kFrame. The condition is tested
// first, so one that already holds runs no frame; the short sleep gives other threads time to
// work.
bool TestWorld::FramesUntil(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void TestWorld::Advance(float seconds) {
  // Adding a half rounds to the nearest frame: a quotient of 29.9999 gives 30 frames, where plain
  // truncation would give 29.
  int n = static_cast<int>(seconds / kFrame + 0.5f);
  Frames(n);
}

void TestWorld::Press(engine::GameObject* object) {
  ASSERT_NE(object, nullptr);
  engine::EventSystem::Tap(*m_scene, object->rect().WorldCenter());
}

void TestWorld::Press(const std::string& path) {
  engine::GameObject* o = m_scene->Find(path);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_NE(o, nullptr) << path;
  Press(o);
}

void TestWorld::WriteDataFile(const std::string& name, const std::string& content) {
  std::ofstream(DataFile(name), std::ios::binary) << content;
}

std::string TestWorld::ReadDataFile(const std::string& name) const {
  auto text = engine::Files::ReadAll(DataFile(name));
  // A missing file reads as an empty string, just like an empty one.
  return text ? *text : std::string();
}

std::string TestWorld::UseOwnResources() {
  resourcesDir = (fs::path(dataDir).parent_path() / "Resources").string();
  fs::create_directories(resourcesDir);
  engine::Resources::SetRoot(resourcesDir);
  // Without this, assets cached from the previous root could still be served.
  engine::Resources::ClearCache();
  return resourcesDir;
}

void TestWorld::WriteResource(const std::string& relativePath, const std::string& content) {
  fs::path p = fs::path(resourcesDir) / relativePath;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

void TestWorld::SetToday(engine::LocalDate day) {
  // Noon in milliseconds, at offset 0: day 1 gives 86400000 + 43200000 = 129600000.
  engine::WallClock::Fix(day.DaysSinceEpoch() * 86400000 + 12 * 3600000, 0);
}

void TestWorld::Relaunch() {
  m_scene.reset();
  game::ResetGameStatics();
  engine::Time::Reset();
  engine::Resources::ClearCache();
  engine::Settings::Load();
  m_scene = std::make_unique<engine::Scene>();
}

namespace {
void Put32(std::string& s, uint32_t v) {
  // Highest byte first, as PNG and the zlib checksum need: 0x12345678 is written as 12 34 56 78.
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t Crc(const std::string& data) {
  static uint32_t table[256];
  static bool init = false;
  if (!init) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    init = true;
  }
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}
void Chunk(std::string& out, const char* type, const std::string& body) {
  Put32(out, static_cast<uint32_t>(body.size()));
  // The checksum covers the type and the body but not the length.
  std::string tb = std::string(type) + body;
  out += tb;
  Put32(out, Crc(tb));
}
uint32_t Adler(const std::string& d) {
  uint32_t a = 1, b = 0;
  for (unsigned char c : d) {
    // Reducing at each byte keeps both sums within 16 bits. For "a" (97) both end at 98, giving
    // 0x00620062.
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}
}  // namespace

void WriteTestPng(const std::string& path, int width, int height) {
  // Uncompressed (stored) deflate blocks: valid PNG without zlib.
  std::string raw;
  for (int y = 0; y < height; ++y) {
    // Each row opens with filter type 0 (none), then four bytes per pixel, so a 2 by 1 image takes
    // 9 bytes.
    raw += '\0';
    for (int x = 0; x < width; ++x) raw += std::string("\x40\x80\xC0\xFF", 4);
  }
  std::string z = "\x78\x01";
  size_t pos = 0;
  do {
    // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, and
    // only the second is marked last. The length is followed by its complement, low byte first: 9
    // gives 09 00 F6 FF.
    size_t len = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + len == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(len & 0xFF);
    z += static_cast<char>(len >> 8);
    z += static_cast<char>(~len & 0xFF);
    z += static_cast<char>((~len >> 8) & 0xFF);
    z += raw.substr(pos, len);
    pos += len;
  } while (pos < raw.size());
  Put32(z, Adler(raw));
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Put32(ihdr, static_cast<uint32_t>(width));
  Put32(ihdr, static_cast<uint32_t>(height));
  // Bit depth 8 and colour type 6 (RGBA). The explicit length keeps the zero bytes, at which a
  // plain literal would be cut short.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << png;
}
