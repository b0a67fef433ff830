// database_schema.h: the tables of the database file and its template.
//
// Every table has the same six text columns and no key; a row's place in
// its table is its rowid order. Table names in SQL come only from this list.
#ifndef MORVANE_CORE_DB_DATABASE_SCHEMA_H
#define MORVANE_CORE_DB_DATABASE_SCHEMA_H

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

inline constexpr std::string_view kDatabaseFileName = "Tessel数据库.db";

inline constexpr std::array<std::string_view, 6> kDatabaseColumns = {
    "默认字段请删除", "方案类型一", "方案类型二", "方案类型三", "方案类型四", "方案类型五",
};

inline constexpr std::array<std::string_view, 21> kDatabaseTables = {
    "暂存",       "周期",         "特杀头数",   "特杀半头",   "特杀尾数",   "特杀合尾",
    "特杀大小",   "特杀合数大小", "特杀单双",   "特杀合数单双", "特杀半单双", "特杀五行",
    "特杀半五行", "特杀生肖",     "特杀波色",   "特杀半波",   "特杀一码",   "特杀模七数",
    "特杀合数",   "平一肖中特平", "综合收藏",
};

// The period the template's 周期 row holds.
inline constexpr std::string_view kTemplatePlanPeriod = "10";

bool IsDatabaseTable(std::string_view name);

// A name as an SQL identifier: in double quotes, an inner quote doubled, so
// any name stays one whole identifier.
std::string QuotedIdentifier(std::string_view name);

// Makes the empty database (every table, the 周期 row) as the new file
// `file`; false, touching nothing, when a file of that name exists. The
// build embeds what it writes; the program writes those bytes out where
// the database is missing (WriteFileIfMissing).
bool WriteDatabaseTemplate(const std::filesystem::path& file);

struct AddedTables {
  std::vector<std::string_view> tables;  // in the list's order
  std::string error;                     // for the user, when they could not be added
};

// Adds to an existing database file the tables of the list it lacks (周期
// with its row), in one transaction; nothing else changes. Nothing is added
// and no error told when nothing was missing or the file is no database
// (its open says so).
AddedTables AddMissingTables(const std::filesystem::path& file);

// Compacts a database file in place with the engine's own VACUUM, one
// transaction: the file (and any link to it) stays, nothing committed is
// lost, and no temporary file is left beside it. 0 done; 2 the compaction
// failed (a file that is no database, a database another program keeps
// busy); 3 the file can only be read, and stays as it is.
int CompactDatabaseFile(const std::filesystem::path& file);

}  // namespace morvane

#endif
