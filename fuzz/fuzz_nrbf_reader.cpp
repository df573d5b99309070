// The NRBF reader alone. Beyond not crashing, hanging, overreading or over-allocating, every stream
// it accepts must be exactly what the writer produces for the decoded record and layout, and the
// record must survive the JSON form of the save command.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "AllocationBudget.h"
#include "game/persistence/Nrbf.h"
#include "game/persistence/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    std::span<const uint8_t> stream(bytes, size);
    std::size_t base = fuzzbudget::live;
    fuzzbudget::Begin();
    auto decoded = game::ReadDataStream(stream);
    fuzzbudget::Check(size, 4, 4 << 10, base);
    if (!decoded)
        return 0;

    std::vector<uint8_t> rewritten = game::SaveMemory(decoded->data, decoded->layout);
    if (rewritten.size() != size || !std::equal(rewritten.begin(), rewritten.end(), bytes))
        std::abort();

    // JSON writes every NaN as "NaN", so payload and sign bits of a NaN are not kept there.
    std::string error;
    auto json = nlohmann::json::parse(game::RecordToJson(decoded->data).dump());
    auto back = game::RecordFromJson(json, error);
    if (!back)
        std::abort();
    game::Data expected = decoded->data;
    if (std::isnan(expected.ReturnRemainingTime())) {
        if (!std::isnan(back->ReturnRemainingTime()))
            std::abort();
        expected.SetRemainingTime(back->ReturnRemainingTime());
    }
    if (game::SaveMemory(*back, decoded->layout) != game::SaveMemory(expected, decoded->layout))
        std::abort();
    return 0;
}
