// timed_in_turn.h: a clock's reading in seconds, and two ways of doing the
// same work timed next to each other on the calling thread's CPU clock. The
// one that goes first takes turns, so the machine's load, the caches and
// the clock's speed weigh on both alike; two separate runs would compare
// the moments they ran at.
#ifndef MORVANE_BENCHMARKS_TIMED_IN_TURN_H
#define MORVANE_BENCHMARKS_TIMED_IN_TURN_H

#include <time.h>

namespace morvane::bench {

inline double ClockSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class TimedInTurn {
 public:
  // Runs a and b once each, in turn a first and b first.
  template <class A, class B>
  void Run(A&& a, B&& b) {
    if (bFirst_)
      b_ += Timed(b), a_ += Timed(a);
    else
      a_ += Timed(a), b_ += Timed(b);
    bFirst_ = !bFirst_;
  }
  double aSeconds() const { return a_; }
  double bSeconds() const { return b_; }

 private:
  template <class F>
  static double Timed(F& f) {
    const double start = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
    f();
    return ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
  }
  double a_ = 0, b_ = 0;
  bool bFirst_ = false;
};

}  // namespace morvane::bench

#endif
