/*
 * Implements AdoRecordset, which runs one SELECT through a connection's handle and copies every
 * result row into memory, with its rowid when the source is a table. Moves and reads then work on
 * that copy. Field edits collect in pending_ until Update or the next move writes them as one
 * UPDATE or INSERT, after which the stored row is read back. Open and each write hold the
 * connection's lock, so they can only run inside a transaction owned by the calling thread.
 * Failures keep a user text and an engine text, which Succeed clears. DeleteAllRows and AppendRows
 * act on a table directly and record their errors on the connection.
 */
#include "ado_recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "core/db/database_schema.h"
#include "platform/text/ascii_case.h"

namespace morvane {

namespace {

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Column names match without regard to ASCII case, as the program has
// always looked them up.
bool SameName(std::string_view a, std::string_view b) { return EqualIgnoringAsciiCase(a, b); }

// Strips spaces, tabs, CR and LF at both ends, so " t1 \n" gives "t1"; an all-blank text gives an
// empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Empty and Null both bind SQL NULL. Text is bound with SQLITE_TRANSIENT because the local copy
// dies at return, so SQLite keeps its own copy.
bool Bind(sqlite3_stmt* stmt, int index, const DbValue& value) {
  switch (value.kind()) {
    case DbValue::Kind::Empty:
    case DbValue::Kind::Null:
      return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    case DbValue::Kind::Integer:
      return sqlite3_bind_int64(stmt, index, value.IntegerValue()) == SQLITE_OK;
    case DbValue::Kind::Real:
      return sqlite3_bind_double(stmt, index, value.RealValue()) == SQLITE_OK;
    case DbValue::Kind::Text: {
      const std::string text = value.ToText();
      return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
             SQLITE_OK;
    }
  }
  return false;
}

// TEXT and BLOB both fall to the default and come back as text. The byte count is read after
// sqlite3_column_text, which is the order SQLite needs for the count to match that text, and it
// keeps any embedded zero bytes.
DbValue ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return DbValue(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
      return DbValue(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
      return DbValue::Null();
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return DbValue(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
    }
  }
}

// Prepares one statement with its parameters bound; the error text on failure.
StatementPtr Prepare(sqlite3* db, std::string_view sql, const std::vector<DbValue>& parameters,
                     EngineError& error) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  // tail is set to the first byte after the first statement.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
    error = LastEngineError(db);
    return {nullptr, sqlite3_finalize};
  }
  StatementPtr stmt(raw, sqlite3_finalize);
  // Holds whatever follows the first statement: "SELECT 1; " leaves ";", which is accepted, while
  // "SELECT 1; SELECT 2" is rejected.
  const std::string_view rest = Trimmed(std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)));
  // SQL that is blank or only a comment prepares successfully but yields no statement.
  if (!stmt) {
    error = ProgramError("no SQL statement");
  } else if (!rest.empty() && rest != ";") {
    error = ProgramError("only one SQL statement can be run at a time");
  } else if (sqlite3_bind_parameter_count(stmt.get()) != static_cast<int>(parameters.size())) {
    error = ProgramError("the statement takes " + std::to_string(sqlite3_bind_parameter_count(stmt.get())) +
                         " parameters, " + std::to_string(parameters.size()) + " given");
  } else {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      // SQLite numbers its parameters from 1.
      if (!Bind(stmt.get(), static_cast<int>(i + 1), parameters[i])) {
        error = LastEngineError(db);
        return {nullptr, sqlite3_finalize};
      }
    }
    return stmt;
  }
  return {nullptr, sqlite3_finalize};
}

}  // namespace

bool AdoRecordset::OpenTable(std::string_view source, AdoConnection& connection, bool sourceIsSql) {
  const std::string_view name = Trimmed(source);
  // A trimmed source that names a table opens that table even when sourceIsSql is set; any other
  // SQL runs untrimmed as a query.
  if (sourceIsSql && !IsDatabaseTable(name)) return OpenQuery(connection, source);
  if (!IsDatabaseTable(name)) return FailEngine("no such table: " + std::string(source));
  // rowid is selected first so Open can keep it apart from the fields, and ORDER BY rowid fixes
  // the row order.
  return Open(connection, "SELECT rowid, * FROM " + QuotedIdentifier(name) + " ORDER BY rowid", {}, name);
}

