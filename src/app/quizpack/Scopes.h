#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace quizpack {

// Collects what the engine and game readers log while it lives, so the tool
// can report their warnings as its own lines.
class LogCapture {
 public:
  LogCapture() : m_sink(std::make_shared<engine::MemoryLogSink>()) { engine::Log::AddSink(m_sink); }
  ~LogCapture() { engine::Log::RemoveSink(m_sink); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Warnings and errors since the last Take(), oldest first.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    for (const auto& e : m_sink->entries())
      if (e.level != engine::LogLevel::Info) out.push_back(e.text);
    m_sink->Clear();
    return out;
  }

 private:
  std::shared_ptr<engine::MemoryLogSink> m_sink;
};

// Points the resource loader at another folder with an empty cache, and
// puts the old folder back after: the sheet cache is keyed by name only.
class ResourceRoot {
 public:
  explicit ResourceRoot(const std::string& dir) : m_old(engine::Resources::Root()) {
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(dir);
  }
  ~ResourceRoot() {
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(m_old);
  }
  ResourceRoot(const ResourceRoot&) = delete;
  ResourceRoot& operator=(const ResourceRoot&) = delete;

 private:
  std::string m_old;
};

}  // namespace quizpack
