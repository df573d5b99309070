/*
 * Checks both directions of the binary save format against files from the reference serializer.
 * ReadDataStream returns the record with its layout, meaning the object ids and library name,
 * LoadMemory returns the record alone, and SaveMemory writes one. The reader is strict: truncated,
 * altered or extended streams must give an empty result and not an exception. The writer is held
 * to exact bytes, and round trips then cover values the fixtures lack. Most altered streams start
 * from the "full" fixture, with Replace editing its bytes.
 */
#include "game/persistence/Nrbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "PersistenceTestSupport.h"

namespace game {
namespace {

using test::B;
using test::Bytes;
using test::FixturePath;
using test::FixtureRecords;
using test::ReadBytes;

// Replaces the first occurrence of `from`; fails the test when there is none, so that a case
// cannot silently stop mutating anything.
Bytes Replace(Bytes in, std::string_view from, std::string_view to) {
    Bytes f = B(from), t = B(to);
    auto it = std::search(in.begin(), in.end(), f.begin(), f.end());
    EXPECT_NE(it, in.end()) << "pattern not found";
    // The failed expectation does not stop the function, so it has to return before erasing at the
    // end iterator.
    if (it == in.end())
        return in;
    // Erasing invalidates `it`, so the insertion uses the position that erase returns. The two
    // patterns may differ in length, which shifts everything behind them.
    auto pos = in.erase(it, it + static_cast<std::ptrdiff_t>(f.size()));
    in.insert(pos, t.begin(), t.end());
    return in;
}

std::string Le64(uint64_t v) {
    std::string s;
    // Lowest byte first, as the stream stores it: 0x0102 becomes 02 01 followed by six zero bytes.
    for (int i = 0; i < 8; ++i)
        s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// Both directions against the reference serializer's own output.
TEST(NrbfFixtures, ReaderYieldsTheValuesTheReferenceSerializerWrote) {
    for (const auto& f : FixtureRecords()) {
        SCOPED_TRACE(f.name);
        auto decoded = ReadDataStream(ReadBytes(FixturePath(f.name + ".nrbf")));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->data, f.data);
        // The values alone could match while ids or the library name were misread, so the layout
        // is compared too.
        EXPECT_EQ(decoded->layout, ReferenceLayout(f.data));
    }
}

TEST(NrbfFixtures, WriterProducesTheReferenceSerializersBytes) {
    for (const auto& f : FixtureRecords()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(SaveMemory(f.data), ReadBytes(FixturePath(f.name + ".nrbf")));
    }
}

TEST(NrbfFixtures, AnyLibraryNameIsReadAndCanBeWrittenBack) {
    const std::string versioned =
        "Quillmoor, Version=1.4.2.0, Culture=neutral, PublicKeyToken=null";
    Bytes stream = ReadBytes(FixturePath("libname.nrbf"));
    auto decoded = ReadDataStream(stream);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->layout.libraryName, versioned);
    // This file holds the same record as "full", at index 1, and differs in the library name.
    EXPECT_EQ(decoded->data, FixtureRecords()[1].data);
    // The name read from the stream has to be passed back in to get the same bytes again.
    EXPECT_EQ(SaveMemory(decoded->data, versioned), stream);
}

TEST(NrbfFixtures, StreamsWhoseRootIsNotDataGiveNoRecord) {
    for (const char* name : {"profile", "stringroot", "intarray"}) {
        SCOPED_TRACE(name);
        // These are well-formed streams of other types, and they are refused by an empty result
        // like damaged ones.
        EXPECT_FALSE(LoadMemory(ReadBytes(FixturePath(std::string(name) + ".nrbf"))));
    }
}

TEST(NrbfReader, EveryTruncationGivesNoRecord) {
    for (const char* name : {"full", "nullarray"}) {
        Bytes stream = ReadBytes(FixturePath(std::string(name) + ".nrbf"));
        // Starts with no bytes at all and stops one byte short of the whole stream, which would
        // load. "nullarray" adds a stream that has no array record.
        for (std::size_t n = 0; n < stream.size(); ++n)
            EXPECT_FALSE(LoadMemory(std::span(stream).first(n))) << name << " cut at " << n;
    }
}

TEST(NrbfReader, DeviationsFromTheRecordsLayoutGiveNoRecord) {
    const Bytes full = ReadBytes(FixturePath("full.nrbf"));
    // The unedited stream must load; otherwise each refusal below would prove nothing about its
    // edit.
    ASSERT_TRUE(LoadMemory(full));
    const uint64_t lastSaved = FixtureRecords()[1].data.ReturnLastTime().ToBinary();
    // The mask keeps the two kind bits of the stored time and replaces the ticks with one more
    // than the maximum, so the refusal can be put down to the tick count.
    const uint64_t tooLate = (lastSaved & ~((uint64_t{1} << 62) - 1)) | (DateTime::kMaxTicks + 1);

    struct Case {
        const char* what;
        // Some cases need two edits. An array id, for instance, stands both in the reference and
        // in the array record, and changing just one would break the match between them instead of
        // the rule being tested.
        std::vector<std::pair<std::string, std::string>> edits;
    };
    using namespace std::string_literals;
    // The `s` suffix keeps the zero bytes inside the patterns. Literals such as "\x04" "Data" are
    // split because a hex escape would otherwise swallow the letters D and a. In the case of the
    // length that is not minimal, 0x87 0x00 still decodes to 7, so the spelling is refused and not
    // the value.
    const std::vector<Case> cases{
        {"header major version 2", {{"\xFF\xFF\xFF\xFF\x01"s, "\xFF\xFF\xFF\xFF\x02"s}}},
        {"header id not -1",
         {{"\x01\x00\x00\x00\xFF\xFF\xFF\xFF"s, "\x01\x00\x00\x00\xFE\xFF\xFF\xFF"s}}},
        {"header root id names nothing",
         {{"\x00\x01\x00\x00\x00\xFF"s, "\x00\x05\x00\x00\x00\xFF"s}}},
        {"library id zero", {{"\x0C\x02\x00\x00\x00"s, "\x0C\x00\x00\x00\x00"s}}},
        {"class is ClassWithId", {{"\x05\x01\x00\x00\x00\x04"s, "\x01\x01\x00\x00\x00\x04"s}}},
        {"class is a system class", {{"\x05\x01\x00\x00\x00\x04"s, "\x04\x01\x00\x00\x00\x04"s}}},
        {"class name",
         {{"\x04"
           "Data"s,
           "\x04"
           "Date"s}}},
        {"member count 14", {{"Data\x0F\x00\x00\x00"s, "Data\x0E\x00\x00\x00"s}}},
        {"member name", {{"\x09highScore"s, "\x09highScora"s}}},
        {"member name of another length", {{"\x03gem"s, "\x04gems"s}}},
        {"members swapped", {{"\x04wing\x06shield"s, "\x06shield\x04wing"s}}},
        {"name typed as object",
         {{"\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07"s,
           "\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07"s}}},
        {"array typed as object",
         {{"\x07\x00\x00\x00\x00\x08\x08\x01"s, "\x02\x00\x00\x00\x00\x08\x08\x01"s}}},
        {"highScore as Int64",
         {{"\x07\x00\x00\x00\x00\x08\x08"s, "\x07\x00\x00\x00\x00\x09\x08"s}}},
        {"remainingTime as Double", {{"\x01\x01\x0B\x0D\x01"s, "\x01\x01\x06\x0D\x01"s}}},
        {"lastSavedTime as TimeSpan", {{"\x01\x01\x0B\x0D\x01"s, "\x01\x01\x0B\x0C\x01"s}}},
        {"class names another library",
         {{"\x0D\x01\x02\x00\x00\x00"s, "\x0D\x01\x07\x00\x00\x00"s}}},
        {"name id equals the root's", {{"\x06\x03\x00\x00\x00"s, "\x06\x01\x00\x00\x00"s}}},
        {"name is a reference",
         {{"\x06\x03\x00\x00\x00\x07"
           "Ana Lee"s,
           "\x09\x03\x00\x00\x00"s}}},
        {"name is ObjectNullMultiple256",
         {{"\x06\x03\x00\x00\x00\x07"
           "Ana Lee"s,
           "\x0D\x01"s}}},
        {"name not UTF-8",
         {{"\x07"
           "Ana Lee"s,
           "\x07"
           "Ana\xC0Lee"s}}},
        {"name length not minimal",
         {{"\x07"
           "Ana Lee"s,
           "\x87\x00"
           "Ana Lee"s}}},
        {"name length past the end",
         {{"\x07"
           "Ana Lee"s,
           "\xFF\xFF\xFF\xFF\x07"
           "Ana Lee"s}}},
        {"boolean 2",
         {{"Ana Lee\xD2\x04\x00\x00\xCD\x81\x01\x00\x01"s,
           "Ana Lee\xD2\x04\x00\x00\xCD\x81\x01\x00\x02"s}}},
        {"ticks beyond the maximum", {{Le64(lastSaved), Le64(tooLate)}}},
        {"array inline as a string", {{"\x09\x04\x00\x00\x00"s, "\x06\x04\x00\x00\x00\x00"s}}},
        {"array id equals the name's",
         {{"\x09\x04\x00\x00\x00"s, "\x09\x03\x00\x00\x00"s},
          {"\x0F\x04\x00\x00\x00\x0F"s, "\x0F\x03\x00\x00\x00\x0F"s}}},
        {"array id not positive",
         {{"\x09\x04\x00\x00\x00"s, "\x09\x00\x00\x00\x80"s},
          {"\x0F\x04\x00\x00\x00"s, "\x0F\x00\x00\x00\x80"s}}},
        {"array id differs from the reference",
         {{"\x0F\x04\x00\x00\x00"s, "\x0F\x05\x00\x00\x00"s}}},
        {"array of Int32", {{"\x0F\x00\x00\x00\x01"s, "\x0F\x00\x00\x00\x08"s}}},
        {"array as BinaryArray", {{"\x0F\x04\x00\x00\x00\x0F"s, "\x07\x04\x00\x00\x00\x0F"s}}},
        {"array longer than the stream", {{"\x0F\x00\x00\x00\x01"s, "\xFF\xFF\xFF\x7F\x01"s}}},
        {"array length negative", {{"\x0F\x00\x00\x00\x01"s, "\xFF\xFF\xFF\xFF\x01"s}}},
        {"array element 2",
         {{"\x01\x01\x00\x01\x01\x00\x00\x00\x01"s, "\x01\x01\x00\x02\x01\x00\x00\x00\x01"s}}},
        {"a second library before the class",
         {{"\x05\x01\x00\x00\x00\x04"s, "\x0C\x07\x00\x00\x00\x01Q\x05\x01\x00\x00\x00\x04"s}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes stream = full;
        // Edits run in order, and each changes the first match in the result of the one before.
        // Patterns therefore carry enough neighbouring bytes to hit the intended place first.
        for (const auto& [from, to] : c.edits)
            stream = Replace(stream, from, to);
        // Catches a case whose edits leave the stream as it was, which Replace alone would not
        // notice.
        ASSERT_NE(stream, full);
        EXPECT_FALSE(LoadMemory(stream));
    }
}

TEST(NrbfReader, AnythingAfterTheArrayButTheEndGivesNoRecord) {
    const Bytes full = ReadBytes(FixturePath("full.nrbf"));
    ASSERT_EQ(full.back(), 0x0B);
    Bytes nullBeforeEnd = full;
    // Puts a null record between the array and the end marker 0x0B, so the stream still ends
    // properly but holds one record too many.
    nullBeforeEnd.insert(nullBeforeEnd.end() - 1, 0x0A);
    Bytes byteAfterEnd = full;
    byteAfterEnd.push_back(0x00);
    Bytes secondEnd = full;
    secondEnd.push_back(0x0B);
    for (const Bytes& stream : {nullBeforeEnd, byteAfterEnd, secondEnd})
        EXPECT_FALSE(LoadMemory(stream));
}

TEST(NrbfRoundTrip, FloatBitPatternsSurvive) {
    for (float f : {std::numeric_limits<float>::quiet_NaN(), -0.0f,
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max()}) {
        Data d;
        d.SetRemainingTime(f);
        auto back = LoadMemory(SaveMemory(d));
        ASSERT_TRUE(back.has_value());
        // Bits are compared because NaN is unequal to itself and -0.0 equals 0.0, so comparing the
        // floats would fail on the first and miss a lost sign on the second.
        EXPECT_EQ(std::bit_cast<uint32_t>(back->ReturnRemainingTime()), std::bit_cast<uint32_t>(f));
    }
}

TEST(NrbfRoundTrip, LengthPrefixesAcrossTheirGroupBoundaries) {
    // Lengths are stored seven bits to a byte, so 127 is the last that takes one byte, 128 takes
    // two, 16383 is the last with two and 16384 takes three.
    for (std::size_t n : {0u, 1u, 127u, 128u, 16383u, 16384u, 70000u}) {
        Data d;
        d.SetUsername(std::string(n, 'x'));
        // The remainder keeps the array small while still varying it: 16384 gives 184 elements and
        // 70000 gives 100. A length of 0 covers an empty name together with an empty array.
        d.SignPurchasedWeapon(std::vector<bool>(n % 300, true));
        auto back = LoadMemory(SaveMemory(d));
        ASSERT_TRUE(back.has_value()) << n;
        EXPECT_EQ(*back, d) << n;
    }
}

TEST(NrbfWriter, NameThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Data d;
    // The literal is split so that B is not read as part of the hex escape. The stray 0xFF becomes
    // one replacement character, and the cut-off sequence 0xE2 0x82 also becomes one, not two.
    d.SetUsername(
        std::string("A\xFF"
                    "B\xE2\x82",
                    5));
    auto back = LoadMemory(SaveMemory(d));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ReturnUsername(),
              "A\xEF\xBF\xBD"
              "B\xEF\xBF\xBD");
}

TEST(NrbfWriter, RefusesIdentifiersThatAreNotPositiveAndDistinct) {
    Data d;
    d.SetUsername("a");
    DataStreamLayout ok = ReferenceLayout(d);
    // Shows that the unedited layout is accepted, so each throw below comes from its single edit.
    EXPECT_NO_THROW(SaveMemory(d, ok));
    // The unary plus turns each lambda into a function pointer, giving the list one common type.
    // The edits cover a zero id, a negative one and two pairs of equal ids.
    for (auto edit : {+[](DataStreamLayout& l) { l.rootId = 0; },
                      +[](DataStreamLayout& l) { l.libraryId = -2; },
                      +[](DataStreamLayout& l) { l.usernameId = l.rootId; },
                      +[](DataStreamLayout& l) { l.arrayId = l.usernameId; }}) {
        // A fresh copy for each edit keeps the faults from adding up.
        DataStreamLayout bad = ok;
        edit(bad);
        EXPECT_THROW(SaveMemory(d, bad), std::invalid_argument);
    }
}

}  // namespace
}  // namespace game
