// ado_recordset.h: one data operation's view of a table or a SELECT.
//
// Opening takes a snapshot of the rows in rowid order (the table's natural
// order) and stands on the first; RecordCount is exact. Changes go to the
// table at once by rowid: SetField edits the current record, AddNew starts
// a new one, Update writes either, Delete removes the current record (the
// records behind it move up one place). Moving away from an edited record
// writes it first; Close and destruction discard an edit not yet written.
//
// A table is opened by its name from the program's fixed list. A SELECT
// text must be the program's own; every outside value goes in as a bound
// parameter ("?"). The result of a SELECT text can be read, not changed;
// OpenFiltered gives a changeable subset of one table.
//
// An instance belongs to one thread; many may be open on the one
// connection. Failures return false (or an empty value) and keep
// LastError(), the user's text (a validation text, or "发现异常" for an
// engine error), and ErrorText(), the engine's own message.
#ifndef MORVANE_CORE_DB_ADO_RECORDSET_H
#define MORVANE_CORE_DB_ADO_RECORDSET_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/ado_connection.h"
#include "core/db/db_value.h"

namespace morvane {

class AdoRecordset {
 public:
  AdoRecordset() = default;
  ~AdoRecordset() { Close(); }
  AdoRecordset(const AdoRecordset&) = delete;
  AdoRecordset& operator=(const AdoRecordset&) = delete;

  // With sourceIsSql false the source is a table name; with it true, a
  // table name or a SELECT text without parameters. Fails on a record set
  // that is already open (which stays open as it was).
  bool OpenTable(std::string_view source, AdoConnection& connection, bool sourceIsSql = false);
  // The rows of `table` for which `condition` (the program's SQL text, "?"
  // for each parameter) holds. Empty table or condition: "表名或者过滤条件为空".
  bool OpenFiltered(AdoConnection& connection, std::string_view table, std::string_view condition,
                    const std::vector<DbValue>& parameters = {});
  // A read-only SELECT with bound parameters.
  bool OpenQuery(AdoConnection& connection, std::string_view selectText,
                 const std::vector<DbValue>& parameters = {});
  // Records nothing.
  void Close();
  bool IsOpen() const { return open_; }

  // 0 when the record set is not open; records nothing.
  int RecordCount() const;
  int FieldCount() const;
  std::string GetFieldName(int index);

  bool MoveFirst();
  bool MoveLast();
  bool MoveNext();
  bool MovePrevious();
  // n records from origin 0 the current record, 1 the first, 2 the last;
  // beyond either end stands before the first (BOF) or after the last (EOF).
  bool Move(int n, int origin = 1);
  bool IsBof() const;
  bool IsEof() const;

  bool AddNew();
  bool Update();
  // 0 and 1 delete the current record; 2 to 4 (record groups of other
  // engines) fail; anything else: "删除选项值不在1-4之间".
  bool Delete(int option = 0);

  bool SetField(std::string_view column, const DbValue& value);
  bool SetFieldByIndex(int index, const DbValue& value);
  DbValue GetField(std::string_view column);
  DbValue GetFieldByIndex(int index);

  std::string LastError() const { return lastError_; }
  std::string ErrorText() const { return engineError_.empty() ? lastError_ : engineError_; }

  // Changes of a whole table of the program's list at once, fast on large
  // tables; inside a transaction they are all or nothing. A failure is
  // recorded on the connection (LastError, ErrorText).
  // Deletes every row with one statement.
  static bool DeleteAllRows(AdoConnection& connection, std::string_view table);
  // Appends one row per text, in order, with one prepared statement: the
  // text in `column`, the other columns empty. progress(n) hears now and then
  // how many rows are stored; a stop request ends it early with false.
  static bool AppendRows(AdoConnection& connection, std::string_view table, std::string_view column,
                         const std::vector<std::string>& texts, std::stop_token stop = {},
                         const std::function<void(std::size_t stored)>& progress = {});

 private:
  struct Row {
    std::int64_t rowid = 0;
    std::vector<DbValue> values;
  };
  enum class Edit { None, Change, Add };

  bool Open(AdoConnection& connection, std::string_view sql, const std::vector<DbValue>& parameters,
            std::string_view table);
  bool HasCurrentRecord() const;
  std::optional<std::size_t> ColumnIndex(std::string_view name) const;
  bool SetFieldAt(std::size_t index, const DbValue& value);
  DbValue GetFieldAt(std::size_t index);
  bool WritePendingBeforeMove();
  bool CanMove();
  bool WriteChange();
  bool WriteNew();
  // Runs one statement that changes the table; the caller holds the lock.
  bool RunChange(sqlite3* db, const std::string& sql, const std::vector<DbValue>& parameters);
  std::optional<std::vector<DbValue>> ReadRow(std::int64_t rowid);

  bool Succeed();
  bool Fail(std::string_view text);
  bool FailEngine(std::string detail);
  bool FailEngine(const EngineError& error);

  AdoConnection* connection_ = nullptr;
  bool open_ = false;
  std::string table_;  // empty for the result of a SELECT text
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
  std::ptrdiff_t position_ = 0;  // -1 before the first record, rows_.size() after the last
  Edit edit_ = Edit::None;
  std::vector<std::optional<DbValue>> pending_;
  std::string lastError_;
  std::string engineError_;
};

}  // namespace morvane

#endif