bool AdoRecordset::OpenFiltered(AdoConnection& connection, std::string_view table, std::string_view condition,
                                const std::vector<DbValue>& parameters) {
  // The condition is inserted as SQL text inside parentheses, so an OR within it stays inside the
  // WHERE; its ? marks take the parameters in order.
  if (table.empty() || Trimmed(condition).empty()) return Fail("表名或者过滤条件为空");
  if (!IsDatabaseTable(table)) return FailEngine("no such table: " + std::string(table));
  return Open(connection,
              "SELECT rowid, * FROM " + QuotedIdentifier(table) + " WHERE (" + std::string(condition) + ") ORDER BY rowid",
              parameters, table);
}

bool AdoRecordset::OpenQuery(AdoConnection& connection, std::string_view selectText,
                             const std::vector<DbValue>& parameters) {
  return Open(connection, selectText, parameters, {});
}

bool AdoRecordset::Open(AdoConnection& connection, std::string_view sql, const std::vector<DbValue>& parameters,
                        std::string_view table) {
  if (open_) return FailEngine("the record set is already open");
  // The lock is held from prepare to the last step, so the whole result is read without other
  // threads' writes in between.
  auto lock = connection.Lock();
  sqlite3* db = connection.Handle();
  if (!db) return FailEngine("the connection is not open");

  EngineError error;
  StatementPtr stmt = Prepare(db, sql, parameters, error);
  if (!stmt) return FailEngine(error);
  // Without a table, only a read-only statement that returns columns is accepted, which turns away
  // an UPDATE or an empty result shape.
  if (table.empty() && (!sqlite3_stmt_readonly(stmt.get()) || sqlite3_column_count(stmt.get()) == 0))
    return FailEngine("only a SELECT can be opened");

  const int first = table.empty() ? 0 : 1;  // a table's first column is its rowid
  const int count = sqlite3_column_count(stmt.get());
  std::vector<std::string> columns;
  for (int c = first; c < count; ++c) columns.emplace_back(sqlite3_column_name(stmt.get(), c));
  std::vector<Row> rows;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    Row row;
    row.rowid = first ? sqlite3_column_int64(stmt.get(), 0) : 0;
    for (int c = first; c < count; ++c) row.values.push_back(ColumnValue(stmt.get(), c));
    rows.push_back(std::move(row));
  }
  // A failure partway through, such as a busy timeout, keeps no rows and leaves the record set
  // closed.
  if (rc != SQLITE_DONE) return FailEngine(LastEngineError(db));

  // The state changes only after the whole read has succeeded.
  connection_ = &connection;
  open_ = true;
  table_ = table;
  columns_ = std::move(columns);
  rows_ = std::move(rows);
  position_ = 0;
  edit_ = Edit::None;
  return Succeed();
}

// Any pending edit is discarded without being written.
void AdoRecordset::Close() {
  open_ = false;
  connection_ = nullptr;
  table_.clear();
  columns_.clear();
  rows_.clear();
  position_ = 0;
  edit_ = Edit::None;
  pending_.clear();
}

int AdoRecordset::RecordCount() const { return open_ ? static_cast<int>(rows_.size()) : 0; }

int AdoRecordset::FieldCount() const { return open_ ? static_cast<int>(columns_.size()) : 0; }

std::string AdoRecordset::GetFieldName(int index) {
  // The comma operator records the failure, then returns an empty name.
  if (index < 0) return Fail("字段序号小于0"), std::string();
  if (!open_) return Fail("找不到记录"), std::string();
  if (static_cast<std::size_t>(index) >= columns_.size()) return Fail("找不到字段"), std::string();
  return columns_[static_cast<std::size_t>(index)];
}

// Position -1 is the BOF slot and rows_.size() is the EOF slot. An open empty set is both BOF and
// EOF; a closed one is neither.
bool AdoRecordset::IsBof() const { return open_ && (rows_.empty() || position_ < 0); }

bool AdoRecordset::IsEof() const {
  return open_ && (rows_.empty() || position_ >= static_cast<std::ptrdiff_t>(rows_.size()));
}

bool AdoRecordset::CanMove() {
  if (!open_) return FailEngine("the record set is not open");
  // Any pending edit is written before the cursor leaves its row; if that write fails, the move
  // does not happen and the edit stays.
  return WritePendingBeforeMove();
}

bool AdoRecordset::MoveFirst() {
  if (!CanMove()) return false;
  position_ = 0;
  return Succeed();
}

