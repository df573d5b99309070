#pragma once
// The upgrades page of the store: the wing and shield ladders (five entries each; entry k is the
// step offered at level k, its effect applies from level k + 1 on, entry 4 is shown once the
// ladder is complete, with MAX instead of a price and a button) and the force-field and
// enemy-tracing unlocks, all paid in gems.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/economy/Upgrade.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace game {

class UpgradeManager final : public eng::Component {
    QUILL_COMPONENT(UpgradeManager)

    static constexpr int kMaxLevel = 4;
    static constexpr float kBaseWingDistance = 300;  // metres at wing level 0
    static constexpr float kBaseShieldSpan = 3;      // seconds at shield level 0
    static constexpr int kForceFieldPrice = 20000;
    static constexpr int kEnemyTracingPrice = 10000;
    static constexpr const char* kMaximumUpgrade = "Maximum upgrade!";
    static constexpr const char* kNotEnoughGem = "Not enough gem!";
    static constexpr const char* kShieldNotMaximum = "Shield must be at maximum upgrade!";

    std::vector<Upgrade> wingUpgrades;
    std::vector<Upgrade> shieldUpgrades;
    eng::Ref<eng::Text> wingUpgradeDescription;
    eng::Ref<eng::Text> wingUpgradePrice;
    eng::Ref<eng::Image> wingUpgradeBarArtwork;
    eng::Ref<eng::Text> shieldUpgradeDescription;
    eng::Ref<eng::Text> shieldUpgradePrice;
    eng::Ref<eng::Image> shieldUpgradeBarArtwork;
    int wingIndex = 0;
    int shieldIndex = 0;
    eng::Ref<eng::Button> wingUpgradeButton;
    eng::Ref<eng::Button> shieldUpgradeButton;
    eng::Ref<eng::Text> wingDistanceText;
    eng::Ref<eng::Button> forceFieldPurchaseButton;
    std::vector<eng::Ref<eng::CanvasGroup>> forceFieldPurchaseCanvases;  // offer, owned
    eng::Ref<eng::Button> etxPurchaseButton;
    std::vector<eng::Ref<eng::CanvasGroup>> etxPurchaseCanvases;  // offer, owned
    // Each ladder's offer of its next step (the price and the upgrade button), and the MAX shown
    // in its place once the ladder is complete.
    std::vector<eng::Ref<eng::CanvasGroup>> wingOfferCanvases;
    eng::Ref<eng::CanvasGroup> wingMaxCanvas;
    std::vector<eng::Ref<eng::CanvasGroup>> shieldOfferCanvases;
    eng::Ref<eng::CanvasGroup> shieldMaxCanvas;

    void Start() override;

    void SetWingIndex(int value);
    void SetShieldIndex(int value);
    int ReturnWingIndex() const { return wingIndex; }
    int ReturnShieldIndex() const { return shieldIndex; }
    float ReturnTargetDistance() const;
    float ReturnShieldSpan() const;

    void UpgradeWing();
    void UpgradeShield();
    void UnlockForceField();
    void UnlockEnemyTracing();

    void PrintCurrentWingValues();
    void PrintCurrentShieldValues();
    void GetCorrectWingDistance();
    void CheckProtectionState();
    void CheckEtxState();

    // The level that is shown and used: a loaded level outside 0..4 (a hand-edited save) is held
    // to the nearest one, while the stored level stays until a purchase changes it.
    static int UsableLevel(int level);

    static void Describe(eng::Schema<UpgradeManager>& s);

  private:
    // The entry shown at `level` of a ladder, or nullptr when the ladder is shorter.
    static const Upgrade* Shown(const std::vector<Upgrade>& ladder, int level);
    // The ladder's value at `level`: `base` at 0, else the effect of the step bought last.
    static float ValueAt(const std::vector<Upgrade>& ladder, int level, float base);
    static void PrintValues(const Upgrade* entry, eng::Text* description, eng::Text* price,
                            eng::Image* bar);
    // The offer of the next step, or MAX at the top of the ladder.
    static void ShowLadderEnd(int level, const std::vector<eng::Ref<eng::CanvasGroup>>& offer,
                              const eng::Ref<eng::CanvasGroup>& max);
    // Buys the next step of a ladder; true when it was bought.
    bool BuyStep(const std::vector<Upgrade>& ladder, int& level);
};

}  // namespace game
