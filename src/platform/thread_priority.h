#pragma once

namespace kestro {

// How the scheduler ranks a thread that must wake at its deadlines.
enum class ThreadPriority {
  kUnchanged,  // as every other thread: the user may not raise it
  kRaised,     // a lower nice value than the process's other threads
  kRealTime,   // the lowest real-time priority, ahead of every ordinary thread
};

// Raises the calling thread's priority as far as the user is allowed, for a thread that
// sleeps between short pieces of work that must start on time (the drive's steps): on a
// loaded machine an ordinary thread wakes milliseconds late. Real-time scheduling is
// tried first (the user's real-time limit, as an audio group grants it), then a nice value
// of -10, else the thread stays as it was. Never fails.
ThreadPriority raiseThreadPriorityForDeadlines();

}  // namespace kestro
