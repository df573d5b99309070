#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TurnScreenHint.h"
#include "game/art/AdCardArt.h"
#include "game/art/IconArt.h"
#include "game/art/TurnScreenArt.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVersion.h"
#include "game/persistence/StoreOperations.h"
#include "game/scenes/GameData.h"
#include "game/scenes/Scenes.h"

namespace game {

// A scene's index is its place in this list: the order of kLoadingSceneIndex and kGameSceneIndex.
void AddScenes(eng::SceneManager& scenes) {
    scenes.Add("Loading", BuildLoadingScene);
    scenes.Add("Game", BuildGameScene);
}

void DeclareSettings(eng::Settings& settings) {
    settings::Declare(settings);
}

// The save stores are no components; automation reaches them by their type names.
void AddAutomation(eng::Automation& automation) {
    const std::vector<eng::Operation> store = eng::OperationsOf<SaveStore>(DescribeStore);
    automation.AddStaticOperations(
        "SaveLoadInternal",
        {[&automation]() -> std::shared_ptr<void> {
             return std::shared_ptr<SaveStore>(std::make_shared<SaveLoadInternal>(
                 settings::InternalStore(automation.engine().services())));
         },
         store});
    automation.AddStaticOperations(
        "SaveLoadExternal",
        {[&automation]() -> std::shared_ptr<void> {
             return std::shared_ptr<SaveStore>(std::make_shared<SaveLoadExternal>(
                 settings::ExternalStore(automation.engine().services())));
         },
         store});
}

eng::GameDefinition Definition() {
    eng::GameDefinition d;
    d.declareSettings = DeclareSettings;
    d.addScenes = AddScenes;
    d.addCommands = AddAutomation;
    d.checkData = CheckGameData;
    d.version = kGameVersion;
    // The shared store's save, which a run reads when the storage permission is granted.
    d.sharedFiles = [](const eng::Services& services) {
        const std::filesystem::path root = services.paths.SharedStorageRoot();
        return std::vector<std::filesystem::path>{
            SaveLoadExternal::FilePath(services.paths.DataDir(), root).lexically_relative(root)};
    };
    d.prepare = [](eng::Engine& engine) {
        // The desktop's ads show the game's own card.
        engine.localAds().SetCreative(art::AdCard());
        engine.turnScreenHint().SetPicture(art::TurnScreenCard(), art::TurnScreenBackdrop());
        engine.backend().SetIcon(*art::WindowIcon().texture);
    };
    return d;
}

}  // namespace game
