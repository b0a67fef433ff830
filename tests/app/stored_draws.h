// Appends draw records to 暂存 as they are, through the program's own
// database connection, for tests that load them afterwards; damages a
// database file.
#ifndef MORVANE_TESTS_APP_STORED_DRAWS_H
#define MORVANE_TESTS_APP_STORED_DRAWS_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/db/ado_recordset.h"
#include "core/globals.h"

namespace morvane::testing {

inline void StoreDrawRecords(const std::vector<std::string>& records) {
  AdoRecordset table;
  ASSERT_TRUE(table.OpenTable("暂存", GetGlobals().DbConnection));
  for (const std::string& record : records) {
    ASSERT_TRUE(table.AddNew());
    ASSERT_TRUE(table.SetField("方案类型一", record));
    ASSERT_TRUE(table.Update());
  }
}

// Overwrites one page (1-based, of the template's 4096 bytes) of a database
// file that no connection holds open, as a damaged disk would.
inline void OverwriteDatabasePage(const std::filesystem::path& path, int page) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(file);
  file.seekp(std::streamoff{4096} * (page - 1));
  const std::string garbage(4096, '\xAA');
  ASSERT_TRUE(file.write(garbage.data(), static_cast<std::streamsize>(garbage.size())));
}

}  // namespace morvane::testing

#endif
