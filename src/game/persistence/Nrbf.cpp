/*
 * Writes the progress record as a byte stream and reads such a stream back, with Writer and Reader
 * as little-endian cursors underneath. One table, kMembers, gives the member names and types that
 * SaveMemory emits and ReadDataStream insists on, but the values are handled by hand-ordered calls
 * in both functions, and these must follow the table. The layout carries the identifiers and the
 * library name beside the record, so a stream that was read can be written again with the same
 * ones. The reader gives up at the first mismatch and returns no partial record.
 */
#include "game/persistence/Nrbf.h"

#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "engine/core/Numbers.h"
#include "game/persistence/Utf8.h"

namespace game {

namespace {

// Record types (RecordTypeEnumeration).
enum : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kArraySinglePrimitive = 15,
};

// BinaryTypeEnumeration.
enum : uint8_t { kPrimitive = 0, kString = 1, kPrimitiveArray = 7 };

// PrimitiveTypeEnumeration.
enum : uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11, kDateTime = 13, kNone = 0xFF };

constexpr std::string_view kClassName = "Data";

// One row for each member of the stream's class. A change of row order, name or type changes the
// bytes written and makes streams of the old shape unreadable.
struct MemberInfo {
    std::string_view name;
    uint8_t binaryType;
    uint8_t primitive;  // kNone for the string member
};

// The members of Data, in declaration order: the stream's member list.
constexpr std::array<MemberInfo, 15> kMembers{{
    {"username", kString, kNone},
    {"highScore", kPrimitive, kInt32},
    {"gem", kPrimitive, kInt32},
    {"wing", kPrimitive, kBoolean},
    {"shield", kPrimitive, kBoolean},
    {"bossChapterLevel", kPrimitive, kInt32},
    {"hookMaster", kPrimitive, kBoolean},
    {"wingIndex", kPrimitive, kInt32},
    {"shieldIndex", kPrimitive, kInt32},
    {"selectedWeaponIndex", kPrimitive, kInt32},
    {"purchasedIndexes", kPrimitiveArray, kBoolean},
    {"forceFieldPurchased", kPrimitive, kBoolean},
    {"remainingTime", kPrimitive, kSingle},
    {"lastSavedTime", kPrimitive, kDateTime},
    {"enemyTracing", kPrimitive, kBoolean},
}};

// Reader::Id would refuse a negative value, so ReadDataStream reads this header field with I32 and
// compares it.
constexpr int32_t kHeaderId = -1;

class Writer final {
  public:
    explicit Writer(std::size_t reserve) { out_.reserve(reserve); }

