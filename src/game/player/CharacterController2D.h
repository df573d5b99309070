#pragma once
// The player character's controller and the owner of the player's run state: jumping, contacts
// and death, the skills, flights, the bow, and the binding to the saved progress. The fields are
// in their declaration order.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/persistence/Data.h"

namespace eng {
class Animator;
class Button;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class CharacterController2D final : public eng::Component {
    QUILL_COMPONENT(CharacterController2D)

    static constexpr int kFullQuiver = 10;
    static constexpr int kArrowPoolSize = 5;
    // The body's gravity in normal play: the scene starts with it, a continue and the end of a
    // flight restore it.
    static constexpr float kNormalGravityScale = 3;

    float m_JumpForce = 400;
    bool m_Grounded = true;
    eng::Ref<eng::Rigidbody2D> m_Rigidbody2D;
    float doubleJumpForce = 0;
    float risingDoubjeJumpForce = 0;
    bool isDoubleJump = false;
    eng::Ref<eng::GameObject> doubleJumpEffect;
    eng::Ref<eng::Animator> animator;
    bool isFirst = false;
    eng::Ref<eng::Animator> basePlatformAnimator;
    eng::Ref<eng::Button> wingButton;
    eng::Ref<eng::Button> shieldButton;
    eng::Ref<eng::Button> forceFieldButton;
    bool isOver = false;
    eng::ClipRef jumpSfx;
    eng::ClipRef doubleJumpSfx;
    eng::Vec3 pos;
    bool hasWing = false;
    bool isWing = false;
    bool hasShield = false;
    eng::Ref<eng::Animator> wingsAnimator;
    eng::Ref<eng::GameObject> shield;
    eng::Ref<eng::GameObject> forceField;
    bool dodged = false;
    eng::ClipRef forceFieldSfx;
    eng::ClipRef wingSfx;
    int gemCount = 0;
    Data data;
    bool isInternal = false;
    bool hookedAfterWing = true;
    int rewardedNum = 0;
    eng::Template archerArrow;
    int ammo = kFullQuiver;
    std::vector<eng::Ref<eng::GameObject>> archerArrowList =
        std::vector<eng::Ref<eng::GameObject>>(kArrowPoolSize);
    eng::ClipRef arrowSfx;
    eng::Ref<eng::SpriteRenderer> skeletonSprite;
    eng::ClipRef timeSlowDownSfx;
    eng::ClipRef timeSpeedUpSfx;
    bool secondChance = false;
    eng::Ref<eng::Animator> airPlatformAnimator;
    bool isHookMaster = false;
    eng::Ref<eng::GameObject> playerTransform;  // every position read or write goes through it
    eng::Ref<eng::GameObject> playerSelf;
    bool isDesiredTap = false;

    // Engine calls.
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Jumping.
    void ApplyJump();
    void Jump(bool jumpRequest);
    void ApplyDoubleJumpEffect();
    void SetAnimatorBool(const std::string& animName, bool value);
    void PlaySfx(const eng::ClipRef& sfx, float volume);
    void SetButtonInteractable(eng::Button& button, bool value);

    // Run-state accessors.
    bool ReturnGrounded() const { return m_Grounded; }
    void SetGrounded(bool value) { m_Grounded = value; }
    void SetDoubleJump(bool value) { isDoubleJump = value; }
    void SetHooked() { hookedAfterWing = true; }
    bool IsFirst() const { return isFirst; }
    bool IsWingActive() const { return isWing; }
    bool ReturnIsOver() const { return isOver; }
    float ReturnPlayerPosX() const;
    void SetIsDesiredClick(bool value) { isDesiredTap = value; }

    // Contacts, death and second chance.
    void GameOver();
    void SwapPlayerSprite();
    bool CheckIsOver();
    bool CheckLegitPos() const;
    void SetIsOverSecondChance();
    void SetAnimatorValueToDefault();
    bool IsPlayerActive() const;
    void SetPlayerActiveness(bool value);
    void SetPlayerPos(eng::Vec3 targetPos);  // and stops the body

    // Skill buttons and charges.
    static constexpr int kChargePrice = 500;
    void ActivateWings();
    void CloseWings();
    void GrabWings();
    void GrabForceField();
    void LockSkillButtons();
    void DisablePurchaseWing();
    void DisablePurchaseForceField();
    void DisableWingButton();
    void DisableShieldButton();
    void PurchaseWing();
    void PurchaseForceField();
    void ShowRewardedWing();
    void ShowRewardedForceField();

