/*
 * Shared pieces of the random sessions: seed and count from the environment, a rolling log of
 * recent events, a model of the controller's button and mode state, and a world window check.
 */
#include "tests/support/randomSession.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "controller/pointerHandlers.h"

namespace {

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    // An unset or empty variable gives the fallback; strtoull reads leading digits, so text that
    // starts with none parses as 0.
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

}  // namespace

SessionRun startSessionRun(std::uint64_t defaultSeed, long defaultEvents) {
    const SessionRun run{envNumber("KELVO_RANDOM_SEED", defaultSeed),
                         static_cast<long>(envNumber("KELVO_RANDOM_EVENTS", defaultEvents))};
    std::printf("random session: seed %llu, %ld events (KELVO_RANDOM_SEED=%llu replays it)\n",
                static_cast<unsigned long long>(run.seed), run.count, static_cast<unsigned long long>(run.seed));
    // Flushed so the seed is on record even if the session then crashes.
    std::fflush(stdout);
    return run;
}

void endSessionRun(const SessionRun& run, long done, const std::string& summary) {
    std::printf("random session: seed %llu, %ld of %ld events checked: %s\n", static_cast<unsigned long long>(run.seed),
                done, run.count, summary.c_str());
}

void RecentEvents::note(const std::string& what) {
    lines_.push_back(what);
    // Keeps at most twelve lines, dropping the oldest.
    if (lines_.size() > 12) lines_.pop_front();
}

std::string RecentEvents::text() const {
    std::string text;
    for (const std::string& line : lines_) text += "  " + line + "\n";
    return text;
}

bool PointerModel::button(char b, bool press, bool ctrl, bool othersHeld) {
    if (press) {
        buttonDown_ = true;
        // The controller acts on a left press and on a middle press without Ctrl; any other press
        // starts an ignored drag only when no other button is held.
        const bool acted = b == '1' || (b == '2' && !ctrl);
        if (acted)
            ignoredDrag_ = false;
        else if (!othersHeld)
            ignoredDrag_ = true;
        if (acted && b == '2') mouseMode_ = MODE_PAN;
        return false;
    }
    buttonDown_ = false;
    // Releasing during an ignored drag keeps it ignored while other buttons are still held, and
    // changes no mode.
    if (ignoredDrag_) {
        ignoredDrag_ = othersHeld;
        return false;
    }
    // A left release in insert mode ends a drag and returns to select; any release during a pan
    // returns to select without ending a drag.
    const bool dragEnded = b == '1' && mouseMode_ != MODE_PAN;
    if (mouseMode_ == MODE_PAN || (b == '1' && mouseMode_ == MODE_INSERT)) mouseMode_ = MODE_SELECT;
    return dragEnded;
}

void PointerModel::insertAsked() {
    mouseMode_ = MODE_INSERT;
}

std::string PointerModel::faults(const Prj& prj) const {
    std::string wrong;
    if (::buttonDown != (buttonDown_ ? 1 : 0))
        wrong += "buttonDown " + std::to_string(::buttonDown) + ", expected " + (buttonDown_ ? "1" : "0") + "; ";
    if (prj.mouseMode != mouseMode_)
        wrong += "mouseMode " + std::to_string(prj.mouseMode) + ", expected " + std::to_string(mouseMode_) + "; ";
    return wrong;
}

std::string worldWindowFaults(const Prj& prj) {
    std::string wrong;
    if (!std::isfinite(prj.xmin) || !std::isfinite(prj.xmax) || !std::isfinite(prj.ymin) || !std::isfinite(prj.ymax) ||
        !(prj.xmax > prj.xmin) || !(prj.ymax > prj.ymin))
        wrong += "the world window is not a finite, proper window; ";
    const kit::WorldWindow installed = prj.canvas->window();
    // Compared exactly: the canvas must hold the controller's very bounds.
    if (installed.xmin != prj.xmin || installed.xmax != prj.xmax || installed.ymin != prj.ymin ||
        installed.ymax != prj.ymax)
        wrong += "the canvas's world window differs from the controller's; ";
    return wrong;
}