bool AdoRecordset::MoveLast() {
  if (!CanMove()) return false;
  // On an empty set this gives -1, which is BOF.
  position_ = static_cast<std::ptrdiff_t>(rows_.size()) - 1;
  return Succeed();
}

bool AdoRecordset::MoveNext() {
  if (!CanMove()) return false;
  if (IsEof()) return FailEngine("there is no record after the last one");
  ++position_;
  return Succeed();
}

bool AdoRecordset::MovePrevious() {
  if (!CanMove()) return false;
  if (IsBof()) return FailEngine("there is no record before the first one");
  --position_;
  return Succeed();
}

bool AdoRecordset::Move(int n, int origin) {
  if (origin < 0 || origin > 2) return Fail("移动方式值不在0-2之间");
  if (!CanMove()) return false;
  const auto size = static_cast<std::ptrdiff_t>(rows_.size());
  // Origin 0 counts from the current row, 1 from the first and 2 from the last, and the result is
  // clamped to -1..size. With 5 rows at position 3, Move(4, 0) gives 7, clamped to 5 (EOF), and
  // Move(-3, 1) gives -1 (BOF).
  const std::ptrdiff_t base = origin == 0 ? position_ : origin == 1 ? 0 : size - 1;
  position_ = std::clamp<std::ptrdiff_t>(base + n, -1, size);
  return Succeed();
}

bool AdoRecordset::AddNew() {
  if (!open_) return FailEngine("the record set is not open");
  if (table_.empty()) return FailEngine("the result of a query cannot be changed");
  if (!WritePendingBeforeMove()) return false;
  edit_ = Edit::Add;
  // Every field starts unset; fields left unset are left out of the INSERT.
  pending_.assign(columns_.size(), std::nullopt);
  return Succeed();
}

bool AdoRecordset::Update() {
  if (!open_) return FailEngine("the record set is not open");
  switch (edit_) {
    case Edit::Change:
      return WriteChange();
    case Edit::Add:
      return WriteNew();
    case Edit::None:
      break;
  }
  // With nothing pending, Update simply succeeds.
  return Succeed();
}

bool AdoRecordset::Delete(int option) {
  if (option < 0 || option > 4) return Fail("删除选项值不在1-4之间");
  if (!open_) return FailEngine("the record set is not open");
  // Options 0 and 1 delete the current record; 2 to 4 pass the range check but are refused here.
  if (option > 1) return FailEngine("only the current record can be deleted");
  if (table_.empty()) return FailEngine("the result of a query cannot be changed");
  if (edit_ == Edit::Add) {  // the current record is the unwritten new one
    edit_ = Edit::None;
    return Succeed();
  }
  if (!HasCurrentRecord()) return FailEngine("there is no current record");
  edit_ = Edit::None;

  auto lock = connection_->Lock();
  sqlite3* db = connection_->Handle();
  const auto at = rows_.begin() + position_;
  if (!RunChange(db, "DELETE FROM " + QuotedIdentifier(table_) + " WHERE rowid = ?", {DbValue(at->rowid)})) return false;
  // The count is 0 when the row was already removed through another record set or statement.
  const bool deleted = sqlite3_changes(db) == 1;
  // Afterwards position_ points at the following row, or at EOF when the deleted row was the last.
  rows_.erase(at);  // gone from the table either way
  return deleted ? Succeed() : FailEngine("the record no longer exists");
}

bool AdoRecordset::SetField(std::string_view column, const DbValue& value) {
  if (column.empty()) return Fail("字段名为空");
  if (!open_) return Fail("找不到记录");
  // Names match without regard to ASCII case, and the first match wins.
  const auto index = ColumnIndex(column);
  if (!index) return Fail("找不到字段");
  return SetFieldAt(*index, value);
}

bool AdoRecordset::SetFieldByIndex(int index, const DbValue& value) {
  if (index < 0) return Fail("记录序号小于零");
  if (!open_) return Fail("找不到记录");
  if (static_cast<std::size_t>(index) >= columns_.size()) return Fail("找不到字段");
  return SetFieldAt(static_cast<std::size_t>(index), value);
}

DbValue AdoRecordset::GetField(std::string_view column) {
  if (column.empty()) return Fail("字段名为空"), DbValue();
  if (!open_) return Fail("找不到记录"), DbValue();
  const auto index = ColumnIndex(column);
  if (!index) return Fail("找不到字段"), DbValue();
  return GetFieldAt(*index);
}

