// temporary_database.h: a fresh database file from the template in a
// temporary folder of its own, removed with the fixture.
#ifndef MORVANE_TESTS_APP_DB_TEMPORARY_DATABASE_H
#define MORVANE_TESTS_APP_DB_TEMPORARY_DATABASE_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/db/ado_connection.h"
#include "core/db/ado_recordset.h"
#include "core/db/database_schema.h"

namespace morvane::testing {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-db-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The texts of one column of a table, in its natural order.
inline std::vector<std::string> ColumnTexts(AdoConnection& db, std::string_view table,
                                            std::string_view column = "方案类型一") {
  AdoRecordset rs;
  EXPECT_TRUE(rs.OpenTable(table, db)) << rs.ErrorText();
  std::vector<std::string> texts;
  for (int i = 0, n = rs.RecordCount(); i < n; ++i, rs.MoveNext()) texts.push_back(rs.GetField(column).ToText());
  return texts;
}

// Appends the way the program does: past the last record, AddNew, fields, Update.
inline bool AppendRow(AdoConnection& db, std::string_view table, const std::string& first,
                      const std::string& second = {}) {
  AdoRecordset rs;
  return rs.OpenTable(table, db) && rs.Move(rs.RecordCount()) && rs.AddNew() && rs.SetField("方案类型一", first) &&
         rs.SetField("方案类型二", second) && rs.Update();
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteDatabaseTemplate(file_));
    ASSERT_TRUE(db_.OpenAccess(file_)) << db_.ErrorText();
  }

  TemporaryFolder folder_;
  std::filesystem::path file_ = folder_.path() / std::string(kDatabaseFileName);
  AdoConnection db_;
};

}  // namespace morvane::testing

#endif
