/*
 * Implements AdoConnection over one SQLite handle guarded by a recursive mutex. Each public call
 * holds Lock() for its own duration. BeginTrans is the exception: it locks the mutex directly and,
 * on success, leaves it locked until EndTransactionHold releases it at commit, rollback or close.
 * Failing calls mostly record both error texts through Record, and succeeding ones clear them, so
 * LastError and ErrorText describe the latest call.
 */
#include "ado_connection.h"

#include <sqlite3.h>

namespace morvane {

namespace {

// Only this mode opens read-only; every other accepted mode opens read-write.
constexpr int kModeRead = 1;

}  // namespace

AdoConnection::~AdoConnection() {
  if (IsOpen()) Close();
}

bool AdoConnection::OpenAccess(const std::filesystem::path& file) {
  auto lock = Lock();
  if (db_) {
    RecordEngineError("the connection is already open");
    return false;
  }
  // No SQLITE_OPEN_CREATE flag is passed, so a missing file fails here instead of being created as
  // an empty database.
  const int flags = (mode_ == kModeRead ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5000 ms for a lock held by another connection before a statement reports busy.
    sqlite3_busy_timeout(db, 5000);
    // Refuse writes that could damage the file's structure.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Reading the schema is what tells a damaged or foreign file apart.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle that carries the message; without one, only the
    // result code's generic text is left.
    EngineError error = db ? LastEngineError(db) : ProgramError(sqlite3_errstr(rc));
    error.detail = file.string() + ": " + error.detail;
    // This closes the half-open handle on every failure path, and does nothing when db is null.
    sqlite3_close_v2(db);
    RecordEngineError(error);
    return false;
  }
  db_ = db;
  ClearError();
  return true;
}

bool AdoConnection::IsOpen() const {
  auto lock = Lock();
  return db_ != nullptr;
}

bool AdoConnection::Close() {
  auto lock = Lock();
  if (!db_) {
    RecordEngineError("the connection is not open");
    return false;
  }
  // Closing inside a transaction rolls it back.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  // Close can only run during a transaction on the owning thread, because other threads block in
  // Lock(). EndTransactionHold drops the extra lock taken by BeginTrans.
  if (inTransaction_) EndTransactionHold();
  ClearError();
  return true;
}

int AdoConnection::GetMode() const {
  auto lock = Lock();
  return mode_;
}

bool AdoConnection::SetMode(int mode) {
  // The range is checked before locking, and a value outside it records no error.
  if (mode < 0 || mode > 16) return false;
  auto lock = Lock();
  if (db_) {
    RecordEngineError("the mode of an open connection cannot change");
    return false;
  }
  mode_ = mode;
  ClearError();
  return true;
}

int AdoConnection::BeginTrans() {
  // Taken here and held until the transaction ends (see the header).
  mutex_.lock();
  if (!db_) {
    RecordEngineError("the connection is not open");
  } else if (inTransaction_) {
    RecordEngineError("a transaction is already open on this thread");
  } else if (Execute("BEGIN IMMEDIATE")) {
    inTransaction_ = true;
    transactionOwner_ = std::this_thread::get_id();
    return 1;
  }
  mutex_.unlock();
  return 0;
}

bool AdoConnection::CommitTrans() { return EndTransaction("COMMIT"); }

bool AdoConnection::RollbackTrans() { return EndTransaction("ROLLBACK"); }

bool AdoConnection::EndTransaction(const char* statement) {
  auto lock = Lock();
  if (!inTransaction_ || transactionOwner_ != std::this_thread::get_id()) {
    RecordEngineError("no transaction of this thread is open");
    return false;
  }
  const bool ok = Execute(statement);
  // A failed commit may leave the transaction open for a rollback.
  if (sqlite3_get_autocommit(db_)) EndTransactionHold();
  return ok;
}

std::string AdoConnection::LastError() const {
  auto lock = Lock();
  return lastError_;
}

std::string AdoConnection::ErrorText() const {
  auto lock = Lock();
  return engineError_.empty() ? lastError_ : engineError_;
}

void AdoConnection::Record(std::string_view text, std::string detail) {
  lastError_ = text;
  engineError_ = std::move(detail);
}

bool AdoConnection::Execute(const char* sql) {
  // Callers must hold the lock and have a non-null db_.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    RecordEngineError(LastEngineError(db_));
    return false;
  }
  ClearError();
  return true;
}

void AdoConnection::EndTransactionHold() {
  inTransaction_ = false;
  transactionOwner_ = {};
  mutex_.unlock();
}

}  // namespace morvane
