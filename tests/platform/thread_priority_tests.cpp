// The priority of a thread that must wake on time, as the scheduler reports it: what the
// call says it got, and for that thread alone.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

#include "platform/thread_priority.h"

namespace kestro {
namespace {

struct Scheduling {
  int policy = -1;
  int nice = 0;
};

Scheduling scheduling() {
  Scheduling s;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &s.policy, &param);
  s.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  return s;
}

TEST(ThreadPriority, TheThreadIsScheduledAsReportedAndNoOtherIs) {
  const Scheduling before = scheduling();
  ASSERT_EQ(before.policy, SCHED_OTHER);
  ThreadPriority given = ThreadPriority::kUnchanged;
  Scheduling raised;
  std::thread([&] {
    given = raiseThreadPriorityForDeadlines();
    raised = scheduling();
  }).join();
  switch (given) {
    case ThreadPriority::kRealTime:
      EXPECT_EQ(raised.policy, SCHED_FIFO);
      break;
    case ThreadPriority::kRaised:
      EXPECT_EQ(raised.policy, SCHED_OTHER);
      EXPECT_EQ(raised.nice, -10);
      break;
    case ThreadPriority::kUnchanged:
      EXPECT_EQ(raised.policy, SCHED_OTHER);
      EXPECT_EQ(raised.nice, before.nice);
      break;
  }
  const Scheduling after = scheduling();
  EXPECT_EQ(after.policy, before.policy);
  EXPECT_EQ(after.nice, before.nice);
}

}  // namespace
}  // namespace kestro
