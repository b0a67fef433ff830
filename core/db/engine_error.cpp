/*
 * Turns the engine's last error into what the user reads: the fixed lead text, then a reason
 * chosen from the primary result code and the system error number, with the engine's own message
 * kept apart as the detail.
 */
#include "engine_error.h"

#include <sqlite3.h>

#include <cerrno>
#include <string_view>

#include "core/db/ado_connection.h"
#include "platform/files/file_error.h"

namespace morvane {

namespace {

// The reason for the user, or an empty text when the engine's code tells none.
std::string Reason(int code, int systemError, std::string_view message) {
  // The low byte of an extended code is its primary code, so an SQLITE_IOERR variant such as
  // SQLITE_IOERR_WRITE reaches the SQLITE_IOERR case.
  switch (code & 0xFF) {
    case SQLITE_READONLY:
      return "数据库文件或它所在的文件夹是只读的";
    case SQLITE_FULL:
      return "磁盘已满";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "数据库正被另一个程序锁定";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return "数据库文件已损坏或不是数据库";
    case SQLITE_CONSTRAINT:
      return "数据库拒绝了这次写入";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      // An access error or a read-only file system is told as read-only even when the engine only
      // says it could not open the file or do I/O.
      if (systemError == EACCES || systemError == EPERM || systemError == EROFS)
        return "数据库文件或它所在的文件夹是只读的";
      if (systemError != 0) return FileErrorReason(systemError);
      return "无法读写数据库文件";
    case SQLITE_ERROR:
      if (message.starts_with("no such table")) return "数据库文件缺少程序的数据表";
      return {};
    default:
      return {};
  }
}

}  // namespace

EngineError LastEngineError(sqlite3* db) {
  const std::string message = sqlite3_errmsg(db);
  const std::string reason = Reason(sqlite3_extended_errcode(db), sqlite3_system_errno(db), message);
  // A known reason follows a full-width colon, and an unknown reason leaves the lead text alone.
  return {std::string(kEngineErrorText) + (reason.empty() ? "" : "：" + reason), message};
}

EngineError ProgramError(std::string detail) { return {std::string(kEngineErrorText), std::move(detail)}; }

}  // namespace morvane
