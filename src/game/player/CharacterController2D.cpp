/*
 * Sets the player up for a run and turns taps into jumps. Awake settles which save store is used,
 * and Start then loads the record from it, spreads it into the run state and wires the buttons.
 * Jumps are steered by a few flags (isFirst, m_Grounded, isDoubleJump) that the contact code also
 * changes, so a change to one of them has to be checked against both. The tables at the end expose
 * the fields and methods by name for inspection and automation.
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
constexpr const char* kIsInternalKey = "IsInternal";
constexpr float kJumpVolume = 0.8f;
// Rising faster than this, a double jump only adds a little lift instead of restarting the rise.
constexpr float kRisingSpeed = 3.5f;
// Subtracted from the player's position, so a positive y puts the effect below the body.
constexpr eng::Vec3 kDoubleJumpEffectOffset{0, 0.6f, 0};
constexpr float kDoubleJumpEffectSeconds = 0.5f;

// A missing animator is skipped, so callers need no check of their own.
void SetBool(const eng::Ref<eng::Animator>& animator, std::string_view name, bool value) {
    if (animator)
        animator->SetBool(name, value);
}

}  // namespace

// Creation and first frame.

void CharacterController2D::Awake() {
    ChooseStorage();
    m_Rigidbody2D = gameObject().GetComponent<eng::Rigidbody2D>();
    playerSelf = playerTransform;
}

// The permission is requested only while the preference is absent. The answer, a refusal included,
// is stored and decides every later start; choosing afresh each time could switch stores and leave
// the player's progress behind in the other one.
void CharacterController2D::ChooseStorage() {
    eng::Prefs& prefs = services().prefs;
    if (prefs.HasKey(kIsInternalKey)) {
        // 1 means the private store; the -1 written below for a granted permission, like any other
        // value, means the shared one.
        isInternal = prefs.GetInt(kIsInternalKey) == 1;
        return;
    }
    const bool granted =
        services().permissions.Request(kStoragePermission) == eng::PermissionAnswer::Granted;
    isInternal = !granted;
    prefs.SetInt(kIsInternalKey, granted ? -1 : 1);
}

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
    // Only the chosen store is constructed, so the other one's file and leftovers stay untouched.
    LoadResult loaded = isInternal ? load(SaveLoadInternal(settings::InternalStore(services())))
                                   : load(SaveLoadExternal(settings::ExternalStore(services())));
    // Every status but Loaded comes without data, so a first start and a damaged file both end in
    // a default record.
    return loaded.data ? std::move(*loaded.data) : Data{};
}

void CharacterController2D::Start() {
    data = LoadRecord();
    // Has to run before the steps below, which read isHookMaster, hasWing, hasShield and ammo.
    LoadSavedValues(data);
    GameManager* manager = Linker::GetGameManager();
    if (manager)
        manager->SetHookMasterImage(!isHookMaster);
    // An owned hook master is not offered again: a second purchase would take the gems for
    // nothing.
    if (manager && isHookMaster && manager->hookMasterPurchaseButton)
        manager->hookMasterPurchaseButton->interactable = false;
    InitializeButtons();
    // Both double-jump forces are worked out here once: a jump force of 600 would give 400 for a
    // restarted rise and 150 for the extra lift. Changing m_JumpForce afterwards does not alter
    // them.
    doubleJumpForce = m_JumpForce / 1.5f;
    risingDoubjeJumpForce = m_JumpForce * 0.25f;
    ActivateWings();
    LockSkillButtons();
    InitPlayerArrows();
    if (manager)
        manager->PrintAmmo(ammo);
}

// Listeners are appended and nothing removes earlier ones, so this must run once per component; a
// second call would make one tap fire its skill or purchase twice. Buttons that the scene leaves
// unset are skipped.
void CharacterController2D::InitializeButtons() {
    using Self = CharacterController2D;
    // The skills fire the moment the finger touches their button, not on release.
    const std::pair<eng::Button*, void (Self::*)()> skills[] = {
        {wingButton.get(), &Self::ActivateWingBoost},
        {shieldButton.get(), &Self::ActivateShield},
        {forceFieldButton.get(), &Self::ActivateForceField},
    };
    for (const auto& [button, skill] : skills)
        if (button)
            if (auto* trigger = button->gameObject().GetComponent<eng::EventTrigger>())
                trigger->triggers.push_back(
                    {eng::EventTriggerType::PointerDown, eng::Bind(this, skill)});
    if (GameManager* manager = Linker::GetGameManager()) {
        // Offers wait for a full click, unlike the skills, so a finger that merely lands on one
        // does not spend gems or start an ad.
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
    // A wing or protection already held when the run starts closes its offers at once.
    DisablePurchaseWing();
    DisablePurchaseForceField();
}

// Jumping.

void CharacterController2D::ApplyJump() {
    Jump(false);
}

// The first accepted jump launches from the platform, one on the ground gets the full upward
// force, and one in the air becomes a double jump, at most one until isDoubleJump is cleared.
void CharacterController2D::Jump(bool jumpRequest) {
    (void)jumpRequest;
    // Refused requests return before the hook is released, so a tap after death or during a flight
    // leaves the hook as it was.
    if (isOver || !hookedAfterWing || isWing)
        return;
    // Despite its name, isFirst turns true once the platform has been left: Launch sets it and a
    // second chance clears it.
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
        // Cleared at once, so the next tap counts as airborne and cannot repeat the full jump.
        m_Grounded = false;
        PlaySfx(jumpSfx, kJumpVolume);
        return;
    }
    // No jump path here clears this flag, so whatever ends the jump must do it before another
    // double jump is possible.
    if (isDoubleJump)
        return;
    DoubleJump();
}

// Unlike later jumps this one also pushes forward, since the body starts from rest: a jump force
// of 600 gives 240 sideways and 600 up.
void CharacterController2D::Launch() {
    SetAnimatorBool("isJumping", true);
    m_Rigidbody2D->AddForce({m_JumpForce / 2.5f, m_JumpForce});
    PlaySfx(jumpSfx, kJumpVolume);
    m_Grounded = false;
    // After a continue the player stands on the air platform, so that one reacts instead of the
    // base platform.
    if (secondChance)
        SetBool(airPlatformAnimator, "isDithering", true);
    else
        SetBool(basePlatformAnimator, "isFalling", true);
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->SetHookAnim(true);
    // The launch ends the chance to use the wing from the platform. hasWing itself stays set,
    // which lets SetIsOverSecondChance unlock the button again.
    if (hasWing) {
        if (wingButton)
            SetButtonInteractable(*wingButton, false);
        SetBool(wingsAnimator, "closeWing", true);
    }
    isFirst = true;
}

void CharacterController2D::DoubleJump() {
    ApplyDoubleJumpEffect();
    const eng::Vec2 velocity = m_Rigidbody2D->velocity();
    // With a jump force of 600, a body rising at 5 keeps its speed and gains a push of 150. One
    // rising at 2 or falling at 6 has its vertical speed zeroed first and then gets 400, so the
    // new rise is the same however fast it fell. The horizontal speed is kept in both cases.
    if (velocity.y > kRisingSpeed) {
        m_Rigidbody2D->AddForce({0, risingDoubjeJumpForce});
    } else {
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

eng::Routine CharacterController2D::PlayDoubleJumpEffect() {
    if (!doubleJumpEffect)
        co_return;
    doubleJumpEffect->transform().SetPosition(playerTransform->transform().position() -
                                              kDoubleJumpEffectOffset);
    doubleJumpEffect->SetActive(true);
    co_await eng::WaitSeconds(kDoubleJumpEffectSeconds);
    // Checked again because the effect may have gone away during the wait.
    if (doubleJumpEffect)
        doubleJumpEffect->SetActive(false);
}

void CharacterController2D::SetAnimatorBool(const std::string& animName, bool value) {
    SetBool(animator, animName, value);
}

// Sounds go through the game manager; without one the call is silent and the jump or shot still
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

float CharacterController2D::ReturnPlayerPosX() const {
    return playerTransform->transform().position().x;
}

// Skill buttons and charges.

void CharacterController2D::ActivateWings() {
    // This only shows the wings. A held wing is needed, and SetIsOverSecondChance is where
    // leftover wings get hidden.
    if (!hasWing || !wingsAnimator)
        return;
    eng::GameObject& wings = wingsAnimator->gameObject();
    if (!wings.activeSelf())
        wings.SetActive(true);
}

// The record, not the run state, decides which of the two protection buttons is in play; the other
// is left alone by LockSkillButtons. Either may be unset, so the result can be null.
eng::Button* CharacterController2D::ProtectionButton() const {
    return (data.ReturnForceFieldVal() ? forceFieldButton : shieldButton).get();
}

// Works in both directions: a held charge enables its button and a missing one disables it, touch
// area included.
void CharacterController2D::LockSkillButtons() {
    if (wingButton)
        SetButtonInteractable(*wingButton, hasWing);
    if (eng::Button* protection = ProtectionButton())
        SetButtonInteractable(*protection, hasShield);
}

// Closes the offers while a wing is held, so it cannot be bought twice. It never reopens them. The
// interactable flag is enough here because these buttons act on clicks, not on pointer-down
// entries.
void CharacterController2D::DisablePurchaseWing() {
    GameManager* manager = Linker::GetGameManager();
    if (!hasWing || !manager)
        return;
    for (eng::Button* button : {manager->wingAdsButton.get(), manager->wingGemButton.get()})
        if (button)
            button->interactable = false;
}

void CharacterController2D::DisablePurchaseForceField() {
    GameManager* manager = Linker::GetGameManager();
    // hasShield stands for either protection, shield or force field, so holding one closes both
    // force-field offers.
    if (!hasShield || !manager)
        return;
    for (eng::Button* button :
         {manager->forceFieldAdsButton.get(), manager->forceFieldGemButton.get()})
        if (button)
            button->interactable = false;
}

// Inspection.

void CharacterController2D::Reflect(eng::FieldWriter& out) const {
    // The names are lookup keys and match the members letter for letter, odd spellings included;
    // renaming a member means deciding whether its key may change too.
    out.Add("m_JumpForce", m_JumpForce);
    out.Add("m_Grounded", m_Grounded);
    out.Add("m_Rigidbody2D", m_Rigidbody2D);
    out.Add("doubleJumpForce", doubleJumpForce);
    out.Add("risingDoubjeJumpForce", risingDoubjeJumpForce);
    out.Add("isDoubleJump", isDoubleJump);
    out.Add("doubleJumpEffect", doubleJumpEffect);
    out.Add("animator", animator);
    out.Add("isFirst", isFirst);
    out.Add("basePlatformAnimator", basePlatformAnimator);
    out.Add("wingButton", wingButton);
    out.Add("shieldButton", shieldButton);
    out.Add("forceFieldButton", forceFieldButton);
    out.Add("isOver", isOver);
    out.Add("jumpSfx", jumpSfx);
    out.Add("doubleJumpSfx", doubleJumpSfx);
    out.Add("pos", pos);
    out.Add("hasWing", hasWing);
    out.Add("isWing", isWing);
    out.Add("hasShield", hasShield);
    out.Add("wingsAnimator", wingsAnimator);
    out.Add("shield", shield);
    out.Add("forceField", forceField);
    out.Add("dodged", dodged);
    out.Add("forceFieldSfx", forceFieldSfx);
    out.Add("wingSfx", wingSfx);
    out.Add("gemCount", gemCount);
    // The Save operation finds its record under this key, as CharacterController2D.data.
    out.Add("data", data);
    out.Add("isInternal", isInternal);
    out.Add("hookedAfterWing", hookedAfterWing);
    out.Add("rewardedNum", rewardedNum);
    out.Add("archerArrow", archerArrow);
    out.Add("ammo", ammo);
    out.Add("archerArrowList", archerArrowList);
    out.Add("arrowSfx", arrowSfx);
    out.Add("skeletonSprite", skeletonSprite);
    out.Add("timeSlowDownSfx", timeSlowDownSfx);
    out.Add("timeSpeedUpSfx", timeSpeedUpSfx);
    out.Add("secondChance", secondChance);
    out.Add("airPlatformAnimator", airPlatformAnimator);
    out.Add("isHookMaster", isHookMaster);
    out.Add("playerTransform", playerTransform);
    out.Add("playerSelf", playerSelf);
    out.Add("isDesiredTap", isDesiredTap);
}

// Arguments are read by position, and the callbacks capture this, so the table must not be used
// after the component is gone.
void CharacterController2D::Operations(eng::OperationTable& ops) {
    // Jumping and the run state.
    ops.Add("ApplyJump", [this](const eng::Args&) { ApplyJump(); });
    ops.Add("Jump", [this](const eng::Args& a) { Jump(a.Bool(0)); });
    ops.Add("ApplyDoubleJumpEffect", [this](const eng::Args&) { ApplyDoubleJumpEffect(); });
    ops.Add("SetAnimatorBool",
            [this](const eng::Args& a) { SetAnimatorBool(a.Text(0), a.Bool(1)); });
    ops.Add("PlaySfx",
            [this](const eng::Args& a) { PlaySfx(a.Field<eng::ClipRef>(0), a.Float(1)); });
    ops.Add("SetButtonInteractable", [this](const eng::Args& a) {
        SetButtonInteractable(a.Get<eng::Button>(0), a.Bool(1));
    });
    ops.Add("ReturnGrounded", [this](const eng::Args&) { return ReturnGrounded(); });
    ops.Add("SetGrounded", [this](const eng::Args& a) { SetGrounded(a.Bool(0)); });
    ops.Add("SetDoubleJump", [this](const eng::Args& a) { SetDoubleJump(a.Bool(0)); });
    ops.Add("SetHooked", [this](const eng::Args&) { SetHooked(); });
    ops.Add("IsFirst", [this](const eng::Args&) { return IsFirst(); });
    ops.Add("ReturnIsOver", [this](const eng::Args&) { return ReturnIsOver(); });
    ops.Add("ReturnPlayerPosX", [this](const eng::Args&) { return ReturnPlayerPosX(); });
    ops.Add("SetIsDesiredClick", [this](const eng::Args& a) { SetIsDesiredClick(a.Bool(0)); });

    // Contacts, death and second chance.
    ops.Add("GameOver", [this](const eng::Args&) { GameOver(); });
    ops.Add("SwapPlayerSprite", [this](const eng::Args&) { SwapPlayerSprite(); });
    ops.Add("CheckIsOver", [this](const eng::Args&) { return CheckIsOver(); });
    ops.Add("CheckLegitPos", [this](const eng::Args&) { return CheckLegitPos(); });
    ops.Add("SetIsOverSecondChance", [this](const eng::Args&) { SetIsOverSecondChance(); });
    ops.Add("SetAnimatorValueToDefault", [this](const eng::Args&) { SetAnimatorValueToDefault(); });
    ops.Add("IsPlayerActive", [this](const eng::Args&) { return IsPlayerActive(); });
    ops.Add("SetPlayerActiveness", [this](const eng::Args& a) { SetPlayerActiveness(a.Bool(0)); });
    ops.Add("SetPlayerPos", [this](const eng::Args& a) { SetPlayerPos(a.Vector3(0)); });

    // The skills, the bow and the progress code register their own operations, which keeps each
    // list beside the methods it calls.
    SkillOperations(ops);
    BowOperations(ops);
    ProgressOperations(ops);

    // The progress record's own accessors, through the field that holds it: data.SetGem 5
    eng::OperationTable record;
    // Collected in a table of its own so that every name gets the data. prefix and cannot clash
    // with a player operation of the same name.
    DataOperations(data, record);
    ops.AddAll("data.", record);
}

}  // namespace game
