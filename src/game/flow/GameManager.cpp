/*
 * Runs the screens around a run: the menu with its name prompt, the score, gem and ammo labels,
 * the warning line, the sound toggles and the game-over screen with its continue. Start sets the
 * scene up from prefs and from the static isFirst, which outlives scene loads and tells a new
 * scene whether to hide the menu. Update then raises the score and watches for the player leaving
 * view, which starts the game-over fade. Fades and delays are routines that step once a frame, and
 * the alpha and interactable values of the canvas groups are the state that other methods test.
 */
#include "game/flow/GameManager.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/core/SceneIndices.h"
#include "game/economy/AdsManager.h"
#include "game/flow/DisplayFormats.h"
#include "game/flow/RectTransformRenderingHandler.h"
#include "game/hook/GrapplingHook.h"
#include "game/leaderboard/Leaderboards.h"
#include "game/persistence/SaveFileIo.h"
#include "game/persistence/UnsavedProgress.h"
#include "game/player/CharacterController2D.h"
#include "game/world/TileSpawner.h"

namespace game {

namespace {
// Both keys store 1 for off and 0 for on. A key that was never written reads as 0, so a new
// install starts with music and effects on.
constexpr const char* kMusicOffKey = "MusicOff";
constexpr const char* kSoundOffKey = "SoundOff";
constexpr const char* kProgressNotSavedTitle = "Quillmoor";

constexpr float kMenuFadeStep = 0.03f;      // from alpha 1 the menu is gone in 34 frames
constexpr float kWarningFadeStep = 0.017f;  // 59 frames after the warning's first second
constexpr float kWarningHoldSeconds = 1;
constexpr float kGameOverFadeStep = 0.015f;  // 66 frames
constexpr float kBloodVolume = 0.3f;
constexpr float kGemSpendVolume = 0.5f;
constexpr float kBloodyTitleDelay = 0.3f;
constexpr float kGemVfxSeconds = 0.6f;
// Entries of gemVfx past the fifth stay unused, however long the authored list is.
constexpr size_t kGemVfxUsed = 5;
// Continue: the player stands this far below the screen's centre, the rescue platform this much
// lower again.
constexpr float kContinueDrop = 0.8f;
constexpr float kAirPlatformBelowPlayer = 1.2f;
constexpr int kContinueReward = 3;  // the player's rewardedNum for the continue
// Written back once the continue has been granted, so that its reward number does not stay
// pending.
constexpr int kNoPendingReward = 0;

// soundSprites
constexpr size_t kMusicOnSprite = 0;
constexpr size_t kMusicOffSprite = 1;
constexpr size_t kSoundOnSprite = 2;
constexpr size_t kSoundOffSprite = 3;

bool IsAsciiLetterOrDigit(std::string_view c) {
    // Takes one whole UTF-8 character. Anything encoded in several bytes fails by its size alone,
    // as does an empty string, so just single-byte characters reach the range tests.
    if (c.size() != 1)
        return false;
    const char ch = c[0];
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
}  // namespace

// Looked up anew on each call and possibly null, so callers test the result before using it.
CharacterController2D* GameManager::Player() const {
    return Linker::GetCharacterController2D();
}

// ---- Engine calls ----

void GameManager::Start() {
    // InitSound may enable the theme and SetMenuCanvas may then silence it, so this order matters:
    // swapped, a restart with music on would leave the menu theme enabled during the run.
    InitSound();
    SetMenuCanvas();
    InitMainButtons();
    ApplyFuncToScrollRect();
    if (storeContent)
        weaponCanvasDefaultPos = storeContent->anchoredPosition();
    if (UnsavedProgress::In(services()).Record())
        ShowWarningText(kProgressNotSavedWarning);
}

void GameManager::Update() {
    // The score is raised before the drop check, so the distance reached in the last frame is
    // already in it when GameOver runs.
    PrintCurrentScore();
    CheckGameOver();
    CheckRectPos();
}

void GameManager::CheckGameOver() {
    CharacterController2D* player = Player();
    if (!player || !player->IsPlayerActive())
        return;
    // Both branches take a false CheckIsOver() as out of view, while isOver tells whether the
    // player has already died. A living player gets the game-over screen and GameOver(); for a
    // dead one the death has been dealt with, so the player is just made inactive. In view,
    // neither branch runs.
    if (!player->CheckIsOver() && !player->isOver) {
        // Dropped out of view while still alive.
        ShowDefaultGameOver();
        player->GameOver();
    } else if (!player->CheckIsOver() && player->isOver) {
        // A player who already died has now dropped out of view.
        player->SetPlayerActiveness(false);
    }
}

// ---- Menu, run and restart flow ----

void GameManager::SetMenuCanvas() {
    // True means that a run was asked for: Play sets it, ReturnMenu and CloseUsernameCanvas clear
    // it, and RestartLevel leaves it alone.
    if (!isFirst)
        return;
    // The call flips whatever it finds, so it hides the menu as long as the scene's group starts
    // at exactly alpha 1.
    if (pregameCanvas)
        ShowHideCanvas(*pregameCanvas);
    if (mainThemeSource && mainThemeSource->enabled())
        mainThemeSource->SetEnabled(false);
}

void GameManager::Play() {
    PlaySfx(clickSfx, 1);
    CharacterController2D* player = Player();
    // Without a player the empty optional stands in, so that case leads to the name prompt too.
    const auto& name = player ? player->data.ReturnUsername() : std::optional<std::string>{};
    // With no stored name the menu's elements give way to the name prompt, and
    // ContinueFromUsernameCanvas starts the fade later. With a name the fade starts at once.
    if (!name || name->empty()) {
        if (pregameElementCanvas)
            ShowHideCanvas(*pregameElementCanvas);
        if (usernameCanvas)
            ShowHideCanvas(*usernameCanvas);
        // Ready for typing, and for Enter.
        if (usernameInput)
            scene().System<eng::UiSystem>().SetSelectedGameObject(&usernameInput->gameObject());
    } else {
        StartRoutine(EnableDissolveEffect(), "EnableDissolveEffect");
    }
    // Set on both paths, even while the prompt is still open. FirstRunHints therefore also waits
    // for the menu's alpha to reach 0 before it takes a run as begun.
    isFirst = true;
}

eng::Routine GameManager::EnableDissolveEffect() {
    // The group is fetched again on each pass because it may have gone between two frames; the
    // routine then simply ends.
    while (eng::CanvasGroup* menu = pregameCanvas.get()) {
        // The first pass that finds nothing left to fade does the closing work. From alpha 1, 33
        // steps of 0.03 leave 0.01, the 34th uses that up, and the pass after it turns off input
        // and the theme. Until then the menu still takes clicks.
        if (menu->alpha() > 0) {
            menu->SetAlpha(menu->alpha() - kMenuFadeStep);
            co_await eng::NextFrame();
            continue;
        }
        menu->interactable = false;
        menu->blocksRaycasts = false;
        if (mainThemeSource && mainThemeSource->enabled())
            mainThemeSource->SetEnabled(false);
        co_return;
    }
}

void GameManager::Exit() {
    SaveBeforeQuitting();
    services().sceneManager->Quit();
}

void GameManager::SaveBeforeQuitting() {
    // When the app is quitting, no next scene will come to show the warning, so a failure goes to
    // a dialog with the reason appended.
    if (auto failure = SaveProgress())
        services().dialogs.ShowError(kProgressNotSavedTitle,
                                     "Your progress could not be saved.\n\n" + *failure);
}

void GameManager::OnApplicationQuit() {
    SaveBeforeQuitting();
}

void GameManager::OnApplicationPause(bool paused) {
    // The system may end a backgrounded app without another word.
    if (paused)
        SaveProgress();
}

// Gives back the reason for a failed save, or nothing on success and also when there is no player
// to save. Only SaveError is caught; other exceptions pass through to the caller. A restart, a
// return to the menu and a pause ignore the result and carry on.
std::optional<std::string> GameManager::SaveProgress() {
    CharacterController2D* player = Player();
    if (!player)
        return std::nullopt;
    try {
        player->SaveAllProgress();
        return std::nullopt;
    } catch (const SaveError& e) {
        // The game goes on: the record waits in memory for the next save point, and the next
        // scene tells the player (see Start).
        eng::LogLine(std::string("progress not saved: ") + e.what());
        // The text is copied into the returned string while the exception object still exists.
        return e.what();
    }
}

void GameManager::HoverPlay() {
    if (playButtonHover)
        playButtonHover->SetEnabled(true);
}

void GameManager::DisableHoverPlay() {
    if (playButtonHover)
        playButtonHover->SetEnabled(false);
}

void GameManager::HoverExit() {
    if (exitButtonHover)
        exitButtonHover->SetEnabled(true);
}

void GameManager::DisableHoverExit() {
    if (exitButtonHover)
        exitButtonHover->SetEnabled(false);
}

void GameManager::RestartLevel() {
    // Saving goes through this scene's player, so it has to come before the load.
    SaveProgress();
    PlaySfx(clickSfx, 1);
    // isFirst stays true: the new scene starts with the menu hidden and no fade.
    services().sceneManager->LoadScene(kGameSceneIndex);
}

void GameManager::ReturnMenu() {
    PlaySfx(clickSfx, 1);
    SaveProgress();
    // Cleared before the load, so that SetMenuCanvas in the new scene leaves the menu up.
    isFirst = false;
    services().sceneManager->LoadScene(kGameSceneIndex);
}

// Flips a group: alpha 1 becomes 0, while 0 or 0.4 becomes 1, and input follows. A second call
// undoes the first, so callers have to know the present state; where the wanted state is known,
// SetCanvas fits better.
void GameManager::ShowHideCanvas(eng::CanvasGroup& group) {
    // Anything not fully shown, even a group in the middle of a fade, counts as hidden.
    const bool shown = group.alpha() != 1;
    group.SetAlpha(shown ? 1 : 0);
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

void GameManager::SetCanvas(eng::CanvasGroup& group, bool value) {
    // Goes by interactable, not by alpha. A group whose flag already matches is left as it is: one
    // at alpha 0.5 that takes input stays at 0.5 when asked to show.
    if (group.interactable == value)
        return;
    group.SetAlpha(value ? 1 : 0);
    group.interactable = value;
    group.blocksRaycasts = value;
}

bool GameManager::ReturnPregameCanvasInteractable() const {
    // The group read here is the one that gives way to the name prompt, not the whole menu; a
    // missing group reads as not interactable.
    return pregameElementCanvas && pregameElementCanvas->interactable;
}

// ---- Sound settings ----

void GameManager::ShowSoundSprite(eng::Image* image, size_t index) {
    // An index past the end of the authored list leaves the old picture in place.
    if (image && index < soundSprites.size())
        image->sprite = soundSprites[index];
}

void GameManager::InitSound() {
    const eng::Prefs& prefs = services().prefs;
    const int musicOff = prefs.GetInt(kMusicOffKey);
    const int soundOff = prefs.GetInt(kSoundOffKey);

    // Only the two values the toggle writes count; anything else leaves the theme as authored.
    if (musicOff == 1) {
        if (mainThemeSource)
            mainThemeSource->SetEnabled(false);
        ShowSoundSprite(musicButtonImage.get(), kMusicOffSprite);
    } else if (musicOff == 0) {
        if (mainThemeSource)
            mainThemeSource->SetEnabled(true);
        ShowSoundSprite(musicButtonImage.get(), kMusicOnSprite);
    }

    // Here every value but 0 means off, whereas the music setting acts on just 0 and 1.
    if (sfxAudioSource)
        sfxAudioSource->SetEnabled(soundOff == 0);
    ShowSoundSprite(soundButtonImage.get(), soundOff != 0 ? kSoundOffSprite : kSoundOnSprite);
}

void GameManager::ChangeMusicState() {
    // Whether the theme is heard now, not the stored setting, decides: a theme silenced because a
    // run began is switched on by the toggle.
    if (mainThemeSource && mainThemeSource->isPlaying()) {
        // The source stays enabled while paused, but the stored 1 makes InitSound disable it in
        // the next scene. CheckThemeSoundAvailability handles both states when the music comes
        // back.
        mainThemeSource->Pause();
        ShowSoundSprite(musicButtonImage.get(), kMusicOffSprite);
        services().prefs.SetInt(kMusicOffKey, 1);
    } else {
        CheckThemeSoundAvailability();
        ShowSoundSprite(musicButtonImage.get(), kMusicOnSprite);
        services().prefs.SetInt(kMusicOffKey, 0);
    }
    PlaySfx(clickSfx, 1);
}

void GameManager::CheckThemeSoundAvailability() {
    if (!mainThemeSource)
        return;
    // InitSound, SetMenuCanvas or the end of the menu fade may have disabled the source, so it is
    // enabled before it is told to play.
    if (!mainThemeSource->enabled())
        mainThemeSource->SetEnabled(true);
    mainThemeSource->Play();
}

void GameManager::ChangeSoundState() {
    if (!sfxAudioSource)
        return;
    // The enabled flag of the source is the live setting; the pref carries it over to the next
    // scene, where InitSound reads it.
    if (sfxAudioSource->enabled()) {
        sfxAudioSource->SetEnabled(false);
        ShowSoundSprite(soundButtonImage.get(), kSoundOffSprite);
        services().prefs.SetInt(kSoundOffKey, 1);
    } else {
        sfxAudioSource->SetEnabled(true);
        // The click comes after the enabling because PlaySfx drops sounds while the source is
        // disabled. Switching on is therefore heard and switching off is silent.
        PlaySfx(clickSfx, 1);
        ShowSoundSprite(soundButtonImage.get(), kSoundOnSprite);
        services().prefs.SetInt(kSoundOffKey, 0);
    }
}

void GameManager::PlaySfx(const eng::ClipRef& clip, float volume) {
    // Sound off means a disabled source, so callers get silence without looking at the setting
    // themselves.
    if (sfxAudioSource && sfxAudioSource->enabled())
        sfxAudioSource->PlayOneShot(clip, volume);
}

// Gives other components, such as FullScreenToggle, the same click at full volume.
void GameManager::PlayClickSfx() {
    PlaySfx(clickSfx, 1);
}

// ---- Score, gem, ammo and warning displays ----

void GameManager::PrintCurrentScore() {
    CharacterController2D* player = Player();
    if (!player)
        return;
    const float x = player->ReturnPlayerPosX();
    // The score is the furthest x reached, so it never drops when the player moves back: after
    // 12.4, an x of 11 changes neither the score nor the label. The text is rebuilt just when the
    // score rises.
    if (x > score) {
        score = x;
        if (scoreText)
            scoreText->text = FormatDistance(score);
    }
}

void GameManager::CheckHighScore() {
    // A score of 12.9 counts as 12 here, while the distance label rounds it to 13m. An equal score
    // is no new best, so reaching 12 again pushes nothing to the leaderboard.
    const int s = static_cast<int>(score);  // truncated toward zero
    if (s > highScore) {
        SetHighScore(s);
        PushScoreToLeaderboard(s);
        // Nothing in this method takes it back, so when the check runs again after a continue the
        // results still announce the new best, even if the score has not risen since.
        newBest = true;
    }
    if (resultsText)
        resultsText->text = FormatResults(score, runGems, newBest);
}

void GameManager::CountRunGem() {
    // Goes into the results line alone; the gem label shows the value handed to PrintGemCount.
    ++runGems;
}

void GameManager::SetHighScore(int value) {
    // Takes the value as it is, even a lower one, and pushes nothing; the comparison and the
    // leaderboard belong to CheckHighScore.
    highScore = value;
    if (highScoreText)
        highScoreText->text = FormatBest(value);
}

void GameManager::PrintGemCount(int value) {
    if (gemText)
        gemText->text = FormatGems(value);
    // The sound is what sets this apart from PrintInitialGemCount, which fills the same label
    // silently.
    PlaySfx(gemSpendSfx, kGemSpendVolume);
}

void GameManager::PrintInitialGemCount(int value) {
    if (gemText)
        gemText->text = FormatGems(value);
}

void GameManager::AnimateReadyGemVfx(eng::Vec3 position) {
    // The objects form a small pool in which inactive means free. The first free one is used and
    // its routine frees it again after 0.6 seconds, so with all five busy a sixth request in that
    // time shows nothing.
    for (size_t i = 0; i < gemVfx.size() && i < kGemVfxUsed; ++i) {
        eng::GameObject* vfx = gemVfx[i].get();
        if (!vfx || vfx->activeSelf())
            continue;
        // Moved while still inactive, so the effect does not flash up at its previous place.
        vfx->transform().SetPosition(position);
        vfx->SetActive(true);
        StartRoutine(DisableGemVfx(gemVfx[i]), "DisableGemVfx");
        return;
    }
}

eng::Routine GameManager::DisableGemVfx(eng::Ref<eng::GameObject> vfx) {
    // The Ref is a copy kept in the routine's own frame, so it does not depend on the caller's
    // list during the wait. It is tested afterwards because the object may have gone by then.
    co_await eng::WaitSeconds(kGemVfxSeconds);
    if (vfx)
        vfx->SetActive(false);
}

void GameManager::PrintAmmo(int value) {
    if (ammoText)
        ammoText->text = FormatAmmo(value);
}

void GameManager::ShowHideAmmoText(bool value) {
    // SetCanvas ignores a state that is already set, so repeated calls with the same value cost
    // nothing.
    if (ammoCanvas)
        SetCanvas(*ammoCanvas, value);
}

// The group's alpha doubles as the busy flag: 0 means free. The text is written after that test,
// so a warning on screen keeps its own words until it has faded out.
void GameManager::ShowWarningText(const std::string& text) {
    // A warning raised while another is on screen is dropped, not queued.
    if (!warningTextCanvasGroup || warningTextCanvasGroup->alpha() != 0)
        return;
    if (warningText)
        warningText->text = text;
    StartRoutine(SetWarningTextAlpha(), "SetWarningTextAlpha");
}

eng::Routine GameManager::SetWarningTextAlpha() {
    warningTextCanvasGroup->SetAlpha(1);
    co_await eng::WaitSeconds(kWarningHoldSeconds);
    // After a full second at alpha 1, 58 steps of 0.017 leave 0.014 and the 59th ends the fade.
    // The group is fetched again on each pass in case it has gone in the meantime.
    while (eng::CanvasGroup* group = warningTextCanvasGroup.get()) {
        if (group->alpha() <= 0)
            co_return;
        // The last step overshoots; the group stores 0, which lets the next warning through.
        group->SetAlpha(group->alpha() - kWarningFadeStep);
        co_await eng::NextFrame();
    }
}

// ---- Username screen ----

void GameManager::ReplaceCorrectChar() {
    if (!usernameInput)
        return;
    const std::string text = usernameInput->text();
    if (text.empty())
        return;
    // Cut at the start of the last character rather than the last byte, since a character such as
    // "é" takes two bytes and half of it would be invalid UTF-8.
    const std::string c = text.substr(eng::Utf8LastCharStart(text));
    if (IsAsciiLetterOrDigit(c))
        return;
    // Every occurrence goes, not only the last one; only the last character is examined.
    std::string kept;
    // Walks by whole characters and copies those that differ from the refused one. "a-b-" ends in
    // "-", so both dashes go and "ab" is left; "a-b" never gets here, because its last character
    // is allowed.
    for (size_t i = 0; i < text.size();) {
        const size_t n = eng::Utf8CharBytes(text, i);
        if (text.compare(i, n, c) != 0)
            kept.append(text, i, n);
        i += n;
    }
    usernameInput->SetText(kept);
}

void GameManager::ContinueFromUsernameCanvas() {
    PlaySfx(clickSfx, 1);
    if (!usernameInput)
        return;
    const std::string& name = usernameInput->text();
    // Counted in characters, not bytes, so accented letters weigh the same as plain ones. An empty
    // name raises a warning, one over the limit is refused without a word while the prompt stays
    // open, and one exactly at the limit passes.
    const size_t length = eng::Utf8Length(name);
    if (length == 0) {
        ShowWarningText(kEnterNameWarning);
        return;
    }
    if (length > static_cast<size_t>(kUsernameMaxLength))
        return;
    if (CharacterController2D* player = Player())
        player->data.SetUsername(name);
    if (usernameCanvas)
        ShowHideCanvas(*usernameCanvas);
    // Play has already set isFirst, so the fade is all that is left to start.
    StartRoutine(EnableDissolveEffect(), "EnableDissolveEffect");
}

void GameManager::CloseUsernameCanvas() {
    PlaySfx(clickSfx, 1);
    // SetCanvas names the wanted state instead of flipping it, so closing a second time changes
    // neither group.
    if (usernameCanvas)
        SetCanvas(*usernameCanvas, false);
    if (pregameElementCanvas)
        SetCanvas(*pregameElementCanvas, true);
    // Play set it; without a name no run is on its way.
    isFirst = false;
    // Undoes the selection made in Play, but just while the name field still holds it; a selection
    // elsewhere is kept.
    eng::UiSystem& ui = scene().System<eng::UiSystem>();
    if (usernameInput && ui.currentSelectedGameObject() == &usernameInput->gameObject())
        ui.SetSelectedGameObject(nullptr);
}

// ---- Game-over screen ----

void GameManager::ShowDefaultGameOver() {
    PlaySfx(bloodSfx, kBloodVolume);
    StartRoutine(AnimateGameOverUI(true), "AnimateGameOverUI");
}

void GameManager::AnimateTrapDeathCase(eng::SpriteRenderer& trapSprite) {
    PlaySfx(bloodSfx, kBloodVolume);
    // The picture changes on the trap that was passed in and is not put back here.
    trapSprite.sprite = bloodyTrapArtwork;
    StartRoutine(AnimateGameOverUI(false), "AnimateGameOverUI");
}

eng::Routine GameManager::AnimateGameOverUI(bool _default) {
    if (!gameOverCanvas)
        co_return;
    // Pictures and tint are all set before the first alpha step, so the screen fades in with the
    // look of this death. Both cases begin with the default title; a trap death differs by its
    // black tint and blood overlay, where the default case has a white tint.
    if (gameOverTextImg)
        gameOverTextImg->sprite = defaultTextSprite;
    if (gameOverBgImage) {
        const float tint = _default ? 1.0f : 0.0f;
        gameOverBgImage->color = eng::Color{tint, tint, tint, 220 / 255.0f};
    }
    if (bgOverlayImage)
        bgOverlayImage->sprite = _default ? defaultOverlayArtwork : bloodOverlayArtwork;
    if (gameOverMenuAnimator)
        gameOverMenuAnimator->SetEnabled(true);

    // The fade starts one step in: 0.015 now, and 66 further steps bring it to 1.005, which ends
    // the loop. The local value drives the loop rather than the group's alpha, so it ends even if
    // the group goes away halfway.
    float alpha = kGameOverFadeStep;
    gameOverCanvas->SetAlpha(alpha);
    co_await eng::NextFrame();
    while (alpha < 1) {
        alpha += kGameOverFadeStep;
        if (gameOverCanvas)
            gameOverCanvas->SetAlpha(alpha);
        co_await eng::NextFrame();
    }
    // Input only once the screen has fully faded in.
    if (!gameOverCanvas)
        co_return;
    gameOverCanvas->interactable = true;
    gameOverCanvas->blocksRaycasts = true;
    if (_default)
        co_return;

    // Only a trap death gets this far: the blood sound plays a second time, now that the screen is
    // fully up, and the title turns bloody 0.3 seconds later.
    PlaySfx(bloodSfx, kBloodVolume);
    co_await eng::WaitSeconds(kBloodyTitleDelay);
    if (gameOverTextImg)
        gameOverTextImg->sprite = bloodyTextSprite;
}

void GameManager::InitMainButtons() {
    // Each call adds another listener, so Start makes it once per scene.
    if (continueButton)
        continueButton->onClick.AddListener(eng::Bind(this, &GameManager::ShowContineGameRewarded));
}

void GameManager::ShowContineGameRewarded() {
    PlaySfx(clickSfx, 1);
    // GrabContinueGame sets the flag and nothing here clears it, so one GameManager offers one
    // continue.
    if (secondChance)
        return;
    // The reward number is in place before the ad is asked for, so it is already known what the ad
    // is for; GrabContinueGame sets it back to 0.
    if (CharacterController2D* player = Player())
        player->SetRewardedNum(kContinueReward);
    if (AdsManager* ads = Linker::GetAdsManager())
        ads->BringAds();
}

void GameManager::GrabContinueGame() {
    // Callers decide when the continue is due: neither secondChance nor the reward number is
    // tested here. Without a player or a camera nothing changes at all, so the continue is not
    // used up.
    CharacterController2D* player = Player();
    CameraFollow* follow = Linker::GetCameraFollow();
    if (!player || !follow)
        return;
    // Half the safe area's size, measured from the screen's origin (not the safe area's offset).
    const eng::Rect safeArea = services().screen.safeArea;
    // A safe area of 1080 by 1920 gives the screen point 540, 960.
    const eng::Vec3 c = follow->ReturnScreenToWorldPos(safeArea.w * 0.5f, safeArea.h * 0.5f);
    // With the centre at y 5 the player goes to 4.2 and the platform to 3.0. Depth is set to 0,
    // whatever the conversion returned.
    const eng::Vec3 playerPos{c.x, c.y - kContinueDrop, 0};
    // The player has to be back in view by the time the next Update finds it active, or
    // CheckGameOver would take it as dropped again.
    player->SetPlayerPos(playerPos);
    // Placed and switched on before the player is made active, so there is something to land on.
    if (airPlatform) {
        airPlatform->transform().SetPosition(
            {playerPos.x, playerPos.y - kAirPlatformBelowPlayer, 0});
        airPlatform->SetActive(true);
    }
    player->SetPlayerActiveness(true);
    player->SetIsOverSecondChance();
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->SetHookAnim(false);
    player->SetRewardedNum(kNoPendingReward);
    // The flip hides the screen just from alpha 1, so the fade has to be over; AnimateGameOverUI
    // lets input in only after that.
    if (gameOverCanvas)
        ShowHideCanvas(*gameOverCanvas);
    if (gameOverMenuAnimator)
        gameOverMenuAnimator->SetEnabled(false);
    // Spends the continue. The button is shut off as well, while the flag also stops calls to
    // ShowContineGameRewarded that do not come from the button.
    secondChance = true;
    if (continueButton)
        continueButton->interactable = false;
    if (TileSpawner* spawner = Linker::GetTileSpawner())
        spawner->DisableAllSpider();
}

// ---- Inspection ----

void GameManager::Describe(eng::Schema<GameManager>& s) {
    // Each entry ties a name in text to a member. The strings stand apart from the identifiers, so
    // renaming a member in code leaves its outside name unchanged.
    s.Field("gameOverCanvas", &GameManager::gameOverCanvas);
    s.Field("bloodyTextSprite", &GameManager::bloodyTextSprite);
    s.Field("defaultTextSprite", &GameManager::defaultTextSprite);
    s.Field("sfxAudioSource", &GameManager::sfxAudioSource);
    s.Field("bloodSfx", &GameManager::bloodSfx);
    s.Field("bloodyTrapArtwork", &GameManager::bloodyTrapArtwork);
    s.Field("bgOverlayImage", &GameManager::bgOverlayImage);
    s.Field("bloodOverlayArtwork", &GameManager::bloodOverlayArtwork);
    s.Field("defaultOverlayArtwork", &GameManager::defaultOverlayArtwork);
    s.Field("pregameCanvas", &GameManager::pregameCanvas);
    s.Field("pregameElementCanvas", &GameManager::pregameElementCanvas);
    s.Field("gameOverBgImage", &GameManager::gameOverBgImage);
    s.Field("gameOverTextImg", &GameManager::gameOverTextImg);
    s.Field("wingAdsButton", &GameManager::wingAdsButton);
    s.Field("wingGemButton", &GameManager::wingGemButton);
    s.Field("forceFieldAdsButton", &GameManager::forceFieldAdsButton);
    s.Field("forceFieldGemButton", &GameManager::forceFieldGemButton);
    s.Field("playButtonHover", &GameManager::playButtonHover);
    s.Field("exitButtonHover", &GameManager::exitButtonHover);
    s.Field("gemVfx", &GameManager::gemVfx);
    s.Field("gemText", &GameManager::gemText);
    s.Field("scoreText", &GameManager::scoreText);
    s.Field("highScoreText", &GameManager::highScoreText);
    // A value written here becomes the floor for the run, since PrintCurrentScore only raises it,
    // and at 10 or more FirstRunHints ends its lessons.
    s.Field("score", &GameManager::score);
    s.Field("highScore", &GameManager::highScore);
    s.Field("resultsText", &GameManager::resultsText);
    s.Field("runGems", &GameManager::runGems);
    s.Field("newBest", &GameManager::newBest);
    s.Field("usernameTexts", &GameManager::usernameTexts);
    s.Field("highScoresTexts", &GameManager::highScoresTexts);
    s.Field("leaderboardCanvas", &GameManager::leaderboardCanvas);
    s.Field("usernameCanvas", &GameManager::usernameCanvas);
    s.Field("usernameInput", &GameManager::usernameInput);
    s.Field("leaderboard", &GameManager::leaderboard);
    s.Field("musicButtonImage", &GameManager::musicButtonImage);
    s.Field("soundButtonImage", &GameManager::soundButtonImage);
    s.Field("soundSprites", &GameManager::soundSprites);
    s.Field("mainThemeSource", &GameManager::mainThemeSource);
    s.Field("ammoText", &GameManager::ammoText);
    s.Field("clickSfx", &GameManager::clickSfx);
    s.Field("continueButton", &GameManager::continueButton);
    s.Field("airPlatform", &GameManager::airPlatform);
    s.Field("gameOverMenuAnimator", &GameManager::gameOverMenuAnimator);
    // Setting this to true blocks the continue without touching the button's own state.
    s.Field("secondChance", &GameManager::secondChance);
    s.Field("warningText", &GameManager::warningText);
    s.Field("warningTextCanvasGroup", &GameManager::warningTextCanvasGroup);
    s.Field("bossLevel", &GameManager::bossLevel);
    s.Field("hookMasterCanvas", &GameManager::hookMasterCanvas);
    s.Field("hookMasterImage", &GameManager::hookMasterImage);
    s.Field("hookMasterPurchaseButton", &GameManager::hookMasterPurchaseButton);
    s.Field("hookMasterImageAnimator", &GameManager::hookMasterImageAnimator);
    s.Field("hookMasterPurchaseCanvases", &GameManager::hookMasterPurchaseCanvases);
    s.Field("storeCanvas", &GameManager::storeCanvas);
    s.Field("upgradesCanvasButton", &GameManager::upgradesCanvasButton);
    s.Field("weaponsCanvasButton", &GameManager::weaponsCanvasButton);
    s.Field("coolThingsCanvasButton", &GameManager::coolThingsCanvasButton);
    s.Field("upgradesCanvas", &GameManager::upgradesCanvas);
    s.Field("weaponsCanvas", &GameManager::weaponsCanvas);
    s.Field("coolThingsCanvas", &GameManager::coolThingsCanvas);
    s.Field("storeContent", &GameManager::storeContent);
    // Start overwrites this with the position storeContent has at that moment.
    s.Field("weaponCanvasDefaultPos", &GameManager::weaponCanvasDefaultPos);
    // Outlives the scenes: one flag for the app's run.
    s.Property(
        "isFirst", [](const GameManager&) { return isFirst; },
        [](GameManager&, bool first) { isFirst = first; });
    s.Field("attackButtonCanvas", &GameManager::attackButtonCanvas);
    s.Field("rectValChanged", &GameManager::rectValChanged);
    s.Field("rectPosX", &GameManager::rectPosX);
    s.Field("rects", &GameManager::rects);
    s.Field("shieldButtonCanvas", &GameManager::shieldButtonCanvas);
    s.Field("forceFieldButtonCanvas", &GameManager::forceFieldButtonCanvas);
    s.Field("ammoCanvas", &GameManager::ammoCanvas);
    s.Field("gemSpendSfx", &GameManager::gemSpendSfx);
    s.Operation("Play", &GameManager::Play);
    s.Operation("Exit", &GameManager::Exit);
    s.Operation("HoverPlay", &GameManager::HoverPlay);
    s.Operation("DisableHoverPlay", &GameManager::DisableHoverPlay);
    s.Operation("HoverExit", &GameManager::HoverExit);
    s.Operation("DisableHoverExit", &GameManager::DisableHoverExit);
    s.Operation("RestartLevel", &GameManager::RestartLevel);
    s.Operation("ReturnMenu", &GameManager::ReturnMenu);
    // A UI group is named by its object's path or by a group field ("GameManager.storeCanvas").
    s.Operation("ShowHideCanvas", &GameManager::ShowHideCanvas);
    s.Operation("SetCanvas", &GameManager::SetCanvas);
    s.Operation("ReturnIsFirst", &GameManager::ReturnIsFirst);
    s.Operation("ReturnPregameCanvasInteractable", &GameManager::ReturnPregameCanvasInteractable);
    s.Operation("ReturnBossChapterLevel", &GameManager::ReturnBossChapterLevel);
    s.Operation("InitSound", &GameManager::InitSound);
    s.Operation("ChangeMusicState", &GameManager::ChangeMusicState);
    s.Operation("ChangeSoundState", &GameManager::ChangeSoundState);
    // The clip is named by a clip field: PlaySfx GameManager.clickSfx 0.5
    s.Operation("PlaySfx", &GameManager::PlaySfx);
    s.Operation("PlayClickSfx", &GameManager::PlayClickSfx);
    // Adds its entries to the same schema at this point, as DescribeLeaderboard does further down.
    DescribeStore(s);
    s.Operation("PrintCurrentScore", &GameManager::PrintCurrentScore);
    s.Operation("CheckHighScore", &GameManager::CheckHighScore);
    s.Operation("CountRunGem", &GameManager::CountRunGem);
    s.Operation("SetHighScore", &GameManager::SetHighScore);
    s.Operation("ReturnHighScore", &GameManager::ReturnHighScore);
    s.Operation("PrintGemCount", &GameManager::PrintGemCount);
    s.Operation("PrintInitialGemCount", &GameManager::PrintInitialGemCount);
    s.Operation("AnimateReadyGemVfx", &GameManager::AnimateReadyGemVfx);
    s.Operation("PrintAmmo", &GameManager::PrintAmmo);
    s.Operation("ShowHideAmmoText", &GameManager::ShowHideAmmoText);
    s.Operation("ShowWarningText", &GameManager::ShowWarningText);
    DescribeLeaderboard(s);
    s.Operation("ReplaceCorrectChar", &GameManager::ReplaceCorrectChar);
    s.Operation("ContinueFromUsernameCanvas", &GameManager::ContinueFromUsernameCanvas);
    s.Operation("CloseUsernameCanvas", &GameManager::CloseUsernameCanvas);
    s.Operation("ShowDefaultGameOver", &GameManager::ShowDefaultGameOver);
    // The trap is named by the object of its sprite display.
    s.Operation("AnimateTrapDeathCase", &GameManager::AnimateTrapDeathCase);
    // Start has already run this once, so a further call makes one click run the handler again.
    s.Operation("InitMainButtons", &GameManager::InitMainButtons);
    s.Operation("ShowContineGameRewarded", &GameManager::ShowContineGameRewarded);
    s.Operation("GrabContinueGame", &GameManager::GrabContinueGame);
}

}  // namespace game
