#pragma once
// The best run's ghost: each run that raises the best score is kept (GhostFile) from its launch
// to the end, and later runs show a see-through archer where the best run's player was at the
// same frame since its launch, and a banner at its distance. The setting `ghost` (the settings
// screen's switch) shows or hides both; the run is kept either way.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/persistence/GhostFile.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Ghost final : public eng::Component {
    QUILL_COMPONENT(Ghost)

    eng::Ref<eng::SpriteRenderer> ghostSprite;  // on this object, which moves along the path
    eng::Ref<eng::GameObject> marker;           // stands at the best run's distance
    float markerBottom = -5;                    // the view's bottom, where the banner stands
    bool shown = true;                          // the setting
    int frame = -1;                             // of the best run, where the ghost is; -1: none
    int bestFrames = 0;                         // in the best run's path; 0: no best run kept
    float bestDistance = 0;
    int runFrames = 0;  // of this run, since its launch

    void Start() override;
    void Update() override;

    static void Describe(eng::Schema<Ghost>& s);

  private:
    GhostFile File() const;
    // At a run's end: keeps it when it raised the best score beyond the kept one.
    void KeepIfBest();
    void Place(bool inRun);
    std::optional<GhostRun> best_;
    std::vector<eng::Vec2> run_;
    bool wasOver_ = false;
};

}  // namespace game
