// The loader from a save file's text to a record: Base64, AES-256-ECB, the NRBF reader. It must
// never crash, hang or overread, nor hold more than a small multiple of the text's size; a text
// that does yield a record must survive being saved and loaded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "AllocationBudget.h"
#include "game/persistence/Nrbf.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::size_t base = fuzzbudget::live;
    fuzzbudget::Begin();
    auto record = game::DecodeSave(text, game::kInternalPassPhrase);
    fuzzbudget::Check(size, 4, 16 << 10, base);
    if (!record)
        return 0;
    std::string again = game::EncodeSave(*record, game::kInternalPassPhrase, "Quillmoor");
    auto reloaded = game::DecodeSave(again, game::kInternalPassPhrase);
    if (!reloaded || game::SaveMemory(*reloaded) != game::SaveMemory(*record))
        std::abort();
    return 0;
}
