#pragma once
// The endless background behind the play area and the gems laid along it. Four segments, each
// 20.3 wide, leapfrog: whenever the camera has advanced one segment, the leftmost one jumps to the
// right end of the row and a new field of up to 10 gems is laid in the stretch ahead. Gems come
// from a pool of 30 filled on the first frame; while the bow is selected a leapfrog may also
// offer the single quiver.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class GameObject;
}

namespace game {

class ParallaxBackground final : public eng::Component {
    QUILL_COMPONENT(ParallaxBackground)

    static constexpr float kSegmentWidth = 20.3f;
    static constexpr int kLeapfroggingSegments = 4;
    static constexpr int kGemCount = 30;
    static constexpr int kGemsPerField = 10;
    static constexpr int kFieldRows = 4;
    static constexpr int kFieldColumns = 6;
    static constexpr int kFieldPoints = kFieldRows * kFieldColumns;
    static constexpr float kFirstField = 20.3f;  // anchors of the three fields of the first frame
    static constexpr float kQuiverChance = 0.2f;
    static constexpr int kBowIndex = 0;

    using FieldPoints = std::vector<eng::Vec3>;

    // Set in the scene: the segments left to right (the first four leapfrog), the gem template
    // and the quiver.
    std::vector<eng::Ref<eng::GameObject>> backgrounds;
    eng::Template gem;
    eng::Ref<eng::GameObject> quiver;

    // Run-time state.
    float length = 0;         // where the next leapfrogging segment goes: the row's right end
    float mainCamOffset = 0;  // the camera x of the next leapfrog
    std::vector<eng::Ref<eng::GameObject>> gemList;
    float spawnLen = 81.2f;  // the anchor x of the next gem field

    ParallaxBackground();

    void Start() override;
    void Update() override;

    // The 24 candidate points of the field anchored at x: four rows of six, top row first, left
    // to right within a row.
    static FieldPoints ReturnSpawnPointsByIndex(float calculatedXPos);

    static void Describe(eng::Schema<ParallaxBackground>& s);

  private:
    void Leapfrog();
    static void FillSpawnPoints(float calculatedXPos, FieldPoints& points);
    void ReorderGems(FieldPoints& spawnPoints);
    // Up to 10 free gems in pool order; the slots left over are empty.
    std::array<eng::GameObject*, kGemsPerField> FindSleepingGems() const;
    void OfferQuiver(FieldPoints& spawnPoints);
    // Draws one of the field's remaining points.
    int DrawIndex(const FieldPoints& points);

    FieldPoints spawnPoints_;  // the leapfrog's field, its storage kept between leapfrogs
};

}  // namespace game
