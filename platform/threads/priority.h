// priority.h: background threads that give way to the window and to work the
// user waits for.
#ifndef MORVANE_PLATFORM_THREADS_PRIORITY_H
#define MORVANE_PLATFORM_THREADS_PRIORITY_H

namespace morvane {

// Puts the calling thread at the lowest scheduling priority: it keeps all
// the spare CPU and yields to every thread at the normal one. Only this
// thread changes, not the others of the process.
void LowerThisThreadsPriority();

}  // namespace morvane

#endif
