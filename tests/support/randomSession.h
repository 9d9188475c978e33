#pragma once

// What the seeded random sessions of the program share, on every GUI kit: the seed and the count, which the
// environment may replace and which are printed so that a failure is replayed; the last events for a failure's
// message; the draws from the seed; the controller's pointer state as the events make it, and its world window,
// checked.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "controller/Prj.h"

struct SessionRun {
    std::uint64_t seed;
    long count;
};

// KELVO_RANDOM_SEED and KELVO_RANDOM_EVENTS, else the defaults; prints them and how to replay the session.
SessionRun startSessionRun(std::uint64_t defaultSeed, long defaultEvents);
// Prints how many of the run's events were checked, with the session's summary.
void endSessionRun(const SessionRun& run, long done, const std::string& summary);

// A session's random draws, all from its seed: a session derives from it.
class RandomDraws {
  protected:
    explicit RandomDraws(std::uint64_t seed) : rng_(seed) {}

    // A number in [0, 1).
    double fraction() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    bool chance(double p) { return fraction() < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }

    std::mt19937_64 rng_;
};

// The last dozen events sent, one line each.
class RecentEvents {
  public:
    void note(const std::string& what);
    std::string text() const;

  private:
    std::deque<std::string> lines_;
};

// buttonDown and the controller's mouseMode as the events that reach the canvas make them.
class PointerModel {
  public:
    // A press, double click or release of button b ('1'…'5') on the canvas, with Ctrl held or not; othersHeld:
    // another of the five buttons is held besides it. Returns whether it ended a left drag outside a pan, whose
    // rubber band must be gone.
    bool button(char b, bool press, bool ctrl, bool othersHeld);
    // Ins reached the controller.
    void insertAsked();
    bool buttonDown() const { return buttonDown_; }
    int mouseMode() const { return mouseMode_; }
    // Where the controller differs from the model; "" when nowhere.
    std::string faults(const Prj& prj) const;

  private:
    bool buttonDown_ = false;
    int mouseMode_ = MODE_SELECT;
    // A drag begun with a press the controller ignores, while no other button is down, does nothing until every
    // button is up or a press the controller acts on comes.
    bool ignoredDrag_ = false;
};

// What is wrong with the controller's world window: not finite and proper, or not the one the canvas has; ""
// when nothing is.
std::string worldWindowFaults(const Prj& prj);

// Steps the session through the run's events and stops at the first whose check fails, adding a failure with the
// seed and the session's last events; returns how many events were checked.
template <class Session>
long checkEvents(Session& session, const SessionRun& run) {
    for (long done = 0; done < run.count; ++done) {
        if (!session.step(done)) {
            ADD_FAILURE() << "seed " << run.seed << "; the last events:\n" << session.recent();
            return done;
        }
    }
    return run.count;
}
