#pragma once
// Entries that run on pointer events of the element, whatever its buttons' interactable flags:
// only catching the touch matters (an image that catches touches, groups that let them through).
//   PointerDown: the press lands on it.
//   PointerUp: the press that began on it ends, wherever the pointer is.
//   PointerClick: that press ends over it.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };
const char* EventTriggerTypeName(EventTriggerType type);

class EventTrigger final : public Component {
    QUILL_COMPONENT(EventTrigger)
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        std::function<void()> callback;
    };
    std::vector<Entry> triggers;

    // Runs the entries of one kind in list order; false when there were none.
    bool Fire(EventTriggerType type);

    static void Describe(Schema<EventTrigger>& s);
};

}  // namespace eng
