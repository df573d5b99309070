#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace eng {

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Frame;
    p.wait.frame = p.scheduler ? p.scheduler->Frame() : 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Seconds;
    p.wait.until = (p.scheduler ? p.scheduler->Now() : 0.0) + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Until;
    p.wait.done = std::move(predicate);
}

void AwaitOperation::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Until;
    p.wait.done = [op = operation] { return !op || op->IsDone(); };
}

}  // namespace eng
