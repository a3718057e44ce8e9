#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelWord(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every entry; tests read it back.
class MemoryLogSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view text) override;
  const std::vector<Entry>& entries() const { return m_entries; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { m_entries.clear(); }

 private:
  std::vector<Entry> m_entries;
};

// One entry a line: level word, a space, the text with line breaks as "\n".
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool ok() const { return m_file != nullptr; }
  void Write(LogLevel level, std::string_view text) override;

 private:
  std::FILE* m_file = nullptr;
};

// Information lines on stdout, warnings and errors on stderr; entries below
// minLevel are left out.
class TerminalLogSink : public LogSink {
 public:
  explicit TerminalLogSink(LogLevel minLevel = LogLevel::Info) : m_minLevel(minLevel) {}
  void Write(LogLevel level, std::string_view text) override;

 private:
  LogLevel m_minLevel;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();
};

// Escapes line breaks so an entry stays on one line.
std::string OneLine(std::string_view text);

}  // namespace engine
