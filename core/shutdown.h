// shutdown.h: what must end before the database closes. Subsystems whose
// workers may still run at the program's end register how to ask them to
// stop and wait for them; the shell runs the steps at every orderly end.
#ifndef MORVANE_CORE_SHUTDOWN_H
#define MORVANE_CORE_SHUTDOWN_H

#include <functional>

namespace morvane {

void AtShutdown(std::function<void()> stopAndWait);

// Runs every registered step once, the last registered first.
void RunShutdownSteps();

}  // namespace morvane

#endif
