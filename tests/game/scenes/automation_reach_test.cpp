// Automation reaches every operation that the interface tables of the built game parts name, with
// its arguments, on the real game scene.
//
// Adding a component or an operation: add it to the table below, under the type's name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

const std::map<std::string, std::vector<std::string>> kOperations = {
    {"Linker", {"Instance"}},
    {"GameManager",
     {"Play", "Exit", "HoverPlay", "DisableHoverPlay", "HoverExit", "DisableHoverExit",
      "RestartLevel", "ReturnMenu", "ShowHideCanvas", "SetCanvas", "ReturnIsFirst",
      "ReturnPregameCanvasInteractable", "ReturnBossChapterLevel",
      // score, gem and ammo display
      "PrintCurrentScore", "CheckHighScore", "CountRunGem", "SetHighScore", "ReturnHighScore",
      "PrintGemCount", "PrintInitialGemCount", "AnimateReadyGemVfx", "PrintAmmo",
      "ShowHideAmmoText", "ShowWarningText",
      // the name panel
      "ReplaceCorrectChar", "ContinueFromUsernameCanvas", "CloseUsernameCanvas",
      // sound settings
      "InitSound", "ChangeMusicState", "ChangeSoundState", "PlaySfx", "PlayClickSfx",
      // game over and the continue
      "ShowDefaultGameOver", "AnimateTrapDeathCase", "InitMainButtons", "ShowContineGameRewarded",
      "GrabContinueGame"}},
    {"GemVfxController", {"PlayGemVfx"}},
    {"CharacterController2D",
     {"ApplyJump", "Jump", "ApplyDoubleJumpEffect", "SetAnimatorBool", "PlaySfx",
      "SetButtonInteractable", "ReturnGrounded", "SetGrounded", "SetDoubleJump", "SetHooked",
      "IsFirst", "IsWingActive", "ReturnIsOver", "ReturnPlayerPosX", "SetIsDesiredClick",
      // contacts, death and second chance
      "GameOver", "SwapPlayerSprite", "CheckIsOver", "CheckLegitPos", "SetIsOverSecondChance",
      "SetAnimatorValueToDefault", "IsPlayerActive", "SetPlayerActiveness", "SetPlayerPos",
      // the bow
      "InitPlayerArrows", "ThrowArrow", "ChangeBackAnimDefault",
      // the progress record, through its field
      "data.SetUsername", "data.ReturnUsername", "data.SetScore", "data.ReturnScore", "data.SetGem",
      "data.ReturnGem", "data.SetWingValue", "data.ReturnWingVal", "data.SetShieldValue",
      "data.ReturnShieldVal", "data.SetBossChapterLevel", "data.ReturnBossChapterLevel",
      "data.SetHookMasterValue", "data.ReturnHookMasterVal", "data.SetWingIndex",
      "data.ReturnWingIndex", "data.SetShieldIndex", "data.ReturnShieldIndex",
      "data.SetSelectedWeaponIndex", "data.ReturnSelectedWeaponIndex", "data.SignPurchasedWeapon",
      "data.ReturnSignedWeapon", "data.SetForceFieldValue", "data.ReturnForceFieldVal",
      "data.SetRemainingTime", "data.ReturnRemainingTime", "data.SetDateTime",
      "data.ReturnLastTime", "data.SetEnemyTracingValue", "data.ReturnEnemyTracing"}},
    {"GrapplingHook",
     {"ThrowHook", "DisableHook", "ReturnHook", "ReturnHolding", "SetHookAnim", "SetArcherWeapon"}},
    {"SwingingHookController", {"SetSwingingHook", "SetCurrentHook"}},
    {"WeaponPurchaseManager",
     {"CheckPurchase", "EquipWeapon", "EquipBow", "ReturnPurchaseValues", "AssignPurchasedValues",
      "LockEquipButtons", "ApplyEquipFuncToButton", "InitSelectedWeapon", "SetEquipButton",
      "UnlockClass"}},
    {"TileSpawner", {"DisableAllSpider"}},
    {"TileRendering", {"CheckRenderingDistance"}},
    {"TrapRendering", {"CheckRenderingDistance"}},
    {"SettingsMenu",
     {"ShowFromMenu", "ShowFromPause", "Hide", "IsOpen", "ListenForKey", "StopListening",
      "ResetKeys"}},
    {"FullScreenToggle", {"Toggle"}},
    {"CameraFollow",
     {"ReturnWorldToViewPortPoint", "ReturnViewportToWorldPoint", "ReturnScreenToWorldPos",
      "ReturnScreenToViewPortPos", "ReturnMainCamPos", "ReturnCam"}},
};

struct AutomationReach : ::testing::Test {
    testing_support::TempDir dir;
    eng::Harness h{game::Definition(), Options(), game::kGameSceneIndex};

    eng::Options Options() const {
        eng::Options o;
        // Deep enough that the shared store, four folders up, stays inside the test's folder.
        o.dataDir = (dir / "a/b/c/d").string();
        o.screen = std::pair{1920, 1080};
        o.seed = 5;
        return o;
    }
    // What one command printed.
    std::string Run(const std::string& line) {
        h.TakeOutput();
        h.Run(line);
        return h.TakeOutput();
    }
};

