// Save plus load of a full progress record. The in-memory case is the whole pipeline (NRBF, key
// derivation, AES, Base64) without the file system; the store cases add the file work, once on
// tmpfs, where the flush costs next to nothing, and once in the temporary folder with a real
// fsync of the file and its folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveLoad.h"

namespace {

game::Data FullRecord() {
    game::Data d;
    d.SetUsername("Ana Lee");
    d.SetScore(1234);
    d.SetGem(98765);
    d.SetWingValue(true);
    d.SetShieldValue(true);
    d.SetHookMasterValue(true);
    d.SetWingIndex(4);
    d.SetShieldIndex(3);
    d.SetSelectedWeaponIndex(5);
    d.SignPurchasedWeapon(std::vector<bool>(15, true));
    d.SetForceFieldValue(true);
    d.SetRemainingTime(-12.75f);
    d.SetDateTime(game::DateTime::Now());
    d.SetEnemyTracingValue(true);
    return d;
}

void SaveLoadInMemory(benchmark::State& state) {
    const game::Data data = FullRecord();
    for (auto _ : state) {
        std::string text =
            game::EncodeSave(data, game::kInternalPassPhrase, game::kDefaultLibraryName);
        auto back = game::DecodeSave(text, game::kInternalPassPhrase);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(SaveLoadInMemory);

void StoreRoundTrip(benchmark::State& state, const std::filesystem::path& base) {
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) {
        state.SkipWithError("no such folder");
        return;
    }
    std::filesystem::path dir = base / ("quill-bench-" + std::to_string(::getpid()) + "/a/b/c/d");
    game::SaveLoadInternal store(game::SaveLoadInternalConfig{dir});
    const game::Data data = FullRecord();
    for (auto _ : state) {
        store.Save(data);
        auto back = store.Load();
        benchmark::DoNotOptimize(back);
    }
    std::filesystem::remove_all(base / ("quill-bench-" + std::to_string(::getpid())), ec);
}

void StoreRoundTripOnTmpfs(benchmark::State& state) {
    StoreRoundTrip(state, "/dev/shm");
}
BENCHMARK(StoreRoundTripOnTmpfs);

void StoreRoundTripWithFsync(benchmark::State& state) {
    StoreRoundTrip(state, std::filesystem::temp_directory_path());
}
BENCHMARK(StoreRoundTripWithFsync)->Iterations(200);

}  // namespace
