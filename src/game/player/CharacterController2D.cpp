/*
 * Brings the player up when the scene loads and turns jump requests into forces. Awake chooses the
 * storage, and Start then loads the record from it, spreads the saved values over the fields and
 * managers, and binds the skill and offer buttons, so the storage choice has to come before the
 * load. After that a request enters through Jump and ends as a launch, a ground jump or a double
 * jump, depending on isFirst, m_Grounded and isDoubleJump. Landing is not detected here:
 * m_Grounded and isDoubleJump are reset from outside through their setters. Describe lists the
 * fields and operations by name for the schema.
 */
#include "game/player/CharacterController2D.h"

#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/persistence/DataOperations.h"
#include "game/persistence/RecordJson.h"
#include "game/persistence/SaveLoad.h"
#include "game/persistence/UnsavedProgress.h"

namespace game {

namespace {

constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
// Holds 1 for internal storage and -1 for external. A missing key means that no choice has been
// made yet.
constexpr const char* kIsInternalKey = "IsInternal";
constexpr float kJumpVolume = 0.8f;
// Rising faster than this, a double jump only adds a little lift instead of restarting the rise.
constexpr float kRisingSpeed = 3.5f;
// Subtracted from the player's position, so the effect appears 0.6 units below it.
constexpr eng::Vec3 kDoubleJumpEffectOffset{0, 0.6f, 0};
constexpr float kDoubleJumpEffectSeconds = 0.5f;

// Skips an empty reference, so the callers need no test of their own for an animator that the
// scene leaves unset.
void SetBool(const eng::Ref<eng::Animator>& animator, std::string_view name, bool value) {
    if (animator)
        animator->SetBool(name, value);
}

}  // namespace

// Creation and first frame.

void CharacterController2D::Awake() {
    // LoadRecord reads isInternal from Start, so the choice has to be settled in Awake.
    ChooseStorage();
    m_Rigidbody2D = gameObject().GetComponent<eng::Rigidbody2D>();
    playerSelf = playerTransform;
}

// The permission is requested only while the key is missing. Later starts follow the stored
// choice, so the record keeps being looked for in the same place even when the permission has
// changed in between.
void CharacterController2D::ChooseStorage() {
    eng::Prefs& prefs = services().prefs;
    if (prefs.HasKey(kIsInternalKey)) {
        isInternal = prefs.GetInt(kIsInternalKey) == 1;
        return;
    }
    const bool granted =
        services().permissions.Request(kStoragePermission) == eng::PermissionAnswer::Granted;
    // Any answer other than Granted leads to internal storage, so the game has a place to save
    // without the permission.
    isInternal = !granted;
    // A granted request stores -1, which the comparison with 1 above reads back as external on the
    // next start.
    prefs.SetInt(kIsInternalKey, granted ? -1 : 1);
}

// Tries the sources from newest to oldest: the record held in memory, then the store that
// isInternal names, then a default Data. The caller receives its own copy and has no failure to
// handle.
Data CharacterController2D::LoadRecord() const {
    // Progress that the last save point could not write is newer than any file.
    if (const std::optional<Data>& unsaved = UnsavedProgress::In(services()).Record())
        return *unsaved;
    // A file that exists but cannot be read also starts a fresh record: the store keeps that file
    // beside the next save instead of writing over it. Leftovers of a killed save go first.
    auto load = [](const SaveStore& store) {
        store.File().RemoveStaleTemporaries();
        return store.LoadDetailed();
    };
    // The lambda takes either store as a SaveStore, so both branches do the same cleanup and load.
    // The store object is a temporary that is gone after this statement; only the result is kept.
    LoadResult loaded = isInternal ? load(SaveLoadInternal(settings::InternalStore(services())))
                                   : load(SaveLoadExternal(settings::ExternalStore(services())));
    return loaded.data ? std::move(*loaded.data) : Data{};
}

// The record comes first because the later steps depend on it: LoadSavedValues sets hasWing,
// hasShield and isHookMaster, which decide the wings, the button locks and the offers, and
// ProtectionButton reads data directly.
void CharacterController2D::Start() {
    data = LoadRecord();
    LoadSavedValues(data);
    GameManager* manager = Linker::GetGameManager();
    if (manager)
        manager->SetHookMasterImage(!isHookMaster);
    // An owned hook master is not offered again: a second purchase would take the gems for
    // nothing.
    if (manager && isHookMaster && manager->hookMasterPurchaseButton)
        manager->hookMasterPurchaseButton->interactable = false;
    InitializeButtons();
    // With the default m_JumpForce of 400 this gives about 266.7 for a full double jump, and the
    // next line gives 100 for the small extra lift. Both are computed once, so changing
    // m_JumpForce later leaves them as they are.
    doubleJumpForce = m_JumpForce / 1.5f;
    risingDoubjeJumpForce = m_JumpForce * 0.25f;
    ActivateWings();
    LockSkillButtons();
    InitPlayerArrows();
    if (manager)
        manager->PrintAmmo(ammo);
}

// Meant to run once per component: trigger entries are appended, not replaced, so a second call
// would run each skill twice for one touch.
void CharacterController2D::InitializeButtons() {
    using Self = CharacterController2D;
    // The skills fire the moment the finger touches their button, not on release.
    const std::pair<eng::Button*, void (Self::*)()> skills[] = {
        {wingButton.get(), &Self::ActivateWingBoost},
        {shieldButton.get(), &Self::ActivateShield},
        {forceFieldButton.get(), &Self::ActivateForceField},
    };
    // A button that is unset or has no EventTrigger is passed over without a message, and its
    // skill then gets no touch binding here.
    for (const auto& [button, skill] : skills)
        if (button)
            if (auto* trigger = button->gameObject().GetComponent<eng::EventTrigger>())
                trigger->triggers.push_back(
                    {eng::EventTriggerType::PointerDown, eng::Bind(this, skill)});
    // The offer buttons belong to the game manager, so without one there is nothing to bind.
    // Unlike the skills they use onClick, which obeys the interactable flag.
    if (GameManager* manager = Linker::GetGameManager()) {
        const std::pair<eng::Button*, void (Self::*)()> offers[] = {
            {manager->wingAdsButton.get(), &Self::ShowRewardedWing},
            {manager->wingGemButton.get(), &Self::PurchaseWing},
            {manager->forceFieldAdsButton.get(), &Self::ShowRewardedForceField},
            {manager->forceFieldGemButton.get(), &Self::PurchaseForceField},
            {manager->hookMasterPurchaseButton.get(), &Self::PurchaseHookMaster},
        };
        for (const auto& [button, offer] : offers)
            if (button)
                button->onClick.AddListener(eng::Bind(this, offer));
    }
    // A charge is a flag, not a count, so one already held from the save has to lock its offers
    // before the player can pay for it again.
    DisablePurchaseWing();
    DisablePurchaseForceField();
}

// Jumping.

void CharacterController2D::ApplyJump() {
    Jump(false);
}

// The order of the tests picks the jump. While isFirst is false an accepted request launches,
// whatever m_Grounded says. After that a grounded player gets the plain jump, and one in the air
// gets a double jump if isDoubleJump is still false.
void CharacterController2D::Jump(bool jumpRequest) {
    (void)jumpRequest;
    // Refused requests return before the hook is touched: after the run is over, during a flight,
    // and while hookedAfterWing is false, which lasts until SetHooked raises it.
    if (isOver || !hookedAfterWing || isWing)
        return;
    // Copied before the hook is released, so nothing DisableHook does can change which branch this
    // request takes.
    const bool leftPlatform = isFirst;
    // Every accepted request lets go of the hook, even one that then jumps no more.
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->DisableHook();
    if (!leftPlatform) {
        Launch();
        return;
    }
    if (m_Grounded) {
        SetAnimatorBool("isJumping", true);
        m_Rigidbody2D->AddForce({0, m_JumpForce});
        // Cleared at once instead of waiting for the body to leave the ground, so a quick second
        // request counts as a double jump and does not add the full force again.
        m_Grounded = false;
        PlaySfx(jumpSfx, kJumpVolume);
        return;
    }
    if (isDoubleJump)
        return;
    DoubleJump();
}

// Pushes forward as well as up, unlike the ground jump: with m_JumpForce at 400 the force is 160
// along x and 400 along y.
void CharacterController2D::Launch() {
    SetAnimatorBool("isJumping", true);
    m_Rigidbody2D->AddForce({m_JumpForce / 2.5f, m_JumpForce});
    PlaySfx(jumpSfx, kJumpVolume);
    m_Grounded = false;
    // Animates the platform being left: the air platform after a second chance, the base platform
    // otherwise.
    if (secondChance)
        SetBool(airPlatformAnimator, "isDithering", true);
    else
        SetBool(basePlatformAnimator, "isFalling", true);
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->SetHookAnim(true);
    // Only the button and the wings' animation change here. hasWing stays true, so the charge is
    // not spent by launching.
    if (hasWing) {
        if (wingButton)
            SetButtonInteractable(*wingButton, false);
        SetBool(wingsAnimator, "closeWing", true);
    }
    // True means that the platform has been left, the reverse of what the name suggests. Until
    // this is set, Jump treats requests as launches.
    isFirst = true;
}

// Expects Jump to have ruled out a second double jump, since it does not test isDoubleJump itself.
void CharacterController2D::DoubleJump() {
    ApplyDoubleJumpEffect();
    const eng::Vec2 velocity = m_Rigidbody2D->velocity();
    // With the default forces, a player rising at 5 keeps that speed and gets 100 more, while one
    // rising at 2 or falling at -6 is stopped vertically and gets about 266.7.
    if (velocity.y > kRisingSpeed) {
        m_Rigidbody2D->AddForce({0, risingDoubjeJumpForce});
    } else {
        // Without the reset a fast fall would swallow most of the force. Clearing only y makes the
        // lift the same from any slow rise or fall and keeps the forward speed.
        m_Rigidbody2D->SetVelocity({velocity.x, 0});
        m_Rigidbody2D->AddForce({0, doubleJumpForce});
    }
    SetAnimatorBool("isDoubleJump", true);
    isDoubleJump = true;
    PlaySfx(doubleJumpSfx, kJumpVolume);
}

void CharacterController2D::ApplyDoubleJumpEffect() {
    StartRoutine(PlayDoubleJumpEffect(), "PlayDoubleJumpEffect");
}

// Reuses one scene object instead of creating one per jump: it is moved below the player, shown
// for half a second and hidden again.
eng::Routine CharacterController2D::PlayDoubleJumpEffect() {
    if (!doubleJumpEffect)
        co_return;
    doubleJumpEffect->transform().SetPosition(playerTransform->transform().position() -
                                              kDoubleJumpEffectOffset);
    doubleJumpEffect->SetActive(true);
    co_await eng::WaitSeconds(kDoubleJumpEffectSeconds);
    // Tested again because the object may have been destroyed during the wait.
    if (doubleJumpEffect)
        doubleJumpEffect->SetActive(false);
}

void CharacterController2D::SetAnimatorBool(const std::string& animName, bool value) {
    SetBool(animator, animName, value);
}

// Sounds go through the game manager, so without one the call is silent and the jump still
// happens.
void CharacterController2D::PlaySfx(const eng::ClipRef& sfx, float volume) {
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(sfx, volume);
}

void CharacterController2D::SetButtonInteractable(eng::Button& button, bool value) {
    button.interactable = value;
    // The image must stop catching touches too: a pointer-down entry ignores the flag.
    if (eng::Graphic* image = button.target())
        image->raycastTarget = value;
}

// The flights measure their distance on this value and CanSpawnEnemy compares it with 50.
// playerTransform must be set, as it is not tested here.
float CharacterController2D::ReturnPlayerPosX() const {
    return playerTransform->transform().position().x;
}

// Skill buttons and charges.

void CharacterController2D::ActivateWings() {
    if (!hasWing || !wingsAnimator)
        return;
    // The animator sits on the wings object itself, so its game object is the one to show.
    eng::GameObject& wings = wingsAnimator->gameObject();
    if (!wings.activeSelf())
        wings.SetActive(true);
}

// The two protections share the single charge in hasShield; the force-field flag in data only
// decides which button stands for it. The result is null when that button is unset.
eng::Button* CharacterController2D::ProtectionButton() const {
    return (data.ReturnForceFieldVal() ? forceFieldButton : shieldButton).get();
}

// Unlocks as well as locks: each button follows its charge, so this suits both a gained and a
// spent one. The protection button not in use is left alone.
void CharacterController2D::LockSkillButtons() {
    if (wingButton)
        SetButtonInteractable(*wingButton, hasWing);
    if (eng::Button* protection = ProtectionButton())
        SetButtonInteractable(*protection, hasShield);
}

// Works in one direction only. Without a charge it returns early and does not make the offers
// available again.
void CharacterController2D::DisablePurchaseWing() {
    GameManager* manager = Linker::GetGameManager();
    if (!hasWing || !manager)
        return;
    for (eng::Button* button : {manager->wingAdsButton.get(), manager->wingGemButton.get()})
        if (button)
            button->interactable = false;
}

// Tests hasShield because that one flag carries the charge for either protection.
void CharacterController2D::DisablePurchaseForceField() {
    GameManager* manager = Linker::GetGameManager();
    if (!hasShield || !manager)
        return;
    for (eng::Button* button :
         {manager->forceFieldAdsButton.get(), manager->forceFieldGemButton.get()})
        if (button)
            button->interactable = false;
}

// Inspection.

void CharacterController2D::Describe(eng::Schema<CharacterController2D>& s) {
    // Each string is the name the member is known by in the schema, odd spellings such as
    // risingDoubjeJumpForce included. Renaming a member alone leaves that name unchanged.
    s.Field("m_JumpForce", &CharacterController2D::m_JumpForce);
    s.Field("m_Grounded", &CharacterController2D::m_Grounded);
    s.Field("m_Rigidbody2D", &CharacterController2D::m_Rigidbody2D);
    s.Field("doubleJumpForce", &CharacterController2D::doubleJumpForce);
    s.Field("risingDoubjeJumpForce", &CharacterController2D::risingDoubjeJumpForce);
    s.Field("isDoubleJump", &CharacterController2D::isDoubleJump);
    s.Field("doubleJumpEffect", &CharacterController2D::doubleJumpEffect);
    s.Field("animator", &CharacterController2D::animator);
    s.Field("isFirst", &CharacterController2D::isFirst);
    s.Field("basePlatformAnimator", &CharacterController2D::basePlatformAnimator);
    s.Field("wingButton", &CharacterController2D::wingButton);
    s.Field("shieldButton", &CharacterController2D::shieldButton);
    s.Field("forceFieldButton", &CharacterController2D::forceFieldButton);
    s.Field("isOver", &CharacterController2D::isOver);
    s.Field("jumpSfx", &CharacterController2D::jumpSfx);
    s.Field("doubleJumpSfx", &CharacterController2D::doubleJumpSfx);
    s.Field("pos", &CharacterController2D::pos);
    s.Field("hasWing", &CharacterController2D::hasWing);
    s.Field("isWing", &CharacterController2D::isWing);
    s.Field("hasShield", &CharacterController2D::hasShield);
    s.Field("wingsAnimator", &CharacterController2D::wingsAnimator);
    s.Field("shield", &CharacterController2D::shield);
    s.Field("forceField", &CharacterController2D::forceField);
    s.Field("dodged", &CharacterController2D::dodged);
    s.Field("forceFieldSfx", &CharacterController2D::forceFieldSfx);
    s.Field("wingSfx", &CharacterController2D::wingSfx);
    s.Field("gemCount", &CharacterController2D::gemCount);
    s.Field("data", &CharacterController2D::data);
    s.Field("isInternal", &CharacterController2D::isInternal);
    s.Field("hookedAfterWing", &CharacterController2D::hookedAfterWing);
    s.Field("rewardedNum", &CharacterController2D::rewardedNum);
    s.Field("archerArrow", &CharacterController2D::archerArrow);
    s.Field("ammo", &CharacterController2D::ammo);
    s.Field("archerArrowList", &CharacterController2D::archerArrowList);
    s.Field("arrowSfx", &CharacterController2D::arrowSfx);
    s.Field("skeletonSprite", &CharacterController2D::skeletonSprite);
    s.Field("timeSlowDownSfx", &CharacterController2D::timeSlowDownSfx);
    s.Field("timeSpeedUpSfx", &CharacterController2D::timeSpeedUpSfx);
    s.Field("secondChance", &CharacterController2D::secondChance);
    s.Field("airPlatformAnimator", &CharacterController2D::airPlatformAnimator);
    s.Field("isHookMaster", &CharacterController2D::isHookMaster);
    s.Field("playerTransform", &CharacterController2D::playerTransform);
    s.Field("playerSelf", &CharacterController2D::playerSelf);
    s.Field("isDesiredTap", &CharacterController2D::isDesiredTap);
    // Jumping and the run state.
    s.Operation("ApplyJump", &CharacterController2D::ApplyJump);
    s.Operation("Jump", &CharacterController2D::Jump);
    s.Operation("ApplyDoubleJumpEffect", &CharacterController2D::ApplyDoubleJumpEffect);
    s.Operation("SetAnimatorBool", &CharacterController2D::SetAnimatorBool);
    s.Operation("PlaySfx", &CharacterController2D::PlaySfx);
    s.Operation("SetButtonInteractable", &CharacterController2D::SetButtonInteractable);
    s.Operation("ReturnGrounded", &CharacterController2D::ReturnGrounded);
    s.Operation("SetGrounded", &CharacterController2D::SetGrounded);
    s.Operation("SetDoubleJump", &CharacterController2D::SetDoubleJump);
    s.Operation("SetHooked", &CharacterController2D::SetHooked);
    s.Operation("IsFirst", &CharacterController2D::IsFirst);
    s.Operation("ReturnIsOver", &CharacterController2D::ReturnIsOver);
    s.Operation("ReturnPlayerPosX", &CharacterController2D::ReturnPlayerPosX);
    s.Operation("SetIsDesiredClick", &CharacterController2D::SetIsDesiredClick);
    // Contacts, death and second chance.
    s.Operation("GameOver", &CharacterController2D::GameOver);
    s.Operation("SwapPlayerSprite", &CharacterController2D::SwapPlayerSprite);
    s.Operation("CheckIsOver", &CharacterController2D::CheckIsOver);
    s.Operation("CheckLegitPos", &CharacterController2D::CheckLegitPos);
    s.Operation("SetIsOverSecondChance", &CharacterController2D::SetIsOverSecondChance);
    s.Operation("SetAnimatorValueToDefault", &CharacterController2D::SetAnimatorValueToDefault);
    s.Operation("IsPlayerActive", &CharacterController2D::IsPlayerActive);
    s.Operation("SetPlayerActiveness", &CharacterController2D::SetPlayerActiveness);
    s.Operation("SetPlayerPos", &CharacterController2D::SetPlayerPos);
    // These three add their operations to the same schema; DescribeProgress stands beside the
    // methods it lists, so a new progress operation is registered there.
    DescribeSkills(s);
    DescribeBow(s);
    DescribeProgress(s);
    // The progress record's own accessors, through the field that holds it: data.SetGem 5
    s.Operations("data", &CharacterController2D::data, DescribeData);
}

}  // namespace game
