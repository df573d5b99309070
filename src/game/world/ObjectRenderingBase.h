#pragma once
// Pooled level objects return to their pool by becoming inactive once they are far enough behind
// the view, measured in viewport x.
#include "engine/scene/Component.h"

namespace game {

class ObjectRenderingBase : public eng::Component {
  public:
    void Update() override { CheckRenderingDistance(); }
    virtual void CheckRenderingDistance() = 0;

  protected:
    // Deactivates the object when its viewport x is below `threshold`.
    void CullBehind(float threshold);
};

// On every tile-set template: back to the tile spawner's pools past 1.1 view widths behind.
class TileRendering final : public ObjectRenderingBase {
    QUILL_COMPONENT(TileRendering)
    void CheckRenderingDistance() override { CullBehind(-1.1f); }
};

}  // namespace game
