#include "globals.h"

#include <cassert>
#include <memory>

namespace morvane {

namespace {
std::unique_ptr<Globals> globals;
}

void InitGlobals() { globals = std::make_unique<Globals>(); }

void FreeGlobals() {
  // The transfer's events read the state: it stops while the state is whole.
  if (globals) DownloadTaskStop(globals->UpdateDownload);
  globals.reset();
}

Globals& GetGlobals() {
  assert(globals && "InitGlobals has not run");
  return *globals;
}

}  // namespace morvane
