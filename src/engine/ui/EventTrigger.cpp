/*
 * Runs the callbacks an element holds for a pointer event, and shows its entries by event name.
 */
#include "engine/ui/EventTrigger.h"

namespace eng {

const char* EventTriggerTypeName(EventTriggerType type) {
    switch (type) {
        case EventTriggerType::PointerDown:
            return "PointerDown";
        case EventTriggerType::PointerUp:
            return "PointerUp";
        case EventTriggerType::PointerClick:
            return "PointerClick";
    }
    // Reached only by a value outside the enum.
    return "PointerDown";
}

bool EventTrigger::Fire(EventTriggerType type) {
    // A callback may append entries: they run from the next event on.
    std::vector<std::function<void()>> due;
    for (const Entry& e : triggers)
        if (e.eventID == type && e.callback)
            due.push_back(e.callback);
    // These are copies, so a callback may change the trigger list without disturbing this loop.
    for (auto& fn : due)
        fn();
    // A matching entry with an empty callback does not count.
    return !due.empty();
}

void EventTrigger::Describe(Schema<EventTrigger>& s) {
    s.Derived("triggers", [](const EventTrigger& t) {
        Json list = Json::array();
        for (const Entry& e : t.triggers)
            list.push_back(EventTriggerTypeName(e.eventID));
        return list;
    });
}

}  // namespace eng
