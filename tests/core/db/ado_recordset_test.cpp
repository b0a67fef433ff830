/*
 * Tests the record set over the program's tables, using the DatabaseTest fixture and its open
 * connection. It covers opening by table name or by a single select, refusing other sources, error
 * texts for misused fields, moves and deletes, walking and moving, appending, held edits,
 * rowid-based changes, parameterised filters and queries, and behaviour after the connection
 * closes.
 */
#include "temporary_database.h"

namespace morvane::testing {
namespace {

using Texts = std::vector<std::string>;

class AdoRecordsetTest : public DatabaseTest {
 protected:
  void Fill(std::string_view table, const Texts& texts) {
    // An ASSERT inside a void helper returns only from Fill, so a failed append lets the calling
    // test go on.
    for (const auto& text : texts) ASSERT_TRUE(AppendRow(db_, table, text));
  }
};

TEST_F(AdoRecordsetTest, OpensTablesAndSelectTexts) {
  Fill("暂存", {"a", "b"});
  const struct {
    const char* source;
    bool sql;
    int count;
  } cases[] = {
      {"暂存", false, 2},
      {"暂存", true, 2},
      {"select * from 暂存 where 方案类型一 = 'b';", true, 1},
      {"SELECT count(*) FROM 特杀头数", true, 1},
  };
  // A bare table name opens whether sql is false or true. A count(*) select yields exactly one
  // row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    AdoRecordset rs;
    EXPECT_TRUE(rs.OpenTable(c.source, db_, c.sql)) << rs.ErrorText();
    EXPECT_EQ(rs.RecordCount(), c.count);
    EXPECT_EQ(rs.LastError(), "");
  }
}

TEST_F(AdoRecordsetTest, RefusesWhatIsNoTableOfTheProgramOrNoSingleSelect) {
  const struct {
    const char* source;
    bool sql;
  } cases[] = {
      {"不存在", false},
      {"暂存; DROP TABLE 周期", false},
      {"select * from 暂存 where 方案类型一 = 'b'", false},
      {"select * from 不存在", true},
      {"SELECT 1; DROP TABLE 周期", true},
      {"DELETE FROM 周期", true},
      {"DROP TABLE 周期", true},
      {"", true},
  };
  // The cases are: a name that is no table, a name or statement carrying a second statement, a
  // select passed as a table name, a select of a missing table, statements that are not selects,
  // and empty text. Since the cycle table still holds "10" afterwards, none of them ran.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    AdoRecordset rs;
    EXPECT_FALSE(rs.OpenTable(c.source, db_, c.sql));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(rs.LastError().starts_with(kEngineErrorText)) << rs.LastError();
    EXPECT_EQ(rs.RecordCount(), 0);
  }
  EXPECT_EQ(ColumnTexts(db_, "周期"), Texts{"10"});
}

