// engine_error.h: an error of the database engine, in words for the user.
#ifndef MORVANE_CORE_DB_ENGINE_ERROR_H
#define MORVANE_CORE_DB_ENGINE_ERROR_H

#include <string>

struct sqlite3;

namespace morvane {

struct EngineError {
  std::string text;    // what the user is shown: "发现异常", then the reason when one is known
  std::string detail;  // the engine's own message, for the developer
};

// The last error of an engine connection. The reason names a file or
// folder that can only be read, a full disk, a database without the
// program's tables, one another program holds locked, and the like.
EngineError LastEngineError(sqlite3* db);

// A mistake in the program's own use of the engine: "发现异常" alone.
EngineError ProgramError(std::string detail);

}  // namespace morvane

#endif
