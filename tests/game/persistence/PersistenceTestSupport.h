/*
 * Rebuilds in code the records that the fixture files hold, so that a reader can be checked
 * against known values and a writer against known bytes. A test walks FixtureRecords, turns each
 * name plus an extension into a path with FixturePath and loads the file with ReadBytes. Names
 * must match the files, and order counts as well, since tests pick the "full" record by its index
 * 1. Helpers that return a value report a failure and carry on with an empty or default result.
 */
#pragma once
// Shared by the persistence tests: the records behind the committed fixtures (written by the
// reference serializer, see tools/fixtures), a per-test temporary folder, and file helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "game/persistence/Data.h"
#include "game/persistence/DateTime.h"
#include "support/TempDir.h"

namespace game::test {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(QUILL_TEST_DATA) / "persistence" / name;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // EXPECT is used because ASSERT cannot leave a function that returns a value. An unreadable
    // file therefore fails the test and yields an empty string.
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::string s = ReadText(path);
    return {s.begin(), s.end()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // ASSERT leaves just this helper, so the calling test goes on after a failed write.
    ASSERT_TRUE(out.good()) << path;
}

inline DateTime Civil(int y, int mo, int d, int h, int mi, int s, int64_t sub, DateTime::Kind k) {
    auto t = DateTime::FromCivil({y, mo, d, h, mi, s, sub}, k);
    EXPECT_TRUE(t.has_value());
    // An impossible date has already failed the test above; the default value merely avoids
    // reading an empty optional.
    return t.value_or(DateTime());
}

// The values MakeFixtures.cs gave each record it serialized.
struct FixtureRecord {
    std::string name;
    Data data;
};

inline std::vector<FixtureRecord> FixtureRecords() {
    using K = DateTime::Kind;
    std::vector<FixtureRecord> out;
    out.push_back({"fresh", Data()});

    Data full;
    full.SetUsername("Ana Lee");
    full.SetScore(1234);
    full.SetGem(98765);
    full.SetWingValue(true);
    full.SetShieldValue(true);
    full.SetBossChapterLevel(7);
    full.SetHookMasterValue(true);
    full.SetWingIndex(4);
    full.SetShieldIndex(3);
    full.SetSelectedWeaponIndex(5);
    // Fifteen flags in an irregular pattern, so that shifted or swapped elements show up.
    full.SignPurchasedWeapon(std::vector<bool>{true, false, true, true, false, false, false, true,
                                               false, true, false, false, true, false, true});
    full.SetForceFieldValue(true);
    full.SetRemainingTime(-12.75f);
    // The last number counts ticks within the second: 3'456'789 of them are 0.3456789 seconds.
    full.SetDateTime(Civil(2024, 3, 17, 18, 45, 12, 3'456'789, K::Local));
    full.SetEnemyTracingValue(true);
    out.push_back({"full", full});

    Data intl;
    // These characters take two, three and four bytes in UTF-8, so the name is 12 bytes long and a
    // length counted in characters would be wrong.
    intl.SetUsername("Zo\u00EB \u674E\U0001F409");
    intl.SetScore(-1);
    intl.SetGem(INT32_MIN);
    intl.SetShieldValue(true);
    intl.SetWingIndex(1);
    intl.SignPurchasedWeapon(std::vector<bool>{true, false, true});
    intl.SetRemainingTime(0.1f);
    intl.SetDateTime(Civil(1999, 12, 31, 23, 59, 59, 0, K::Utc));
    out.push_back({"nonascii", intl});

    Data unspec;
    // 150 bytes no longer fit a one-byte length prefix, which ends at 127; the prefix becomes 0x96
    // 0x01.
    unspec.SetUsername(std::string(150, 'q'));
    unspec.SetScore(INT32_MAX);
    unspec.SetWingValue(true);
    unspec.SetSelectedWeaponIndex(1);
    unspec.SignPurchasedWeapon(std::vector<bool>{false, true, false});
    unspec.SetRemainingTime(599.5f);
    unspec.SetDateTime(DateTime(DateTime::kMaxTicks, K::Unspecified));
    out.push_back({"unspecified", unspec});

    Data nulls;
    // No array at all, which must stay distinct from the empty array of the "emptyname" record
    // below.
    nulls.SignPurchasedWeapon(std::nullopt);
    nulls.SetGem(5);
    out.push_back({"nullarray", nulls});

    Data empty;
    empty.SetUsername(std::string());
    empty.SignPurchasedWeapon(std::vector<bool>{});
    out.push_back({"emptyname", empty});

    // 2023-10-29 00:30 UTC is 02:30 summer time in Berlin, in the hour repeated that night.
    Data amb;
    // The kind is what marks this reading as falling in the repeated hour; the civil fields alone
    // cannot.
    amb.SetDateTime(Civil(2023, 10, 29, 2, 30, 0, 0, K::LocalAmbiguousDst));
    out.push_back({"ambiguous", amb});
    return out;
}

// The fixtures that also exist as save files of both stores.
inline bool HasSaveFiles(const std::string& name) {
    return name != "emptyname" && name != "ambiguous";
}

using testing_support::TempDir;

using Bytes = std::vector<uint8_t>;

// The bytes of a text, for byte-level expectations.
inline Bytes B(std::string_view s) {
    // A plain literal passed here ends at its first zero byte, so patterns containing zeros have
    // to arrive as a std::string or a view with its length.
    return Bytes(s.begin(), s.end());
}

}  // namespace game::test
