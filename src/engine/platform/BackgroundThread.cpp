#include "engine/platform/BackgroundThread.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {

void LowerThisThreadPriority() {
#if defined(__linux__)
    // Linux keeps a nice value per thread; lowering one's own needs no privilege.
    constexpr int kLowest = 19;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    (void)setpriority(PRIO_PROCESS, thread, kLowest);
#endif
}

}  // namespace eng
