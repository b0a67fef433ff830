// Appends draw records to 暂存 as they are, through the program's own
// database connection, for tests that load them afterwards.
#ifndef MORVANE_TESTS_APP_STORED_DRAWS_H
#define MORVANE_TESTS_APP_STORED_DRAWS_H

#include <gtest/gtest.h>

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

}  // namespace morvane::testing

#endif
