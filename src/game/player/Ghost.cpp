/*
 * Records the player's position each frame of a run and replays the kept run beside it. Update
 * records first, then judges a run that has just ended, and places the ghost last, so the ghost's
 * frame matches the newest recorded one.
 */
#include "game/player/Ghost.h"

#include "engine/platform/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVersion.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"

namespace game {

GhostFile Ghost::File() const {
    return GhostFile(services().paths.DataDir(), kGameVersion);
}

void Ghost::Start() {
    best_ = File().Load();
    bestFrames = best_ ? static_cast<int>(best_->path.size()) : 0;
    bestDistance = best_ ? best_->distance : 0;
    Place(false);
}

void Ghost::Update() {
    shown = services().settings.GetBool(settings::kGhost);
    CharacterController2D* player = Linker::GetCharacterController2D();
    const bool over = player && player->ReturnIsOver();
    // From the launch until the player is out: a continue's wait on its platform is no part of it.
    const bool inRun = player && player->IsFirst() && !over && player->IsPlayerActive();
    // Past kMaxFrames the recording stops growing, which bounds the memory and the saved path.
    if (inRun && run_.size() < GhostFile::kMaxFrames) {
        const eng::Vec3 at = player->playerTransform->transform().position();
        run_.push_back({at.x, at.y});
        runFrames = static_cast<int>(run_.size());
    }
    // Acts on the change to over, not on each frame of it. run_ is not cleared, so a run that
    // continues and ends again is judged again with its whole path.
    if (over && !wasOver_)
        KeepIfBest();
    wasOver_ = over;
    Place(inRun);
}

void Ghost::KeepIfBest() {
    const GameManager* gm = Linker::GetGameManager();
    // A tie is not kept: with a kept distance of 250, a score of 250 returns here and 251 passes.
    if (!gm || !gm->newBest || run_.empty() || (best_ && gm->score <= best_->distance))
        return;
    GhostRun run{gm->score, run_};
    File().Save(run);
    // This run is the one to beat from now on, even where the file could not be written.
    best_ = std::move(run);
    bestFrames = static_cast<int>(best_->path.size());
    bestDistance = best_->distance;
}

void Ghost::Place(bool inRun) {
    const bool any = shown && best_;
    frame = -1;
    // With 120 frames recorded, the ghost stands at index 119 of the best path. Once the run
    // outlasts that path, frame stays -1 and the ghost is hidden.
    if (any && inRun && run_.size() <= best_->path.size()) {
        frame = static_cast<int>(run_.size()) - 1;
        const eng::Vec2 at = best_->path[static_cast<size_t>(frame)];
        transform().SetPosition({at.x, at.y, 0});
    }
    if (ghostSprite)
        ghostSprite->SetEnabled(frame >= 0);
    if (marker) {
        if (marker->activeSelf() != any)
            marker->SetActive(any);
        if (any)
            marker->transform().SetPosition({bestDistance, markerBottom, 0});
    }
}

void Ghost::Describe(eng::Schema<Ghost>& s) {
    s.Field("ghostSprite", &Ghost::ghostSprite);
    s.Field("marker", &Ghost::marker);
    s.Field("markerBottom", &Ghost::markerBottom);
    s.Field("shown", &Ghost::shown);
    s.Field("frame", &Ghost::frame);
    s.Field("bestFrames", &Ghost::bestFrames);
    s.Field("bestDistance", &Ghost::bestDistance);
    s.Field("runFrames", &Ghost::runFrames);
}

}  // namespace game