TEST_F(AutomationReach, EveryOperationOfTheBuiltPartsCanBeInvoked) {
    h.Frames(2);
    for (const auto& [type, names] : kOperations) {
        auto instances = h.scene().ComponentsOfType(type);
        ASSERT_FALSE(instances.empty()) << type;
        eng::OperationTable table;
        instances.front()->Operations(table);
        for (const std::string& name : names)
            EXPECT_NE(table.Find(name), nullptr) << type << "." << name;
    }
    for (const char* store : {"SaveLoadInternal", "SaveLoadExternal"}) {
        const eng::Automation::OperationSource* fill = h.automation().StaticOperations(store);
        ASSERT_NE(fill, nullptr) << store;
        eng::OperationTable table;
        (*fill)(table);
        EXPECT_NE(table.Find("Save"), nullptr) << store;
        EXPECT_NE(table.Find("Load"), nullptr) << store;
    }
}

TEST_F(AutomationReach, OperationsTakeVectorsGroupsButtonsAndClipsAndPrintTheirResults) {
    h.Frames(2);
    Run("invoke CharacterController2D.SetPlayerPos 3 4 0");
    EXPECT_EQ(Run("invoke CharacterController2D.ReturnPlayerPosX"), "3.0\n");
    EXPECT_EQ(Run("invoke CameraFollow.ReturnViewportToWorldPoint 0.5 0.5 0").substr(0, 1), "[");
    EXPECT_EQ(eng::Json::parse(Run("invoke CameraFollow.ReturnScreenToWorldPos 960 540")).size(),
              3u);
    EXPECT_EQ(Run("invoke CameraFollow.ReturnCam"), "\"Main Camera\"\n");
    EXPECT_EQ(Run("invoke Linker.Instance"),
              "\"" + h.Inspect("Linker")[0]["path"].get<std::string>() + "\"\n");

    // A UI group by its field, and by its path.
    Run("invoke GameManager.SetCanvas GameManager.gameOverCanvas true");
    EXPECT_EQ(h.Inspect("GameManager")[0]["fields"]["gameOverCanvas"]["alpha"], 1);
    const std::string groupPath =
        h.scene().FindComponent<game::GameManager>()->gameOverCanvas->gameObject().Path();
    Run("invoke GameManager.ShowHideCanvas " + groupPath);
    EXPECT_EQ(h.Inspect("GameManager")[0]["fields"]["gameOverCanvas"]["alpha"], 0);

    // A button, and a clip named by its field.
    Run("invoke CharacterController2D.SetButtonInteractable CharacterController2D.wingButton "
        "false");
    EXPECT_EQ(h.Inspect("CharacterController2D")[0]["fields"]["wingButton"]["interactable"], false);
    auto& audio = eng::AudioSystem::In(h.services());
    audio.ClearPlays();
    Run("invoke GameManager.PlaySfx GameManager.clickSfx 0.5");
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_EQ(audio.plays()[0].clip,
              h.Inspect("GameManager")[0]["fields"]["clickSfx"].get<std::string>());
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.5f);

    for (const char* bad : {"invoke CharacterController2D.SetPlayerPos 3 4",
                            "invoke GameManager.SetCanvas GameManager.clickSfx true",
                            "invoke GameManager.PlaySfx GameManager.gameOverCanvas 1",
                            "invoke GameManager.SetCanvas GameManager.gameOverCanvas maybe"})
        EXPECT_THROW(h.Run(bad), std::exception) << bad;
}

TEST_F(AutomationReach, TheRecordAndTheStoresAreReachedThroughTheirOperations) {
    h.Frames(2);
    Run("invoke CharacterController2D.data.SetGem 77");
    Run("invoke CharacterController2D.data.SetUsername \"Red Fox\"");
    Run("invoke CharacterController2D.data.SetDateTime 630822816000000000 2");
    Run("invoke CharacterController2D.data.SignPurchasedWeapon true false");
    EXPECT_EQ(Run("invoke CharacterController2D.data.ReturnGem"), "77\n");
    EXPECT_EQ(Run("invoke CharacterController2D.data.ReturnUsername"), "\"Red Fox\"\n");
    EXPECT_EQ(Run("invoke CharacterController2D.data.ReturnSignedWeapon"), "[true,false]\n");
    EXPECT_EQ(eng::Json::parse(Run("invoke CharacterController2D.data.ReturnLastTime"))["kind"], 2);
    EXPECT_EQ(h.Inspect("CharacterController2D")[0]["fields"]["data"]["gem"], 77)
        << "the record inspects as its fields";

    EXPECT_EQ(Run("invoke SaveLoadInternal.Load"), "null\n") << "no save yet";
    Run("invoke SaveLoadInternal.Save CharacterController2D.data");
    const eng::Json saved = eng::Json::parse(Run("invoke SaveLoadInternal.Load"));
    EXPECT_EQ(saved["gem"], 77);
    EXPECT_EQ(saved["username"], "Red Fox");
    EXPECT_TRUE(std::filesystem::exists(game::SaveLoadInternal::FilePath(dir / "a/b/c/d")));

    for (const char* bad : {"invoke SaveLoadInternal.Save GameManager.clickSfx",
                            "invoke CharacterController2D.data.SetDateTime 1 7",
                            "invoke CharacterController2D.data.SetGem lots"})
        EXPECT_THROW(h.Run(bad), std::exception) << bad;
}

}  // namespace