TEST(AdoRecordset, AMissingTableFails) {
  TemporaryFolder folder;
  const auto file = folder.path() / "empty.db";
  // An empty file opens as a database with no tables. The user gets the missing-table reason, and
  // the engine's "no such table" stays in ErrorText.
  WriteFileBytes(file, "");  // an empty file is a database without tables
  AdoConnection db;
  ASSERT_TRUE(db.OpenAccess(file));
  AdoRecordset rs;
  EXPECT_FALSE(rs.OpenTable("综合收藏", db));
  EXPECT_EQ(rs.LastError(), "发现异常：数据库文件缺少程序的数据表");
  EXPECT_NE(rs.ErrorText().find("no such table"), std::string::npos) << rs.ErrorText();
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(AdoRecordsetTest, OpeningAnOpenRecordSetFailsAndKeepsIt) {
  Fill("暂存", {"a"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("暂存", db_));
  // A second open fails, and the first table stays open and readable.
  EXPECT_FALSE(rs.OpenTable("周期", db_));
  EXPECT_EQ(rs.LastError(), kEngineErrorText);
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "a");
}

TEST_F(AdoRecordsetTest, ClosedRecordSetCountsNothingAndKeepsItsText) {
  AdoRecordset rs;
  EXPECT_EQ(rs.RecordCount(), 0);
  // Origin 3 is outside 0 to 2, so Move fails with the range text even on a closed record set.
  // Close keeps that text.
  EXPECT_FALSE(rs.Move(0, 3));
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_EQ(rs.LastError(), "移动方式值不在0-2之间");
  rs.Close();
  EXPECT_EQ(rs.LastError(), "移动方式值不在0-2之间");

  EXPECT_FALSE(rs.SetField("方案类型一", "x"));
  EXPECT_EQ(rs.LastError(), "找不到记录");
  EXPECT_TRUE(rs.GetField("方案类型一").IsEmpty());
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_EQ(rs.LastError(), kEngineErrorText);
}

TEST_F(AdoRecordsetTest, FieldErrors) {
  Fill("暂存", {"a"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("暂存", db_));
  const struct {
    std::string_view column;
    const char* text;
  } cases[] = {{"", "字段名为空"}, {"方案类型六", "找不到字段"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(rs.SetField(c.column, "x"));
    EXPECT_EQ(rs.LastError(), c.text);
    // A failed GetField returns an empty value and keeps the same error text.
    EXPECT_TRUE(rs.GetField(c.column).IsEmpty());
    EXPECT_EQ(rs.LastError(), c.text);
  }
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "a");
  // A successful read clears the error text.
  EXPECT_EQ(rs.LastError(), "");
  EXPECT_TRUE(rs.GetField("默认字段请删除").IsNull());  // never written
  EXPECT_EQ(rs.GetField("默认字段请删除").ToText(), "");

  EXPECT_FALSE(rs.SetFieldByIndex(-1, "x"));
  EXPECT_EQ(rs.LastError(), "记录序号小于零");
  // With 6 fields numbered 0 to 5, index 6 is reported as an unknown field, not as out of range.
  EXPECT_FALSE(rs.SetFieldByIndex(6, "x"));
  EXPECT_EQ(rs.LastError(), "找不到字段");
  EXPECT_EQ(rs.GetFieldName(-1), "");
  EXPECT_EQ(rs.LastError(), "字段序号小于0");
  EXPECT_EQ(rs.FieldCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rs.GetFieldName(i), kDatabaseColumns[static_cast<std::size_t>(i)]);
}

TEST_F(AdoRecordsetTest, WalksInNaturalOrderAndMovesFromTheFirstRecord) {
  Fill("暂存", {"1", "2", "3"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("暂存", db_));
  EXPECT_FALSE(rs.IsBof());
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "1");

  // The default origin is the first record: Move(0), Move(1) and Move(2) land on "1", "2" and "3".
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(rs.Move(n));
    EXPECT_EQ(rs.GetField("方案类型一").ToText(), std::to_string(n + 1));
  }
  // Origin 1 also counts from the first record, and 3 past the first goes beyond the last of
  // three, so the set is at EOF.
  ASSERT_TRUE(rs.Move(3, 1));
  EXPECT_TRUE(rs.IsEof());
  EXPECT_TRUE(rs.GetField("方案类型一").IsEmpty());
  EXPECT_EQ(rs.LastError(), kEngineErrorText);
  EXPECT_FALSE(rs.MoveNext());

  // Origin 2 counts from the last record, so -1 gives "2". Origin 0 counts from the current
  // record, so 1 from "2" gives "3".
  ASSERT_TRUE(rs.Move(-1, 2));
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "2");
  ASSERT_TRUE(rs.Move(1, 0));
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "3");
  ASSERT_TRUE(rs.MoveFirst());
  // A step back from the first record succeeds and reaches BOF, but a second step back fails.
  EXPECT_TRUE(rs.MovePrevious());
  EXPECT_TRUE(rs.IsBof());
  EXPECT_FALSE(rs.MovePrevious());
  for (int origin : {-1, 3}) {
    EXPECT_FALSE(rs.Move(0, origin));
    EXPECT_EQ(rs.LastError(), "移动方式值不在0-2之间");
  }
}

