#include "database_schema.h"

#include <sqlite3.h>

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
  const bool opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  // Another program's transaction is waited for, as the program's own connection does.
  sqlite3_busy_timeout(db, 5000);
  if (!opened || sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return kCompactionFailed;
  }
  // A file that can only be read stays as it is.
  if (sqlite3_db_readonly(db, "main") != 0) {
    sqlite3_close(db);
    return kFileStepFailed;
  }
  // In place and in one transaction: the file and its links stay, a row
  // another program commits meanwhile is waited for and kept, and a
  // compaction that is cut short is rolled back at the next open.
  const bool ok = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok ? kDone : kCompactionFailed;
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
