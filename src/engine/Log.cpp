/*
 * Sends each log entry to the registered sinks, in the order they were added, under one lock. The
 * sinks here keep entries in memory, write them to a file or print them to the terminal. The sink
 * list and its lock live in function-local statics, so logging works from the first call on; with
 * no sink an entry is dropped.
 */
#include "engine/Log.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
std::vector<std::shared_ptr<LogSink>>& Sinks() {
  static std::vector<std::shared_ptr<LogSink>> sinks;
  return sinks;
}
// Lines may come from two threads at the start (the scene is built while
// the renderer is made); each line goes out whole, in one order to every sink.
std::recursive_mutex& SinkLock() {
  // Recursive, so a sink that logs from inside Write does not deadlock its own thread.
  static std::recursive_mutex lock;
  return lock;
}
}  // namespace

const char* LogLevelWord(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The break becomes a backslash and an n while a carriage return is dropped, so a Windows line
    // end leaves just the one escape.
    if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) { m_entries.push_back({level, std::string(text)}); }

bool MemoryLogSink::Contains(std::string_view text) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e) { return e.text.find(text) != std::string::npos; });
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e) { return e.level == level && e.text.find(text) != std::string::npos; });
}

size_t MemoryLogSink::Count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                           [&](const Entry& e) { return e.text.find(text) != std::string::npos; }));
}

// Mode "w" empties an existing file. If it can't be opened, m_file is null and Write does nothing.
FileLogSink::FileLogSink(const std::string& path) : m_file(std::fopen(path.c_str(), "w")) {}

FileLogSink::~FileLogSink() {
  if (m_file) std::fclose(m_file);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
  if (!m_file) return;
  std::string line = LogLevelWord(level);
  line += ' ';
  line += OneLine(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), m_file);
  // Flushed per entry, so lines already logged survive a crash of the program.
  std::fflush(m_file);
}

void TerminalLogSink::Write(LogLevel level, std::string_view text) {
  if (static_cast<int>(level) < static_cast<int>(m_minLevel)) return;
  std::FILE* out = level == LogLevel::Info ? stdout : stderr;
  // A string_view need not end in a null, so the length is passed with it.
  std::fprintf(out, "[%s] %.*s\n", LogLevelWord(level), static_cast<int>(text.size()), text.data());
  std::fflush(out);
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard<std::recursive_mutex> hold(SinkLock());
  for (auto& sink : Sinks()) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard<std::recursive_mutex> hold(SinkLock());
  Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard<std::recursive_mutex> hold(SinkLock());
  auto& sinks = Sinks();
  // Compares by pointer, and removes the sink from each place it was added.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks() {
  std::lock_guard<std::recursive_mutex> hold(SinkLock());
  Sinks().clear();
}

}  // namespace engine