TEST_F(AdoRecordsetTest, AppendsAtTheEndAndStaysOnTheNewRecord) {
  Fill("特杀头数", {"first"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("特杀头数", db_));
  // Moving RecordCount() places the set past the last record before AddNew.
  ASSERT_TRUE(rs.Move(rs.RecordCount()));
  ASSERT_TRUE(rs.AddNew());
  const Texts plan = {"12k3", "(特)杀头数", "杀3头", "0", "2"};
  for (std::size_t i = 0; i < plan.size(); ++i) ASSERT_TRUE(rs.SetField(kDatabaseColumns[i + 1], plan[i]));
  // A held value can be read back before Update writes it.
  EXPECT_EQ(rs.GetField("方案类型三").ToText(), "杀3头");
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.GetField("方案类型五").ToText(), "2");
  rs.Close();

  AdoRecordset again;
  ASSERT_TRUE(again.OpenTable("特杀头数", db_));
  ASSERT_TRUE(again.Move(1));
  for (std::size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(again.GetField(kDatabaseColumns[i + 1]).ToText(), plan[i]);
  EXPECT_TRUE(again.GetField("默认字段请删除").IsNull());
}

TEST_F(AdoRecordsetTest, NumbersAreStoredAsTheColumnsTexts) {
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("周期", db_));
  // The integer 25 is stored as the text "25".
  ASSERT_TRUE(rs.SetField("方案类型一", 25));
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.GetField("方案类型一"), DbValue("25"));
}

TEST_F(AdoRecordsetTest, AnUnwrittenEditIsDiscardedAndAMoveWritesIt) {
  {
    AdoRecordset rs;
    ASSERT_TRUE(rs.OpenTable("特杀头数", db_));
    ASSERT_TRUE(rs.AddNew());
    // The record set is destroyed here without Update, so the new record is never written.
    ASSERT_TRUE(rs.SetField("方案类型一", "dropped"));
    // The field writes stopped here: closing discards the new record.
  }
  EXPECT_TRUE(ColumnTexts(db_, "特杀头数").empty());

  Fill("特杀头数", {"a", "b"});
  {
    AdoRecordset rs;
    ASSERT_TRUE(rs.OpenTable("特杀头数", db_));
    // The held edit on an existing row is written by MoveNext, not discarded.
    ASSERT_TRUE(rs.SetField("方案类型一", "A"));
    ASSERT_TRUE(rs.MoveNext());
  }
  EXPECT_EQ(ColumnTexts(db_, "特杀头数"), (Texts{"A", "b"}));
}

TEST_F(AdoRecordsetTest, DeleteOptions) {
  Fill("暂存", {"1", "2", "3"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("暂存", db_));
  // Options outside 1 to 4 are refused with the range text, and option 3 is refused with the
  // engine text, leaving all three rows.
  for (int option : {-1, 5}) {
    EXPECT_FALSE(rs.Delete(option));
    EXPECT_EQ(rs.LastError(), "删除选项值不在1-4之间");
  }
  EXPECT_FALSE(rs.Delete(3));  // record groups are not kept here
  EXPECT_EQ(rs.LastError(), kEngineErrorText);
  EXPECT_EQ(rs.RecordCount(), 3);

  ASSERT_TRUE(rs.Delete(0));  // 0 counts as 1: the current record only
  EXPECT_EQ(rs.RecordCount(), 2);
  // After a delete, the record set stands on the next row.
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "2");
  ASSERT_TRUE(rs.Move(1));
  ASSERT_TRUE(rs.Delete(1));
  EXPECT_TRUE(rs.IsEof());
  EXPECT_FALSE(rs.Delete(1));
  EXPECT_EQ(ColumnTexts(db_, "暂存"), Texts{"2"});
}

TEST_F(AdoRecordsetTest, DeletingByPositionMovesLaterRecordsUp) {
  Fill("综合收藏", {"1", "2", "3", "4", "5"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("综合收藏", db_));
  // Positions 2 and 4, ascending: the k-th moves by n - k from the first.
  const int positions[] = {2, 4};
  for (int k = 1; k <= 2; ++k) {
    // Each delete moves later rows up by one. Position 2 is Move(1); position 4, now third, is
    // Move(4 - 2) = Move(2).
    ASSERT_TRUE(rs.Move(positions[k - 1] - k));
    ASSERT_TRUE(rs.Delete(1));
  }
  rs.Close();
  EXPECT_EQ(ColumnTexts(db_, "综合收藏"), (Texts{"1", "3", "5"}));

  // Deleting everything: record-count times Move 0 from the first and Delete.
  ASSERT_TRUE(rs.OpenTable("综合收藏", db_));
  // n is read once because RecordCount shrinks with each delete.
  for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
    rs.Move(0, 1);
    ASSERT_TRUE(rs.Delete(1));
  }
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_TRUE(ColumnTexts(db_, "综合收藏").empty());
}

