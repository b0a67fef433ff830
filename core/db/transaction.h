// transaction.h: work on the database that is stored whole or not at all.
#ifndef MORVANE_CORE_DB_TRANSACTION_H
#define MORVANE_CORE_DB_TRANSACTION_H

#include <string>

#include "core/db/ado_connection.h"

namespace morvane {

// Runs work(error) inside one transaction of the connection: when it returns
// true everything it wrote is committed, else (also when it throws) all of
// it is rolled back. On failure `error` holds the text to show the user. The
// connection is held for the calling thread meanwhile, so work must not wait
// for another thread that uses the database.
template <class Work>
bool InTransaction(AdoConnection& db, Work&& work, std::string& error) {
  if (db.BeginTrans() == 0) {
    error = db.LastError();
    return false;
  }
  bool done = false;
  try {
    done = work(error);
  } catch (...) {
    // Such as a failed allocation: nothing stays half written, and the
    // connection is free again for the other threads.
    db.RollbackTrans();
    throw;
  }
  if (!done) {
    db.RollbackTrans();
    return false;
  }
  if (!db.CommitTrans()) {
    error = db.LastError();
    db.RollbackTrans();
    return false;
  }
  return true;
}

}  // namespace morvane

#endif
