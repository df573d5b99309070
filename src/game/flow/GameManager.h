#pragma once
// The player-facing flow of the game scene: the menu, the start of a run, the end-of-run check,
// restart, return to the menu and quitting; the sound settings; the score, gem, ammo and warning
// displays; the game-over screen and the continue; the store and menu panels; the leaderboard
// screens. The fields are in their declaration order.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/leaderboard/Leaderboards.h"

namespace eng {
class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace eng

namespace game {

class CharacterController2D;
class RectTransformRenderingHandler;

class GameManager final : public eng::Component {
    QUILL_COMPONENT(GameManager)

    // The longest name the username panel accepts, in characters.
    static constexpr int kUsernameMaxLength = 14;

    eng::Ref<eng::CanvasGroup> gameOverCanvas;
    eng::Sprite bloodyTextSprite;
    eng::Sprite defaultTextSprite;
    eng::Ref<eng::AudioSource> sfxAudioSource;
    eng::ClipRef bloodSfx;
    eng::Sprite bloodyTrapArtwork;
    eng::Ref<eng::Image> bgOverlayImage;
    eng::Sprite bloodOverlayArtwork;
    eng::Sprite defaultOverlayArtwork;
    eng::Ref<eng::CanvasGroup> pregameCanvas;
    eng::Ref<eng::CanvasGroup> pregameElementCanvas;
    eng::Ref<eng::Image> gameOverBgImage;
    eng::Ref<eng::Image> gameOverTextImg;
    eng::Ref<eng::Button> wingAdsButton;
    eng::Ref<eng::Button> wingGemButton;
    eng::Ref<eng::Button> forceFieldAdsButton;
    eng::Ref<eng::Button> forceFieldGemButton;
    eng::Ref<eng::Image> playButtonHover;
    eng::Ref<eng::Image> exitButtonHover;
    std::vector<eng::Ref<eng::GameObject>> gemVfx;
    eng::Ref<eng::Text> gemText;
    eng::Ref<eng::Text> scoreText;
    eng::Ref<eng::Text> highScoreText;
    float score = 0;
    int highScore = 0;
    eng::Ref<eng::Text> resultsText;  // the game-over screen's summary of the run
    int runGems = 0;                  // gems picked up in this run
    bool newBest = false;             // this run raised the best score
    std::vector<eng::Ref<eng::Text>> usernameTexts;
    std::vector<eng::Ref<eng::Text>> highScoresTexts;
    eng::Ref<eng::CanvasGroup> leaderboardCanvas;
    eng::Ref<eng::CanvasGroup> usernameCanvas;
    eng::Ref<eng::InputField> usernameInput;
    eng::Ref<Leaderboards> leaderboard;
    eng::Ref<eng::Image> musicButtonImage;
    eng::Ref<eng::Image> soundButtonImage;
    std::vector<eng::Sprite> soundSprites;  // music on, music off, sound on, sound off
    eng::Ref<eng::AudioSource> mainThemeSource;
    eng::Ref<eng::Text> ammoText;
    eng::ClipRef clickSfx;
    eng::Ref<eng::Button> continueButton;
    eng::Ref<eng::GameObject> airPlatform;
    eng::Ref<eng::Animator> gameOverMenuAnimator;
    bool secondChance = false;
    eng::Ref<eng::Text> warningText;
    eng::Ref<eng::CanvasGroup> warningTextCanvasGroup;
    int bossLevel = 0;
    eng::Ref<eng::CanvasGroup> hookMasterCanvas;
    eng::Ref<eng::Text> hookMasterImage;
    eng::Ref<eng::Button> hookMasterPurchaseButton;
    eng::Ref<eng::Animator> hookMasterImageAnimator;
    // The hook master's offer (its purchase button) and, once owned, what is shown instead.
    std::vector<eng::Ref<eng::CanvasGroup>> hookMasterPurchaseCanvases;  // offer, owned
    eng::Ref<eng::CanvasGroup> storeCanvas;
    eng::Ref<eng::Button> upgradesCanvasButton;
    eng::Ref<eng::Button> weaponsCanvasButton;
    eng::Ref<eng::Button> coolThingsCanvasButton;
    eng::Ref<eng::CanvasGroup> upgradesCanvas;
    eng::Ref<eng::CanvasGroup> weaponsCanvas;
    eng::Ref<eng::CanvasGroup> coolThingsCanvas;
    eng::Ref<eng::RectTransform> storeContent;
    eng::Vec2 weaponCanvasDefaultPos;
    static inline bool isFirst = false;  // survives scene reloads
    eng::Ref<eng::CanvasGroup> attackButtonCanvas;
    bool rectValChanged = false;
    float rectPosX = 0;
    std::vector<eng::Ref<RectTransformRenderingHandler>> rects;
    eng::Ref<eng::CanvasGroup> shieldButtonCanvas;
    eng::Ref<eng::CanvasGroup> forceFieldButtonCanvas;
    eng::Ref<eng::CanvasGroup> ammoCanvas;
    eng::ClipRef gemSpendSfx;