// Changes go by rowid: a record set whose record was deleted meanwhile
// fails instead of changing a neighbour.
TEST_F(AdoRecordsetTest, AStaleRecordNeverHitsAnotherRow) {
  Fill("暂存", {"1", "2", "3"});
  AdoRecordset stale;
  ASSERT_TRUE(stale.OpenTable("暂存", db_));
  {
    AdoRecordset other;
    ASSERT_TRUE(other.OpenTable("暂存", db_));
    ASSERT_TRUE(other.Delete(1));
  }
  // The other record set deleted this row, so the change matches no rowid. Both Update and Delete
  // fail, and the remaining rows stay as they were.
  ASSERT_TRUE(stale.SetField("方案类型一", "changed"));
  EXPECT_FALSE(stale.Update());
  EXPECT_EQ(stale.LastError(), kEngineErrorText);
  EXPECT_FALSE(stale.Delete(1));
  EXPECT_EQ(ColumnTexts(db_, "暂存"), (Texts{"2", "3"}));
}

TEST_F(AdoRecordsetTest, OutsideTextsGoInAsParameters) {
  Fill("特杀头数", {"12k3", "5i6"});
  const struct {
    std::string formula;
    int found;
  } cases[] = {
      {"2k", 1},  // contained in a saved formula
      {"12k34", 0},
      {"' OR '1'='1", 0},
      {"x'); DELETE FROM 特杀头数; --", 0},
      {"", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    AdoRecordset rs;
    // The text is bound to the ? parameter, so quotes and statement text match only literally.
    // Empty text becomes "%%", which matches both rows.
    ASSERT_TRUE(rs.OpenFiltered(db_, "特杀头数", "方案类型一 LIKE ?", {"%" + c.formula + "%"})) << rs.ErrorText();
    EXPECT_EQ(rs.RecordCount(), c.found);
  }
  EXPECT_EQ(ColumnTexts(db_, "特杀头数"), (Texts{"12k3", "5i6"}));

  AdoRecordset rs;
  EXPECT_FALSE(rs.OpenFiltered(db_, "", "方案类型一 = ?", {"x"}));
  EXPECT_EQ(rs.LastError(), "表名或者过滤条件为空");
  // A filter whose parameter is not supplied fails with the engine text.
  EXPECT_FALSE(rs.OpenFiltered(db_, "特杀头数", "方案类型一 = ?", {}));  // a parameter missing
  EXPECT_EQ(rs.LastError(), kEngineErrorText);
}

TEST_F(AdoRecordsetTest, AFilteredRecordSetChangesItsOwnRows) {
  Fill("特杀头数", {"a", "b", "a"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenFiltered(db_, "特杀头数", "方案类型一 = ?", {"a"}));
  ASSERT_EQ(rs.RecordCount(), 2);
  // Move(1) reaches the second matching row, the table's third row, and only that row is changed.
  ASSERT_TRUE(rs.Move(1));
  ASSERT_TRUE(rs.SetField("方案类型一", "c"));
  ASSERT_TRUE(rs.Update());
  rs.Close();
  EXPECT_EQ(ColumnTexts(db_, "特杀头数"), (Texts{"a", "b", "c"}));
}

TEST_F(AdoRecordsetTest, AQueryResultIsReadOnly) {
  Fill("暂存", {"a"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenQuery(db_, "SELECT 方案类型一 FROM 暂存 WHERE 方案类型一 = ?", {"a"}));
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "a");
  EXPECT_FALSE(rs.AddNew());
  EXPECT_FALSE(rs.SetField("方案类型一", "b"));
  EXPECT_FALSE(rs.Delete(1));
  // A query result refuses AddNew, SetField and Delete, and the table keeps its row.
  EXPECT_EQ(rs.LastError(), kEngineErrorText);
  EXPECT_EQ(ColumnTexts(db_, "暂存"), Texts{"a"});
}

TEST_F(AdoRecordsetTest, WritesFailOnceTheConnectionIsClosed) {
  Fill("暂存", {"a"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("暂存", db_));
  db_.Close();
  EXPECT_EQ(rs.GetField("方案类型一").ToText(), "a");  // the rows were read at open
  // The rows are still readable after the connection closes, but writes and new opens through it
  // fail.
  EXPECT_FALSE(rs.Delete(1));
  EXPECT_EQ(rs.LastError(), kEngineErrorText);
  EXPECT_FALSE(rs.OpenTable("周期", db_));
}

}  // namespace
}  // namespace morvane::testing
