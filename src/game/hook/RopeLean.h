#pragma once
// Leans the archer's picture along the rope while the hook holds, so that the raised hands meet
// the rope however far the swing goes; the body itself never turns. Pure presentation: it reads
// the rope line and writes only its own object's angle.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class LineRenderer;
}

namespace game {

class RopeLean final : public eng::Component {
    QUILL_COMPONENT(RopeLean)

    eng::Ref<eng::LineRenderer> rope;
    float maxLean = 75;  // degrees to either side of upright

    void LateUpdate() override;
    static void Describe(eng::Schema<RopeLean>& s);
};

}  // namespace game