    void U8(uint8_t v) { out_.push_back(v); }
    // Shifting byte by byte fixes the order whatever the machine's own is: 0x01020304 goes out as
    // 04 03 02 01.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void F32(float v) { U32(eng::BitCast<uint32_t>(v)); }
    // LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group first.
    void Lps(std::string_view s) {
        if (s.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            throw std::invalid_argument("text too long for the save stream");
        // The high bit marks that another group follows. A size of 300 gives 0xAC (its low seven
        // bits, 0x2C, with the mark) and then 0x02; a size below 128 takes a single byte, and an
        // empty text is one zero byte.
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    std::vector<uint8_t> Take() { return std::move(out_); }

  private:
    std::vector<uint8_t> out_;
};

// Every read is bounds-checked and leaves the cursor in place on failure; nothing is allocated on
// the strength of a length field before the bytes behind it are known to be there.
class Reader final {
  public:
    explicit Reader(std::span<const uint8_t> in) : in_(in) {}

    bool AtEnd() const { return pos_ == in_.size(); }
    std::size_t Remaining() const { return in_.size() - pos_; }

    bool U8(uint8_t& v) {
        if (Remaining() < 1)
            return false;
        v = in_[pos_++];
        return true;
    }
    // A byte that differs has still been consumed, so after a false the reader is no longer at the
    // start of the field; ReadDataStream returns at once in that case.
    bool Expect(uint8_t want) {
        uint8_t v;
        return U8(v) && v == want;
    }
    bool U32(uint32_t& v) {
        if (Remaining() < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u))
            return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool U64(uint64_t& v) {
        if (Remaining() < 8)
            return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(in_[pos_ + i]) << (8 * i);
        pos_ += 8;
        return true;
    }
    // The writer only ever writes 0 or 1.
    bool Bool(bool& v) {
        uint8_t b;
        if (!U8(b) || b > 1)
            return false;
        v = b == 1;
        return true;
    }
    bool F32(float& v) {
        uint32_t u;
        if (!U32(u))
            return false;
        v = eng::BitCast<float>(u);
        return true;
    }
    // Zero is refused because the layout uses it to mean that the name or the array is absent.
    bool Id(int32_t& v) { return I32(v) && v > 0; }
    // A minimal 7-bit length of at most five groups (31 bits), then that many bytes of valid
    // UTF-8.
    bool Lps(std::string_view& s) {
        uint32_t n = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b))
                return false;
            // Four groups have filled 28 bits, so the fifth may add only three more, up to 0x07.
            // The same test refuses a continuation mark there, which bounds the loop at five
            // bytes.
            if (i == 4 && b > 0x07)
                return false;
            n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                // A last group of zero adds nothing: 0x85 0x00 would mean 5, which the writer puts
                // as 0x05 alone. Accepting both forms would break the byte for byte rewrite.
                if (i > 0 && b == 0)
                    return false;
                break;
            }
        }
        if (n > Remaining())
            return false;
        // The view points into the input span and is valid only as long as those bytes are;
        // ReadDataStream copies what it keeps into strings.
        s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return IsValidUtf8(s);
    }
    bool ExpectLps(std::string_view want) {
        std::string_view s;
        return Lps(s) && s == want;
    }

  private:
    std::span<const uint8_t> in_;
    std::size_t pos_ = 0;
};

}  // namespace

// Numbers only what is present, so there are no gaps: with both the name and the array they get 3
// and 4, with the array alone it gets 3 and usernameId stays 0.
DataStreamLayout ReferenceLayout(const Data& data, std::string libraryName) {
    DataStreamLayout layout;
    layout.libraryName = std::move(libraryName);
    int32_t next = 3;
    layout.usernameId = data.ReturnUsername() ? next++ : 0;
    layout.arrayId = data.ReturnSignedWeapon() ? next++ : 0;
    return layout;
}

