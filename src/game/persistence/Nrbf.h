#pragma once
// The progress record as an MS-NRBF stream, the record format of the reference binary serializer.
//
// The writer produces exactly the records that serializer writes for one Data: header, library,
// the class with its fifteen members (the name inline, the purchase array by reference), the array,
// the end marker. The reader accepts precisely the streams that serializer can write for a Data
// (any library name, any positive unique identifiers) and nothing else: other record types, other
// member names, types or counts, non-canonical encodings, truncation or trailing bytes give no
// record. Re-writing an accepted stream with the layout it was read with reproduces it byte for
// byte.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/Data.h"

namespace game {

// What the reference serializer writes for a library named Quillmoor without a version.
inline constexpr const char* kDefaultLibraryName =
    "Quillmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The parts of a stream that are not the record's values.
struct DataStreamLayout {
    std::string libraryName = kDefaultLibraryName;
    int32_t rootId = 1;
    int32_t libraryId = 2;
    int32_t usernameId = 0;  // 0 when the name is absent
    int32_t arrayId = 0;     // 0 when the purchase array is absent
    friend bool operator==(const DataStreamLayout&, const DataStreamLayout&) = default;
};

// The identifiers the reference serializer hands out: the root 1, the library 2, then the name and
// the array in member order.
DataStreamLayout ReferenceLayout(const Data& data, std::string libraryName = kDefaultLibraryName);

// Throws std::invalid_argument when the layout's identifiers are not positive and distinct. A name
// that is not valid UTF-8 is written with U+FFFD in place of each bad sequence, as the reference
// platform's encoder would.
std::vector<uint8_t> SaveMemory(const Data& data, const DataStreamLayout& layout);
inline std::vector<uint8_t> SaveMemory(const Data& data,
                                       const std::string& libraryName = kDefaultLibraryName) {
    return SaveMemory(data, ReferenceLayout(data, libraryName));
}

struct DecodedDataStream {
    Data data;
    DataStreamLayout layout;
};

std::optional<DecodedDataStream> ReadDataStream(std::span<const uint8_t> stream);
inline std::optional<Data> LoadMemory(std::span<const uint8_t> stream) {
    auto decoded = ReadDataStream(stream);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded->data);
}

}  // namespace game
