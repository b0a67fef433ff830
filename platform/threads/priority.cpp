#include "platform/threads/priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace morvane {

void LowerThisThreadsPriority() {
  // On Linux a nice value belongs to the thread whose id is given. A thread
  // left at the normal priority merely competes as before, so a refusal is
  // not worth reporting.
  constexpr int kLowestPriority = 19;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);
}

}  // namespace morvane
