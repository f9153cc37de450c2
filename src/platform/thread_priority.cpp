#include "platform/thread_priority.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace kestro {

ThreadPriority raiseThreadPriorityForDeadlines() {
#if defined(__linux__)
  // The lowest real-time priority is enough to come before every ordinary thread; the
  // kernel's real-time throttling still leaves the others their share should it spin.
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
    return ThreadPriority::kRealTime;
  // On Linux a nice value belongs to one thread, named by its thread id.
  constexpr int kNice = -10;
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice) == 0)
    return ThreadPriority::kRaised;
  return ThreadPriority::kUnchanged;
#elif defined(_WIN32)
  return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL)
             ? ThreadPriority::kRealTime
             : ThreadPriority::kUnchanged;
#else
  return ThreadPriority::kUnchanged;
#endif
}

}  // namespace kestro
