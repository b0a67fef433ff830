// ado_connection.h: the program's one database connection (SQLite 3).
//
// One instance, DbConnection, serves every thread: each call takes the
// connection's lock, and a transaction holds that lock from BeginTrans to
// CommitTrans or RollbackTrans, so another thread's reads and writes wait
// for it instead of landing inside it. A thread inside a transaction must
// therefore not wait for another thread that uses the database.
//
// Failures return false (or 0) and keep two texts: LastError() is what the
// user is shown ("发现异常" for every error the engine reports, followed by
// the reason when the engine tells one: "发现异常：磁盘已满"), ErrorText() is
// the engine's own message, for the developer.
#ifndef MORVANE_CORE_DB_ADO_CONNECTION_H
#define MORVANE_CORE_DB_ADO_CONNECTION_H

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/db/engine_error.h"

struct sqlite3;

namespace morvane {

// The text every error of the database engine shows to the user.
inline constexpr std::string_view kEngineErrorText = "发现异常";

class AdoConnection {
 public:
  AdoConnection() = default;
  ~AdoConnection();  // closes the connection when it is still open
  AdoConnection(const AdoConnection&) = delete;
  AdoConnection& operator=(const AdoConnection&) = delete;

  // Opens an existing database file; a missing, damaged or non-database file
  // fails and leaves the connection closed. Opening an open connection fails.
  bool OpenAccess(const std::filesystem::path& file);
  bool IsOpen() const;
  // False when the connection is not open.
  bool Close();

  // 0 (the default) and 3 open for reading and writing, 1 read-only; the
  // share modes 4 to 16 are accepted and change nothing, as the file has one
  // user. Outside 0 to 16: false, nothing recorded. On an open connection
  // the mode cannot change.
  int GetMode() const;
  bool SetMode(int mode);

  // The transaction level after the call (1), or 0 on failure. Transactions
  // do not nest; commit and rollback must come from the thread that began.
  int BeginTrans();
  bool CommitTrans();
  bool RollbackTrans();

  std::string LastError() const;
  std::string ErrorText() const;

 private:
  friend class AdoRecordset;

  // Locks out other threads for one operation (re-entrant for the thread
  // that holds a transaction).
  std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(mutex_); }
  // The open handle, or nullptr; call with the lock held.
  sqlite3* Handle() const { return db_; }

  void Record(std::string_view text, std::string detail);
  void RecordEngineError(std::string detail) { Record(kEngineErrorText, std::move(detail)); }
  void RecordEngineError(const EngineError& error) { Record(error.text, error.detail); }
  void ClearError() { Record({}, {}); }
  bool Execute(const char* sql);
  void EndTransactionHold();
  // Commits or rolls back the calling thread's transaction.
  bool EndTransaction(const char* statement);

  mutable std::recursive_mutex mutex_;
  sqlite3* db_ = nullptr;
  int mode_ = 0;
  bool inTransaction_ = false;
  std::thread::id transactionOwner_;
  std::string lastError_;
  std::string engineError_;
};

}  // namespace morvane

#endif