    // The skills: the wing boost and the two protections.
    void ActivateWingBoost();
    void ActivateShield();
    void ActivateForceField();
    void KillShield();
    void CloseForceField();
    void PlayForceFieldClosingAnim();

    // The flights.
    // The player's gravity after a flight until the hook holds: a long glide after the wings, a
    // shorter one after the dragon.
    static constexpr float kWingGlideGravityScale = 0.008f;
    static constexpr float kDragonGlideGravityScale = 0.2f;
    static constexpr int kDragonChild = 6;  // the dragon's place among the player's children
    void FlySomeDistance(float speed);
    bool CheckSomeCoolStuff() const;
    void TriggerDragonFly();
    void SetForceField(bool value) { data.SetForceFieldValue(value); }
    bool ReturnForceField() const { return data.ReturnForceFieldVal(); }

    // The bow. The arrows leave from just ahead of the player.
    static constexpr eng::Vec3 kArrowLaunchOffset{0.75f, 0, 0};
    static constexpr float kArrowVolume = 0.7f;
    static constexpr float kShotPoseSeconds = 0.03f;
    void InitPlayerArrows();
    void ThrowArrow();

    // Progress binding.
    void LoadSavedValues(const Data& tempData);
    void SaveAllProgress();
    void AssignValuesToData();
    int ReturnGemCount() const { return gemCount; }
    void DecreaseGem(int value);
    void GrabSomeGem();
    void PurchaseHookMaster();
    bool ReturnHookMaster() const { return isHookMaster; }
    bool CanSpawnEnemy() const { return ReturnPlayerPosX() > 50; }
    bool ReturnEnemyTracing() const { return data.ReturnEnemyTracing(); }
    void SetEnemyTracing(bool value) { data.SetEnemyTracingValue(value); }
    int ReturnSelectedWeapon() const { return data.ReturnSelectedWeaponIndex(); }
    void SetSelectedWeapon(int index) { data.SetSelectedWeaponIndex(index); }
    const std::optional<std::string>& ReturnUsername() const { return data.ReturnUsername(); }
    void SetUsername(std::string username) { data.SetUsername(std::move(username)); }
    int ReturnScore() const { return data.ReturnScore(); }
    void SetScore(int score) { data.SetScore(score); }
    int ReturnRewardedNum() const { return rewardedNum; }
    void SetRewardedNum(int value) { rewardedNum = value; }

    static void Describe(eng::Schema<CharacterController2D>& s);

  private:
    static void DescribeProgress(eng::Schema<CharacterController2D>& s);
    void ChooseStorage();
    Data LoadRecord() const;
    // Every change of gemCount; it saturates at the 32-bit limits.
    void ChangeGemCount(int64_t by);
    void InitializeButtons();
    // The protection button on the game screen: the force field's once it is owned.
    eng::Button* ProtectionButton() const;
    void Launch();
    void DoubleJump();
    eng::Routine PlayDoubleJumpEffect();
    // What a contact does, by the contacted object's tag.
    void DieOnTrap(eng::GameObject& trap);
    void DieOnHazard(eng::GameObject& hazard);
    void CollectGem(eng::GameObject& gem);
    void CollectQuiver(eng::GameObject& quiver);
    static void DescribeSkills(eng::Schema<CharacterController2D>& s);
    static void DescribeBow(eng::Schema<CharacterController2D>& s);
    eng::GameObject* FreeArrow() const;
    eng::Routine ChangeBackAnimDefault();
    // A continue in the middle of a flight: the flight ends where it is, so the run goes on.
    void EndFlight();
    eng::GameObject* Dragon() const;
    // The click, then the price taken, or the warning and false when the balance is short.
    bool PayGems(int price);
    // The flights' shared steps: where a flight ends, one frame of it (false once there), and
    // the landing into the glide.
    float FlightTarget() const;
    bool FlyStep(float& smoothSpeed, float targetPos);
    void EndFlightInGlide(float gravityScale);
    void AskForRewardedCharge(int reward);
    eng::Routine CloseShieldByTime();
    eng::Routine DisableForceFieldByTime();
    eng::Routine ResetDodge();
    eng::Routine SetForceFieldAnim();
    eng::Routine BoostPlayer();
    eng::Routine PlayBeasterEgg();
    eng::Routine FlyWithDragon();
    eng::Routine SetRbGravityScaleToDefault();
};

}  // namespace game