// Checks the identifiers before the first byte is written. Those of an absent name or array are
// ignored; those of a present one must differ from the root's and from each other, or a reference
// in the stream would be ambiguous.
std::vector<uint8_t> SaveMemory(const Data& data, const DataStreamLayout& layout) {
    const auto& username = data.ReturnUsername();
    const auto& purchased = data.ReturnSignedWeapon();
    bool idsOk = layout.rootId > 0 && layout.libraryId > 0;
    if (username)
        idsOk = idsOk && layout.usernameId > 0 && layout.usernameId != layout.rootId;
    if (purchased)
        idsOk = idsOk && layout.arrayId > 0 && layout.arrayId != layout.rootId &&
                !(username && layout.arrayId == layout.usernameId);
    if (!idsOk)
        throw std::invalid_argument("save stream identifiers must be positive and distinct");
    if (purchased &&
        purchased->size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw std::invalid_argument("purchase array too long for the save stream");

    Writer w(512 + layout.libraryName.size() + (username ? username->size() : 0) +
             (purchased ? purchased->size() : 0));

    // SerializationHeaderRecord
    w.U8(kSerializedStreamHeader);
    w.I32(layout.rootId);
    w.I32(kHeaderId);
    w.I32(1);
    w.I32(0);

    // BinaryLibrary
    w.U8(kBinaryLibrary);
    w.I32(layout.libraryId);
    w.Lps(SanitizeUtf8(layout.libraryName));

    // ClassWithMembersAndTypes: ClassInfo, MemberTypeInfo, LibraryId
    w.U8(kClassWithMembersAndTypes);
    w.I32(layout.rootId);
    w.Lps(kClassName);
    w.I32(static_cast<int32_t>(kMembers.size()));
    // Names, kinds and primitive types go out as three separate runs, not member by member. The
    // third run skips the string member, so it has 14 bytes for 15 members.
    for (const auto& m : kMembers)
        w.Lps(m.name);
    for (const auto& m : kMembers)
        w.U8(m.binaryType);
    for (const auto& m : kMembers)
        if (m.primitive != kNone)
            w.U8(m.primitive);
    w.I32(layout.libraryId);

    // Member values, in member order.
    if (username) {
        w.U8(kBinaryObjectString);
        w.I32(layout.usernameId);
        w.Lps(SanitizeUtf8(*username));
    } else {
        w.U8(kObjectNull);
    }
    // These values carry neither name nor tag, so their position alone says what they are.
    // Swapping two calls of the same type would still give a stream that parses, with the values
    // in the wrong members.
    w.I32(data.ReturnScore());
    w.I32(data.ReturnGem());
    w.Bool(data.ReturnWingVal());
    w.Bool(data.ReturnShieldVal());
    w.I32(data.ReturnBossChapterLevel());
    w.Bool(data.ReturnHookMasterVal());
    w.I32(data.ReturnWingIndex());
    w.I32(data.ReturnShieldIndex());
    w.I32(data.ReturnSelectedWeaponIndex());
    // Only the identifier stands here; the flags follow after the last member. An absent array is
    // a null record, unlike an empty one, which gets a reference and an array of length 0.
    if (purchased) {
        w.U8(kMemberReference);
        w.I32(layout.arrayId);
    } else {
        w.U8(kObjectNull);
    }
    w.Bool(data.ReturnForceFieldVal());
    w.F32(data.ReturnRemainingTime());
    w.U64(data.ReturnLastTime().ToBinary());
    w.Bool(data.ReturnEnemyTracing());

    // The referenced array follows its referrer.
    if (purchased) {
        w.U8(kArraySinglePrimitive);
        w.I32(layout.arrayId);
        w.I32(static_cast<int32_t>(purchased->size()));
        w.U8(kBoolean);
        for (bool b : *purchased)
            w.Bool(b);
    }

    w.U8(kMessageEnd);
    return w.Take();
}

std::optional<DecodedDataStream> ReadDataStream(std::span<const uint8_t> stream) {
    Reader r(stream);
    DecodedDataStream out;
    DataStreamLayout& layout = out.layout;
    Data& data = out.data;

    // SerializationHeaderRecord
    int32_t headerId = 0, major = 0, minor = 0;
    // The condition chains here read from left to right, and || stops at the first failure, so the
    // order of the reads is the order of the fields in the stream.
    if (!r.Expect(kSerializedStreamHeader) || !r.Id(layout.rootId) || !r.I32(headerId) ||
        !r.I32(major) || !r.I32(minor) || headerId != kHeaderId || major != 1 || minor != 0)
        return std::nullopt;

    // BinaryLibrary. Any library name: builds of the game with a version number write another.
    std::string_view libraryName;
    if (!r.Expect(kBinaryLibrary) || !r.Id(layout.libraryId) || !r.Lps(libraryName))
        return std::nullopt;
    layout.libraryName = std::string(libraryName);

    // ClassWithMembersAndTypes: the root must be this very class.
    int32_t objectId = 0, memberCount = 0, classLibraryId = 0;
    if (!r.Expect(kClassWithMembersAndTypes) || !r.Id(objectId) || objectId != layout.rootId ||
        !r.ExpectLps(kClassName) || !r.I32(memberCount) ||
        memberCount != static_cast<int32_t>(kMembers.size()))
        return std::nullopt;
    for (const auto& m : kMembers)
        if (!r.ExpectLps(m.name))
            return std::nullopt;
    for (const auto& m : kMembers)
        if (!r.Expect(m.binaryType))
            return std::nullopt;
    for (const auto& m : kMembers)
        if (m.primitive != kNone && !r.Expect(m.primitive))
            return std::nullopt;
    if (!r.I32(classLibraryId) || classLibraryId != layout.libraryId)
        return std::nullopt;

    // Member values.
    uint8_t tag = 0;
    if (!r.U8(tag))
        return std::nullopt;
    if (tag == kBinaryObjectString) {
        std::string_view name;
        // The same distinctness rule as in SaveMemory, so that identifiers accepted here can be
        // written again without a throw.
        if (!r.Id(layout.usernameId) || layout.usernameId == layout.rootId || !r.Lps(name))
            return std::nullopt;
        data.SetUsername(std::string(name));
    } else if (tag == kObjectNull) {
        data.SetUsername(std::nullopt);
    } else {
        return std::nullopt;
    }

    auto int32 = [&](void (Data::*set)(int32_t)) {
        int32_t v = 0;
        if (!r.I32(v))
            return false;
        (data.*set)(v);
        return true;
    };
    auto boolean = [&](void (Data::*set)(bool)) {
        bool v = false;
        if (!r.Bool(v))
            return false;
        (data.*set)(v);
        return true;
    };
    if (!int32(&Data::SetScore) || !int32(&Data::SetGem) || !boolean(&Data::SetWingValue) ||
        !boolean(&Data::SetShieldValue) || !int32(&Data::SetBossChapterLevel) ||
        !boolean(&Data::SetHookMasterValue) || !int32(&Data::SetWingIndex) ||
        !int32(&Data::SetShieldIndex) || !int32(&Data::SetSelectedWeaponIndex))
        return std::nullopt;

    if (!r.U8(tag))
        return std::nullopt;
    if (tag == kMemberReference) {
        // With a null name usernameId is still 0, and Id has already made arrayId positive, so the
        // last comparison matters only when a name was read.
        if (!r.Id(layout.arrayId) || layout.arrayId == layout.rootId ||
            layout.arrayId == layout.usernameId)
            return std::nullopt;
    } else if (tag != kObjectNull) {
        return std::nullopt;
    }

    float remaining = 0;
    uint64_t when = 0;
    if (!boolean(&Data::SetForceFieldValue) || !r.F32(remaining) || !r.U64(when))
        return std::nullopt;
    data.SetRemainingTime(remaining);
    auto lastSaved = DateTime::FromBinary(when);
    if (!lastSaved || !boolean(&Data::SetEnemyTracingValue))
        return std::nullopt;
    data.SetDateTime(*lastSaved);

    // The referenced array, then the end of the message and of the stream.
    if (layout.arrayId != 0) {
        // Each flag takes one byte, so the length is held against the bytes left once the element
        // type is consumed, and before the vector is allocated. A length of 1000 with 20 bytes
        // left is refused here.
        int32_t arrayId = 0, length = 0;
        if (!r.Expect(kArraySinglePrimitive) || !r.Id(arrayId) || arrayId != layout.arrayId ||
            !r.I32(length) || length < 0 || !r.Expect(kBoolean) ||
            static_cast<std::size_t>(length) > r.Remaining())
            return std::nullopt;
        std::vector<bool> flags(static_cast<std::size_t>(length));
        for (int32_t i = 0; i < length; ++i) {
            bool b = false;
            if (!r.Bool(b))
                return std::nullopt;
            flags[static_cast<std::size_t>(i)] = b;
        }
        data.SignPurchasedWeapon(std::move(flags));
    } else {
        data.SignPurchasedWeapon(std::nullopt);
    }
    // Bytes after the end marker make the stream invalid, since a rewrite could not reproduce
    // them.
    if (!r.Expect(kMessageEnd) || !r.AtEnd())
        return std::nullopt;
    return out;
}

}  // namespace game