DbValue AdoRecordset::GetFieldByIndex(int index) {
  if (index < 0) return Fail("记录序号小于零"), DbValue();
  if (!open_) return Fail("找不到记录"), DbValue();
  if (static_cast<std::size_t>(index) >= columns_.size()) return Fail("找不到字段"), DbValue();
  return GetFieldAt(static_cast<std::size_t>(index));
}

bool AdoRecordset::HasCurrentRecord() const {
  return position_ >= 0 && position_ < static_cast<std::ptrdiff_t>(rows_.size());
}

std::optional<std::size_t> AdoRecordset::ColumnIndex(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (SameName(columns_[i], name)) return i;
  return std::nullopt;
}

bool AdoRecordset::SetFieldAt(std::size_t index, const DbValue& value) {
  if (table_.empty()) return FailEngine("the result of a query cannot be changed");
  // The first set on an unedited record starts a change. After AddNew it fills the new record
  // instead.
  if (edit_ == Edit::None) {
    if (!HasCurrentRecord()) return FailEngine("there is no current record");
    edit_ = Edit::Change;
    pending_.assign(columns_.size(), std::nullopt);
  }
  // Setting the same field again overwrites the earlier value.
  pending_[index] = value;
  return Succeed();
}

DbValue AdoRecordset::GetFieldAt(std::size_t index) {
  // Pending values are read first, so an edit reads back before Update. Unset fields of a new
  // record read as Null.
  if (edit_ != Edit::None && pending_[index]) {
    Succeed();
    return *pending_[index];
  }
  if (edit_ == Edit::Add) return Succeed(), DbValue::Null();
  if (!HasCurrentRecord()) return FailEngine("there is no current record"), DbValue();
  Succeed();
  return rows_[static_cast<std::size_t>(position_)].values[index];
}

bool AdoRecordset::WritePendingBeforeMove() { return edit_ == Edit::None || Update(); }

bool AdoRecordset::WriteChange() {
  std::string sql = "UPDATE " + QuotedIdentifier(table_) + " SET ";
  std::vector<DbValue> parameters;
  // Only fields that were set appear in SET, giving for example UPDATE "t" SET "name" = ?, "age" =
  // ? WHERE rowid = ?. Change mode is entered only by SetFieldAt, so at least one field is set.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (!pending_[i]) continue;
    if (!parameters.empty()) sql += ", ";
    sql += QuotedIdentifier(columns_[i]) + " = ?";
    parameters.push_back(*pending_[i]);
  }
  // position_ still points at the edited row, because every move writes first or is stopped.
  Row& row = rows_[static_cast<std::size_t>(position_)];
  sql += " WHERE rowid = ?";
  parameters.emplace_back(row.rowid);

  auto lock = connection_->Lock();
  sqlite3* db = connection_->Handle();
  if (!RunChange(db, sql, parameters)) return false;
  // The edit ends once the statement has run, even when no row matched.
  edit_ = Edit::None;
  if (sqlite3_changes(db) != 1) return FailEngine("the record no longer exists");
  // Read back what the table stored (its columns keep texts).
  if (auto values = ReadRow(row.rowid)) row.values = std::move(*values);
  return Succeed();
}

bool AdoRecordset::RunChange(sqlite3* db, const std::string& sql, const std::vector<DbValue>& parameters) {
  if (!db) return FailEngine("the connection is not open");
  EngineError error;
  StatementPtr stmt = Prepare(db, sql, parameters, error);
  if (!stmt) return FailEngine(error);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) return FailEngine(LastEngineError(db));
  return true;
}

bool AdoRecordset::WriteNew() {
  std::string names, marks;
  std::vector<DbValue> parameters;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (!pending_[i]) continue;
    if (!parameters.empty()) names += ", ", marks += ", ";
    names += QuotedIdentifier(columns_[i]);
    marks += "?";
    parameters.push_back(*pending_[i]);
  }
  // A new record with no field set is inserted with the table's defaults.
  const std::string sql = parameters.empty()
                              ? "INSERT INTO " + QuotedIdentifier(table_) + " DEFAULT VALUES"
                              : "INSERT INTO " + QuotedIdentifier(table_) + " (" + names + ") VALUES (" + marks + ")";

  auto lock = connection_->Lock();
  sqlite3* db = connection_->Handle();
  if (!RunChange(db, sql, parameters)) return false;
  edit_ = Edit::None;
  Row row;
  // This is read under the same lock as the insert, so another insert through this connection
  // cannot come in between.
  row.rowid = sqlite3_last_insert_rowid(db);
  row.values = ReadRow(row.rowid).value_or(std::vector<DbValue>(columns_.size(), DbValue::Null()));
  rows_.push_back(std::move(row));
  // The new record stays the current one.
  position_ = static_cast<std::ptrdiff_t>(rows_.size()) - 1;
  return Succeed();
}

