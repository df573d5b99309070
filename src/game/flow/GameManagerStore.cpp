// GameManager: the store with its three pages, the weapons list's scroll tracking, the
// hook-master panel, and the purchase and skill buttons that other components switch.
#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/camera/ParticleEffectController.h"
#include "game/flow/GameManager.h"
#include "game/flow/RectTransformRenderingHandler.h"

namespace game {

namespace {
constexpr float kSelectedTabScale = 1.2f;
// SmallTaskForRects switches at most this many entries of rects: of 20, indexes 0 to 15 change and
// 16 to 19 keep their state, while a list of 5 is switched whole.
constexpr size_t kSwitchedRects = 16;
// The hook-master purchase button's child that holds the decorations, and how many there are.
constexpr int kDecorationsChild = 2;
constexpr int kDecorations = 4;
constexpr size_t kHookMasterOffer = 0;  // in hookMasterPurchaseCanvases, before the owned view
}  // namespace

// One call serves for opening and closing: the menu elements and the store are each passed to
// ShowHideCanvas, so the pair has to start in opposite states for one to replace the other.
void GameManager::ShowHideStore() {
    PlaySfx(clickSfx, 1);
    // Has to come before the ShowHideCanvas calls, because it tells opening from closing by the
    // alpha the store has at this moment.
    ReturnDefaultStoreCase();
    if (pregameElementCanvas)
        ShowHideCanvas(*pregameElementCanvas);
    if (storeCanvas)
        ShowHideCanvas(*storeCanvas);
}

void GameManager::ReturnDefaultStoreCase() {
    if (!storeCanvas)
        return;
    // An alpha other than exactly 1 counts as a store about to open, which only needs its rects
    // switched on. At alpha 1 the store is about to close, and the code below resets it so that
    // the next opening starts on the upgrades page.
    if (storeCanvas->alpha() != 1) {
        SmallTaskForRects(true);
        return;
    }
    // Calls ShowPage directly, since ShowUpgradesCanvas would play the click that ShowHideStore
    // has already played.
    ShowPage(upgradesCanvasButton, upgradesCanvas);
    // Undoes the scrolling of this visit; otherwise the content would still be where the player
    // left it at the next opening.
    if (storeContent)
        storeContent->SetAnchoredPosition(weaponCanvasDefaultPos);
    SmallTaskForRects(false);
}

void GameManager::ShowPage(const eng::Ref<eng::Button>& tab,
                           const eng::Ref<eng::CanvasGroup>& page) {
    // The chosen tab first, then the others; the other pages are hidden before the chosen one
    // shows.
    if (tab)
        SetButtonInteractable(*tab, false);
    // The chosen tab is left out by pointer, or this loop would make it pressable again. With the
    // weapons tab chosen, it stays at scale 1.2 while the other two go back to 1.
    for (eng::Button* other :
         {upgradesCanvasButton.get(), weaponsCanvasButton.get(), coolThingsCanvasButton.get()})
        if (other && other != tab.get())
            SetButtonInteractable(*other, true);
    for (eng::CanvasGroup* other :
         {upgradesCanvas.get(), weaponsCanvas.get(), coolThingsCanvas.get()})
        if (other && other != page.get())
            SetCanvas(*other, false);
    // A null page is allowed and leaves all three pages hidden.
    if (page)
        SetCanvas(*page, true);
}

void GameManager::ShowUpgradesCanvas() {
    PlaySfx(clickSfx, 1);
    ShowPage(upgradesCanvasButton, upgradesCanvas);
}

void GameManager::ShowWeaponsCanvas() {
    PlaySfx(clickSfx, 1);
    ShowPage(weaponsCanvasButton, weaponsCanvas);
}

void GameManager::ShowCoolThingsCanvas() {
    PlaySfx(clickSfx, 1);
    ShowPage(coolThingsCanvasButton, coolThingsCanvas);
}

void GameManager::SetButtonInteractable(eng::Button& button, bool value) {
    button.interactable = value;
    // The scale is set outright, not multiplied, so selecting the same tab repeatedly cannot make
    // it grow.
    const float scale = value ? 1 : kSelectedTabScale;
    button.transform().SetLocalScale({scale, scale, 1});
}

void GameManager::SmallTaskForRects(bool value) {
    // Bounded by both limits, so a shorter list is never read past its end; empty references are
    // skipped.
    for (size_t i = 0; i < kSwitchedRects && i < rects.size(); ++i)
        if (rects[i])
            rects[i]->SetEnabled(value);
}

// ---- Weapons scroll tracking ----

void GameManager::ApplyFuncToScrollRect() {
    // The ScrollRect is looked for on the first child of the weapons page only; if the page, the
    // child or the component is absent, no listener is added and rectValChanged is never set by
    // scrolling. Each successful call adds another listener, so one call per scene is enough.
    eng::GameObject* first = weaponsCanvas ? weaponsCanvas->gameObject().GetChild(0) : nullptr;
    // Captures a Ref instead of a bare this and tests it at each event, so an event that finds the
    // reference empty does nothing.
    if (auto* view = first ? first->GetComponent<eng::ScrollRect>() : nullptr)
        view->onValueChanged.AddListener([self = eng::Ref<GameManager>(this)](eng::Vec2 value) {
            if (self)
                self->ScrollRectCallBack(value);
        });
}

void GameManager::ScrollRectCallBack(eng::Vec2 value) {
    // Only horizontal movement counts, and the comparison must precede the store below. The flag
    // latches: going from 0 to 0.3 sets it, and a second event at 0.3 leaves it set until
    // CheckRectPos clears it.
    if (rectPosX != value.x)
        rectValChanged = true;
    rectPosX = value.x;
}

void GameManager::CheckRectPos() {
    // The flag is dropped only once the weapons page no longer takes input. rectPosX is kept, so a
    // later event at the same x does not raise the flag again.
    if (rectValChanged && weaponsCanvas && !weaponsCanvas->interactable)
        rectValChanged = false;
}

// ---- Hook-master panel ----

void GameManager::ShowHideHookMasterPanel() {
    // Read before ShowHideCanvas changes the menu: a menu that still takes input means the panel
    // is about to open, so its animations go on. Without a menu canvas this is false and they go
    // off.
    const bool open = pregameElementCanvas && pregameElementCanvas->interactable;
    if (hookMasterImageAnimator)
        hookMasterImageAnimator->SetEnabled(open);
    ShowHideHookMasterPurchaseAnim(open);
    PlaySfx(clickSfx, 1);
    if (pregameElementCanvas)
        ShowHideCanvas(*pregameElementCanvas);
    if (hookMasterCanvas)
        ShowHideCanvas(*hookMasterCanvas);
}

void GameManager::ShowHideHookMasterPurchaseAnim(bool value) {
    if (!hookMasterPurchaseButton)
        return;
    eng::GameObject* decorations =
        hookMasterPurchaseButton->gameObject().GetChild(kDecorationsChild);
    // A missing decorations object ends the loop at once, while a missing child is only skipped,
    // so the ones after it are still switched. Animator and particles are looked up separately
    // because a decoration may have just one of them.
    for (int i = 0; decorations && i < kDecorations; ++i) {
        eng::GameObject* decoration = decorations->GetChild(i);
        if (!decoration)
            continue;
        if (auto* animator = decoration->GetComponent<eng::Animator>())
            animator->SetEnabled(value);
        if (auto* particles = decoration->GetComponent<ParticleEffectController>())
            particles->SetEnabled(value);
    }
}

void GameManager::SetHookMasterImage(bool value) {
    if (hookMasterImage)
        hookMasterImage->SetEnabled(value);
    // One comparison serves both views. For value true, index 0 gets true and index 1 gets false;
    // for value false, index 0 gets false and index 1 gets true. An entry past index 1 would
    // follow the owned view.
    for (size_t i = 0; i < hookMasterPurchaseCanvases.size(); ++i)
        if (eng::CanvasGroup* group = hookMasterPurchaseCanvases[i].get())
            SetCanvas(*group, (i == kHookMasterOffer) == value);
}

// ---- Buttons the shops switch ----

void GameManager::SetAttackButtonActiveness(bool value) {
    // Here and in the two setters below, an unset canvas turns the call into a no-op, so callers
    // need not check for the button.
    if (attackButtonCanvas)
        SetCanvas(*attackButtonCanvas, value);
}

void GameManager::SetShieldButtonActiveness(bool value) {
    if (shieldButtonCanvas)
        SetCanvas(*shieldButtonCanvas, value);
}

void GameManager::SetForceFieldButtonActiveness(bool value) {
    if (forceFieldButtonCanvas)
        SetCanvas(*forceFieldButtonCanvas, value);
}

// The operation names are plain strings that the compiler does not compare with the methods, so a
// renamed method keeps its old name here until the string is changed too.
void GameManager::DescribeStore(eng::Schema<GameManager>& s) {
    s.Operation("ShowHideStore", &GameManager::ShowHideStore);
    s.Operation("ReturnDefaultStoreCase", &GameManager::ReturnDefaultStoreCase);
    s.Operation("ShowUpgradesCanvas", &GameManager::ShowUpgradesCanvas);
    s.Operation("ShowWeaponsCanvas", &GameManager::ShowWeaponsCanvas);
    s.Operation("ShowCoolThingsCanvas", &GameManager::ShowCoolThingsCanvas);
    s.Operation("SetButtonInteractable", &GameManager::SetButtonInteractable);
    s.Operation("SmallTaskForRects", &GameManager::SmallTaskForRects);
    s.Operation("ApplyFuncToScrollRect", &GameManager::ApplyFuncToScrollRect);
    s.Operation("ScrollRectCallBack", &GameManager::ScrollRectCallBack);
    s.Operation("CheckRectPos", &GameManager::CheckRectPos);
    s.Operation("ReturnRectChanged", &GameManager::ReturnRectChanged);
    s.Operation("ShowHideHookMasterPanel", &GameManager::ShowHideHookMasterPanel);
    s.Operation("ShowHideHookMasterPurchaseAnim", &GameManager::ShowHideHookMasterPurchaseAnim);
    s.Operation("SetHookMasterImage", &GameManager::SetHookMasterImage);
    s.Operation("ReturnWingAds", &GameManager::ReturnWingAds);
    s.Operation("ReturnWingGem", &GameManager::ReturnWingGem);
    s.Operation("ReturnForceFieldAds", &GameManager::ReturnForceFieldAds);
    s.Operation("ReturnForceFieldGem", &GameManager::ReturnForceFieldGem);
    s.Operation("ReturnHookMasterButton", &GameManager::ReturnHookMasterButton);
    s.Operation("SetAttackButtonActiveness", &GameManager::SetAttackButtonActiveness);
    s.Operation("SetShieldButtonActiveness", &GameManager::SetShieldButtonActiveness);
    s.Operation("SetForceFieldButtonActiveness", &GameManager::SetForceFieldButtonActiveness);
}

}  // namespace game
