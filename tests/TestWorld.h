#pragma once
// A scene of real components on the headless services, driven frame by
// frame on a manual clock, with the log captured and a fresh app-data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/clipboard/RecordingClipboard.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/SoundFile.h"

class TestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  engine::Scene& scene() { return *m_scene; }
  // Runs the creation and enable steps of what was built so far.
  void Awaken() { m_scene->Awaken(); }
  void Frames(int n);
  // Advances the clock by `seconds` in frames of 1/60 s.
  void Advance(float seconds);
  // For work on other threads: runs frames until `done` holds; false after
  // `seconds` of wall-clock time (a bound, never the expected duration).
  bool FramesUntil(const std::function<bool()>& done, double seconds = 20);
  // Presses through the real pointer path, at the object's centre.
  void Press(engine::GameObject* object);
  void Press(engine::Component* c) { Press(c->gameObject()); }
  void Press(const std::string& path);

  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    return m_scene->CreateObject(name, parent);
  }
  engine::MemoryLogSink& log() { return *m_log; }
  std::string DataFile(const std::string& name) const { return (std::filesystem::path(dataDir) / name).string(); }
  void WriteDataFile(const std::string& name, const std::string& content);
  std::string ReadDataFile(const std::string& name) const;
  // Points resources at a fresh folder of the test's own.
  std::string UseOwnResources();
  void WriteResource(const std::string& relativePath, const std::string& content);
  // The calendar stands at noon of `day` (and moves on with the game's clock).
  static void SetToday(engine::LocalDate day);
  // Fresh scene, same data folder: a second launch of the app.
  void Relaunch();

  std::string dataDir;
  std::string resourcesDir;
  platform::HeadlessAudio audio;
  platform::HeadlessServices services;
  platform::SoundFile soundFiles;  // the platform's own sound codecs
  platform::RecordingClipboard clipboard;

 private:
  std::unique_ptr<engine::Scene> m_scene;
  std::shared_ptr<engine::MemoryLogSink> m_log;
};

// Writes a small PNG of the given size (solid colour) for sheet fixtures.
void WriteTestPng(const std::string& path, int width, int height);
