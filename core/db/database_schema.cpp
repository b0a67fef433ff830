#include "database_schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/db/engine_error.h"

namespace morvane {

namespace {

namespace fs = std::filesystem;

std::string CreateTableSql(std::string_view table) {
  std::string columns;
  for (std::string_view column : kDatabaseColumns) {
    if (!columns.empty()) columns += ", ";
    columns += QuotedIdentifier(column) + " TEXT";
  }
  return "CREATE TABLE " + QuotedIdentifier(table) + " (" + columns + ");\n";
}

std::string PeriodRowSql() {
  return "INSERT INTO " + QuotedIdentifier("周期") + " (" + QuotedIdentifier(kDatabaseColumns[1]) + ") VALUES ('" +
         std::string(kTemplatePlanPeriod) + "');\n";
}

// The SQL that adds the tables to a database, the 周期 row with its table.
std::string CreateTablesSql(const std::vector<std::string_view>& tables) {
  std::string sql = "BEGIN;\n";
  for (std::string_view table : tables) sql += CreateTableSql(table);
  if (std::ranges::find(tables, "周期") != tables.end()) sql += PeriodRowSql();
  return sql + "COMMIT;\n";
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
            sqlite3_exec(db, CreateTablesSql({kDatabaseTables.begin(), kDatabaseTables.end()}).c_str(), nullptr,
                         nullptr, nullptr) == SQLITE_OK;
  ok = sqlite3_close(db) == SQLITE_OK && ok;
  if (!ok) fs::remove(file, ec);
  return ok;
}

AddedTables AddMissingTables(const fs::path& file) {
  sqlite3* db = nullptr;
  const bool opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  sqlite3_busy_timeout(db, 5000);
  std::vector<std::string> present;
  const auto collect = [](void* names, int, char** values, char**) {
    static_cast<std::vector<std::string>*>(names)->emplace_back(values[0] ? values[0] : "");
    return 0;
  };
  if (!opened || sqlite3_exec(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", collect, &present,
                              nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {};  // no database: the open that follows says so
  }
  AddedTables added;
  for (std::string_view table : kDatabaseTables)
    if (std::ranges::find(present, table) == present.end()) added.tables.push_back(table);
  if (!added.tables.empty() &&
      sqlite3_exec(db, CreateTablesSql(added.tables).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    added.error = LastEngineError(db).text;
    added.tables.clear();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return added;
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
