#pragma once
// The database service on SQLite (the system's library on the desktop; its
// amalgamation compiled in where there is none). Every build's tests use it
// on real files in a folder of their own: there is no twin to keep in step.
#include "engine/Database.h"

namespace platform {

class SqliteDatabase : public engine::IDatabaseBackend {
 public:
  std::unique_ptr<engine::DbConnection> Open(const std::string& path, const OpenOptions& options,
                                             engine::DbStatus& status, std::string& error) override;
  std::vector<std::string> CompanionFiles(const std::string& path) const override;
  std::string Name() const override;
};

}  // namespace platform
