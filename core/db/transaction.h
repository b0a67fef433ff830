// transaction.h: work on the database that is stored whole or not at all.
#ifndef MORVANE_CORE_DB_TRANSACTION_H
#define MORVANE_CORE_DB_TRANSACTION_H

#include <string>

#include "core/db/ado_connection.h"

namespace morvane {

// Runs work(error) inside one transaction of the connection: when it returns
// true everything it wrote is committed, else all of it is rolled back. On
// failure `error` holds the text to show the user. The connection is held
// for the calling thread meanwhile, so work must not wait for another
// thread that uses the database.
template <class Work>
bool InTransaction(AdoConnection& db, Work&& work, std::string& error) {
  if (db.BeginTrans() == 0) {
    error = db.LastError();
    return false;
  }
  if (!work(error)) {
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