// Callers must hold the lock on an open record set. Returns nullopt when the row is gone or the
// SELECT fails, and records no error either way.
std::optional<std::vector<DbValue>> AdoRecordset::ReadRow(std::int64_t rowid) {
  std::string names;
  for (const std::string& column : columns_) names += (names.empty() ? "" : ", ") + QuotedIdentifier(column);
  EngineError error;
  StatementPtr stmt = Prepare(connection_->Handle(), "SELECT " + names + " FROM " + QuotedIdentifier(table_) + " WHERE rowid = ?",
                              {DbValue(rowid)}, error);
  if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
  std::vector<DbValue> values;
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c) values.push_back(ColumnValue(stmt.get(), c));
  return values;
}

bool AdoRecordset::DeleteAllRows(AdoConnection& connection, std::string_view table) {
  auto lock = connection.Lock();
  sqlite3* db = connection.Handle();
  if (!db) return connection.RecordEngineError("the connection is not open"), false;
  if (!IsDatabaseTable(table)) return connection.RecordEngineError("no such table: " + std::string(table)), false;
  EngineError error;
  // Every row goes in a single statement; a failure is recorded on the connection, not on any
  // record set.
  const StatementPtr stmt = Prepare(db, "DELETE FROM " + QuotedIdentifier(table), {}, error);
  if (!stmt) return connection.RecordEngineError(error), false;
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) return connection.RecordEngineError(LastEngineError(db)), false;
  connection.ClearError();
  return true;
}

bool AdoRecordset::AppendRows(AdoConnection& connection, std::string_view table, std::string_view column,
                              const std::vector<std::string>& texts, std::stop_token stop,
                              const std::function<void(std::size_t)>& progress) {
  // For 10000 texts, progress reports 0, 4096, 8192 and finally 10000.
  constexpr std::size_t kProgressEvery = 4096;
  auto lock = connection.Lock();
  sqlite3* db = connection.Handle();
  if (!db) return connection.RecordEngineError("the connection is not open"), false;
  if (!IsDatabaseTable(table)) return connection.RecordEngineError("no such table: " + std::string(table)), false;
  EngineError error;
  const StatementPtr stmt =
      Prepare(db, "INSERT INTO " + QuotedIdentifier(table) + " (" + QuotedIdentifier(column) + ") VALUES (?)",
              {DbValue::Null()}, error);
  if (!stmt) return connection.RecordEngineError(error), false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i % kProgressEvery == 0) {
      // Rows inserted before a stop stay in the table unless an enclosing transaction is rolled
      // back.
      if (stop.stop_requested()) return connection.RecordEngineError("stopped"), false;
      if (progress) progress(i);
    }
    const std::string& text = texts[i];
    // SQLITE_STATIC is used because each string in texts outlives this call's use of the
    // statement.
    if (sqlite3_bind_text(stmt.get(), 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_step(stmt.get()) != SQLITE_DONE)
      return connection.RecordEngineError(LastEngineError(db)), false;
    // Resetting lets the statement run again with the next binding.
    sqlite3_reset(stmt.get());
  }
  if (progress) progress(texts.size());
  connection.ClearError();
  return true;
}

bool AdoRecordset::Succeed() {
  lastError_.clear();
  engineError_.clear();
  return true;
}

// Only the user text is set, because the engine reported nothing.
bool AdoRecordset::Fail(std::string_view text) {
  lastError_ = text;
  engineError_.clear();
  return false;
}

bool AdoRecordset::FailEngine(const EngineError& error) {
  lastError_ = error.text;
  engineError_ = error.detail;
  return false;
}

// Shows the generic engine text to the user and keeps detail for ErrorText.
bool AdoRecordset::FailEngine(std::string detail) {
  lastError_ = kEngineErrorText;
  engineError_ = std::move(detail);
  return false;
}

}  // namespace morvane