    // Engine calls.
    void Start() override;
    void Update() override;
    // Leaving the game any other way than by Exit keeps the run's progress all the same.
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    // Menu, run and restart flow.
    void Play();
    void Exit();
    void HoverPlay();
    void DisableHoverPlay();
    void HoverExit();
    void DisableHoverExit();
    void RestartLevel();
    void ReturnMenu();
    void ShowHideCanvas(eng::CanvasGroup& group);
    void SetCanvas(eng::CanvasGroup& group, bool value);
    bool ReturnIsFirst() const { return isFirst; }
    bool ReturnPregameCanvasInteractable() const;
    int ReturnBossChapterLevel() const { return bossLevel; }

    // Sound settings.
    void InitSound();
    void ChangeMusicState();
    void ChangeSoundState();
    void PlaySfx(const eng::ClipRef& clip, float volume);
    void PlayClickSfx();

    // Score, gem, ammo and warning displays.
    void PrintCurrentScore();
    // At the end of a run (a continue ends it again): the best score and the results line.
    void CheckHighScore();
    void CountRunGem();
    void SetHighScore(int value);
    int ReturnHighScore() const { return highScore; }
    void PrintGemCount(int value);
    void PrintInitialGemCount(int value);
    void AnimateReadyGemVfx(eng::Vec3 position);
    void PrintAmmo(int value);
    void ShowHideAmmoText(bool value);
    void ShowWarningText(const std::string& text);

    // Leaderboard and username screens.
    void PushScoreToLeaderboard(int s);
    void WriteTopTen(const std::vector<Leaderboards::HighScore>& entries);
    void ShowHideLeaderboard();
    void HideLeaderboard();
    void ReplaceCorrectChar();
    // The name panel's Play and Enter: a name fades the menu into the run; none is refused with
    // a warning.
    void ContinueFromUsernameCanvas();
    // Its close button, Escape and the pad's B: back to the menu as it was before Play.
    void CloseUsernameCanvas();

    // Game-over screen and second chance.
    void ShowDefaultGameOver();
    void AnimateTrapDeathCase(eng::SpriteRenderer& trapSprite);
    void InitMainButtons();
    void ShowContineGameRewarded();
    void GrabContinueGame();

    // Store and menu panels.
    void ShowHideStore();
    void ReturnDefaultStoreCase();
    void ShowUpgradesCanvas();
    void ShowWeaponsCanvas();
    void ShowCoolThingsCanvas();
    // A tab's button: interactable at scale 1, or selected (not interactable) at scale 1.2.
    void SetButtonInteractable(eng::Button& button, bool value);
    void SmallTaskForRects(bool value);
    void ApplyFuncToScrollRect();
    void ScrollRectCallBack(eng::Vec2 value);
    void CheckRectPos();
    bool ReturnRectChanged() const { return rectValChanged; }
    void ShowHideHookMasterPanel();
    void ShowHideHookMasterPurchaseAnim(bool value);
    // The offer (true) or the owned view.
    void SetHookMasterImage(bool value);
    eng::Button* ReturnWingAds() const { return wingAdsButton.get(); }
    eng::Button* ReturnWingGem() const { return wingGemButton.get(); }
    eng::Button* ReturnForceFieldAds() const { return forceFieldAdsButton.get(); }
    eng::Button* ReturnForceFieldGem() const { return forceFieldGemButton.get(); }
    eng::Button* ReturnHookMasterButton() const { return hookMasterPurchaseButton.get(); }
    void SetAttackButtonActiveness(bool value);
    void SetShieldButtonActiveness(bool value);
    void SetForceFieldButtonActiveness(bool value);

    static void Describe(eng::Schema<GameManager>& s);

    static constexpr const char* kProgressNotSavedWarning = "Progress could not be saved!";
    static constexpr const char* kEnterNameWarning = "Enter a name!";

  private:
    CharacterController2D* Player() const;
    // Ends the run of a player who dropped out of view.
    void CheckGameOver();
    // Saves through the player; a refused save is logged and its reason returned.
    std::optional<std::string> SaveProgress();
    // Saves, and tells the player in a message box when the save was refused.
    void SaveBeforeQuitting();
    static void DescribeLeaderboard(eng::Schema<GameManager>& s);
    static void DescribeStore(eng::Schema<GameManager>& s);
    // Selects `tab` and shows `page`, the other tabs pressable and their pages hidden.
    void ShowPage(const eng::Ref<eng::Button>& tab, const eng::Ref<eng::CanvasGroup>& page);
    void ShowSoundSprite(eng::Image* image, size_t index);
    void SetMenuCanvas();
    void CheckThemeSoundAvailability();
    eng::Routine EnableDissolveEffect();
    eng::Routine SetWarningTextAlpha();
    eng::Routine DisableGemVfx(eng::Ref<eng::GameObject> vfx);
    eng::Routine AnimateGameOverUI(bool _default);
};

}  // namespace game
