/*
 * Names statuses in words, runs statements to their end, and moves an unusable database aside
 * under a free name.
 */
#include "engine/Database.h"

#include <cstdio>
#include <filesystem>

#include "engine/Files.h"

namespace engine {

namespace fs = std::filesystem;

const char* DbStatusWord(DbStatus status) {
  switch (status) {
    case DbStatus::Ok: return "ok";
    case DbStatus::Row: return "row";
    case DbStatus::Done: return "done";
    case DbStatus::Busy: return "locked by another program";
    case DbStatus::Full: return "the disk is full";
    case DbStatus::Damaged: return "damaged";
    case DbStatus::ReadOnly: return "read-only";
    case DbStatus::IoError: return "cannot be read or written";
    case DbStatus::Failed: return "failed";
  }
  return "failed";
}

// Discards any rows, so success comes back as Done, not Ok.
DbStatus DbStatement::Run() {
  DbStatus s;
  while ((s = Step()) == DbStatus::Row) {
  }
  return s;
}

std::string Database::SetAside(const std::string& path) {
  if (Files::DataHeldByAnother()) return {};
  const std::string base = path + ".damaged";
  std::vector<std::string> companions = s_backend ? s_backend->CompanionFiles(path) : std::vector<std::string>{};
  // One free name for the file and every companion, so they still match.
  auto taken = [&](const std::string& aside) {
    std::error_code ec;
    // Looks at the link itself, so a dangling link counts as taken, and so does a path that cannot
    // be examined.
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) return true;
    for (const std::string& c : companions) {
      const std::string suffix = c.substr(path.size());
      if (fs::symlink_status(aside + suffix, ec).type() != fs::file_type::not_found) return true;
    }
    return false;
  };
  std::string aside = base;
  // Tries ".damaged", then "-2" up to "-99"; the test below catches the case where even the last
  // is taken.
  for (int n = 2; taken(aside) && n < 100; ++n) aside = base + "-" + std::to_string(n);
  // The main file moves first, so if that fails its companions are still beside it.
  if (taken(aside) || std::rename(path.c_str(), aside.c_str()) != 0) return {};
  for (const std::string& c : companions) std::rename(c.c_str(), (aside + c.substr(path.size())).c_str());
  return aside;
}

}  // namespace engine
