#include "game/world/ParallaxBackground.h"

#include <algorithm>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
constexpr float kTopRowY = 2;
constexpr float kRowSpacing = 2;
constexpr float kFirstColumnFromAnchor = -9;
constexpr float kColumnSpacing = 3;
// The first frame's fields sit at one, two and three segment widths; the row of segments then
// reaches four widths past the first segment, and the first leapfrog comes after two.
constexpr float kRowLengthInSegments = 4;
constexpr float kFirstLeapfrogInSegments = 2;

eng::Vec3 Take(ParallaxBackground::FieldPoints& points, int index) {
    const eng::Vec3 p = points[static_cast<size_t>(index)];
    points.erase(points.begin() + index);
    return p;
}
}  // namespace

ParallaxBackground::ParallaxBackground() {
    gemList.reserve(kGemCount);
    spawnPoints_.reserve(kFieldPoints);
}

ParallaxBackground::FieldPoints ParallaxBackground::ReturnSpawnPointsByIndex(float calculatedXPos) {
    FieldPoints points;
    points.reserve(kFieldPoints);
    FillSpawnPoints(calculatedXPos, points);
    return points;
}

void ParallaxBackground::FillSpawnPoints(float calculatedXPos, FieldPoints& points) {
    points.clear();
    for (int row = 0; row < kFieldRows; ++row)
        for (int column = 0; column < kFieldColumns; ++column)
            points.push_back({calculatedXPos + kFirstColumnFromAnchor +
                                  kColumnSpacing * static_cast<float>(column),
                              kTopRowY - kRowSpacing * static_cast<float>(row), 0});
}

int ParallaxBackground::DrawIndex(const FieldPoints& points) {
    return services().random.Range(0, static_cast<int>(points.size()));
}

// The three first fields get ten gems each, drawn point by point; the copies keep the template's
// active state, so all thirty start in play.
void ParallaxBackground::Start() {
    const float firstX = backgrounds.front()->transform().position().x;
    length = firstX + kSegmentWidth * kRowLengthInSegments;
    mainCamOffset = firstX + kSegmentWidth * kFirstLeapfrogInSegments;

    eng::Scene& s = scene();
    eng::GameObject& parent = s.CreateObject("Gems");
    FieldPoints fields[] = {ReturnSpawnPointsByIndex(kFirstField),
                            ReturnSpawnPointsByIndex(kFirstField + kSegmentWidth),
                            ReturnSpawnPointsByIndex(kFirstField + 2 * kSegmentWidth)};
    for (int i = 0; i < kGemCount; ++i) {
        eng::GameObject& copy = s.Instantiate(gem, &parent);
        gemList.emplace_back(&copy);
        FieldPoints& field = fields[i / kGemsPerField];
        copy.transform().SetPosition(Take(field, DrawIndex(field)));
    }
}

// At most one leapfrog per frame: a camera that leaps ahead is caught up segment by segment.
void ParallaxBackground::Update() {
    const CameraFollow* view = Linker::GetCameraFollow();
    if (!view || view->ReturnMainCamPos().x < mainCamOffset)
        return;
    Leapfrog();
}

void ParallaxBackground::Leapfrog() {
    backgrounds[0]->transform().SetPosition({length, 0, 0});
    length += kSegmentWidth;
    std::rotate(backgrounds.begin(), backgrounds.begin() + 1,
                backgrounds.begin() + kLeapfroggingSegments);
    FillSpawnPoints(spawnLen, spawnPoints_);  // reused: a leapfrog allocates nothing
    ReorderGems(spawnPoints_);
    spawnLen += kSegmentWidth;
    mainCamOffset += kSegmentWidth;
}

// A point is drawn for every slot, empty or not, so the draws do not depend on how many gems are
// free.
void ParallaxBackground::ReorderGems(FieldPoints& spawnPoints) {
    const auto slots = FindSleepingGems();
    for (eng::GameObject* gemSlot : slots) {
        const int k = DrawIndex(spawnPoints);
        if (!gemSlot)
            continue;
        gemSlot->transform().SetPosition(Take(spawnPoints, k));
        gemSlot->SetActive(true);
    }
    OfferQuiver(spawnPoints);
}

std::array<eng::GameObject*, ParallaxBackground::kGemsPerField>
ParallaxBackground::FindSleepingGems() const {
    std::array<eng::GameObject*, kGemsPerField> slots{};
    size_t filled = 0;
    for (const auto& g : gemList) {
        if (filled == slots.size())
            break;
        if (g && !g->activeSelf())
            slots[filled++] = g.get();
    }
    return slots;
}

// Only while the bow is selected, only when the quiver is free, and then on one field in five;
// it takes one of the points the gems left.
void ParallaxBackground::OfferQuiver(FieldPoints& spawnPoints) {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    if (!quiver || !player || player->ReturnSelectedWeapon() != kBowIndex || quiver->activeSelf())
        return;
    if (services().random.Range(0.0f, 1.0f) >= kQuiverChance)
        return;
    quiver->transform().SetPosition(Take(spawnPoints, DrawIndex(spawnPoints)));
    quiver->SetActive(true);
}

void ParallaxBackground::Describe(eng::Schema<ParallaxBackground>& s) {
    s.Field("backgrounds", &ParallaxBackground::backgrounds);
    s.Field("gem", &ParallaxBackground::gem);
    s.Field("length", &ParallaxBackground::length);
    s.Field("mainCamOffset", &ParallaxBackground::mainCamOffset);
    s.Field("gemList", &ParallaxBackground::gemList);
    s.Field("quiver", &ParallaxBackground::quiver);
    s.Field("spawnLen", &ParallaxBackground::spawnLen);
}

}  // namespace game
