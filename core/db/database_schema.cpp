#include "database_schema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace morvane {

namespace {

namespace fs = std::filesystem;

std::string TemplateSql() {
  std::string columns;
  for (std::string_view column : kDatabaseColumns) {
    if (!columns.empty()) columns += ", ";
    columns += QuotedIdentifier(column) + " TEXT";
  }
  std::string sql = "BEGIN;\n";
  for (std::string_view table : kDatabaseTables)
    sql += "CREATE TABLE " + QuotedIdentifier(table) + " (" + columns + ");\n";
  sql += "INSERT INTO " + QuotedIdentifier("周期") + " (" + QuotedIdentifier(kDatabaseColumns[1]) + ") VALUES ('" +
         std::string(kTemplatePlanPeriod) + "');\nCOMMIT;\n";
  return sql;
}

// A new empty file beside `file`, so that a rename or link onto it stays on
// one file system. Empty path on failure.
fs::path MakeTemporaryBeside(const fs::path& file, const char* purpose, mode_t mode) {
  std::string pattern = file.string() + purpose + "XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  const bool ok = fchmod(fd, mode) == 0;
  close(fd);
  if (!ok) {
    unlink(pattern.c_str());
    return {};
  }
  return pattern;
}

bool SyncPath(const fs::path& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

void RemoveTemporary(const fs::path& temporary) {
  unlink(temporary.c_str());
  unlink((temporary.string() + "-journal").c_str());
}

fs::path DirectoryOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

}  // namespace

bool IsDatabaseTable(std::string_view name) {
  return std::ranges::find(kDatabaseTables, name) != kDatabaseTables.end();
}

bool WriteDatabaseTemplate(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) return false;
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, TemplateSql().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  ok = sqlite3_close(db) == SQLITE_OK && ok;
  if (!ok) fs::remove(file, ec);
  return ok;
}

int CompactDatabaseFile(const fs::path& file) {
  constexpr int kDone = 0, kCompactionFailed = 2, kFileStepFailed = 3;

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return kCompactionFailed;
  }
  struct stat info {};
  const fs::path temporary = access(file.c_str(), W_OK) == 0 && stat(file.c_str(), &info) == 0
                                 ? MakeTemporaryBeside(file, ".compact-", info.st_mode & 07777)
                                 : fs::path();
  if (temporary.empty()) {
    sqlite3_close(db);
    return kFileStepFailed;
  }

  sqlite3_stmt* vacuum = nullptr;
  bool ok = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &vacuum, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(vacuum, 1, temporary.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(vacuum) == SQLITE_DONE;
  sqlite3_finalize(vacuum);
  sqlite3_close(db);
  if (!ok) {
    RemoveTemporary(temporary);
    return kCompactionFailed;
  }
  if (!SyncPath(temporary, O_RDONLY) || rename(temporary.c_str(), file.c_str()) != 0) {
    RemoveTemporary(temporary);
    return kFileStepFailed;
  }
  SyncPath(DirectoryOf(file), O_RDONLY | O_DIRECTORY);
  return kDone;
}

std::string QuotedIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace morvane
