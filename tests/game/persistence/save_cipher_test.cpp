/*
 * Checks how a record becomes save text and back, and how damaged or foreign text is refused.
 * Base64, SHA-256 and AES-ECB are pinned on their own first, so a failure there explains failures
 * further down. The later tests run whole records through EncodeSave and DecodeSave and compare
 * them with the fixture files of both stores. They then feed in wrong pass phrases, noise, plain
 * text and cut files, for which decoding has to give no record.
 */
#include "game/persistence/SaveCipher.h"

#include <gtest/gtest.h>

#include <random>

#include "PersistenceTestSupport.h"
#include "game/persistence/Nrbf.h"
#include "game/persistence/SaveLoad.h"

namespace game {
namespace {

using test::B;
using test::Bytes;
using test::FixturePath;
using test::FixtureRecords;
using test::HasSaveFiles;
using test::ReadText;

std::string Hex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s.push_back(digits[b >> 4]);
        s.push_back(digits[b & 15]);
    }
    return s;
}

TEST(Base64, StandardTestVectorsBothWays) {
    // The last row reaches the final two letters of the alphabet: FB FF BF splits into the six-bit
    // values 62, 63, 62, 63, which print as +/+/.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (auto [plain, text] : vectors) {
        EXPECT_EQ(Base64Encode(B(plain)), text);
        EXPECT_EQ(Base64Decode(text), B(plain)) << text;
    }
}

TEST(Base64, LongInputHasNoLineBreaks) {
    std::string text = Base64Encode(Bytes(3000, 0xAB));
    EXPECT_EQ(text.size(), 4000u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST(Base64, BlanksAnywhereAreIgnoredAsTheReferenceDecoderDoes) {
    for (const char* text : {" Zm9v YmFy ", "Zm9v\r\nYmFy\n", "\tZ m 9 v Y m F y"})
        EXPECT_EQ(Base64Decode(text), B("foobar")) << text;
}

TEST(Base64, MalformedTextIsRefused) {
    for (const char* text : {"Zg=", "Zm9vY", "Z===", "====", "Zg==Zg==", "Zm=v", "Zm9-", "Zm9_",
                             "Zm9v!A==", "Zm9v\xC3\xA9", "\xEF\xBB\xBFZm9v"})
        EXPECT_FALSE(Base64Decode(text)) << text;
    // The explicit length keeps the NUL inside the view; built from the bare pointer it would end
    // after three characters.
    EXPECT_FALSE(Base64Decode(std::string_view("Zm9\0", 4)));
}

TEST(Sha256, KnownDigest) {
    EXPECT_EQ(Hex(Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(AesEcb, PaddingAddsOneToSixteenBytes) {
    auto key = Sha256("key");
    // The sizes sit on both sides of block boundaries: 15 bytes pad to 16, while 16 bytes gain a
    // whole extra block and become 32.
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 400u}) {
        Bytes plain(n, 0x5A);
        Bytes cipher = AesEcbEncrypt(plain, key);
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(AesEcbDecrypt(cipher, key), plain) << n;
    }
}

TEST(AesEcb, CiphertextOfNoWholeBlockIsRefused) {
    auto key = Sha256("key");
    Bytes cipher = AesEcbEncrypt(Bytes(20, 1), key);
    for (std::size_t n : {0u, 1u, 15u, 17u, 31u})
        EXPECT_FALSE(AesEcbDecrypt(std::span(cipher).first(n), key)) << n;
}

// A stream of 395 + n bytes for a name of n < 128 ASCII characters.
TEST(SaveEncoding, RecordStreamsPadToTheNextBlock) {
    // The range crosses two block boundaries. With n = 5 the stream is 400 bytes, exactly 25
    // blocks, and must still grow to 416; with n = 21 it is 416 and grows to 432.
    for (std::size_t n = 0; n <= 21; ++n) {
        Data d;
        d.SetUsername(std::string(n, 'a'));
        std::size_t plain = SaveMemory(d).size();
        auto cipher = Base64Decode(EncodeSave(d, kInternalPassPhrase, kDefaultLibraryName));
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), plain / 16 * 16 + 16) << "stream of " << plain << " bytes";
    }
}

TEST(SaveEncoding, MatchesTheReferenceSaveFilesOfBothStores) {
    for (const auto& f : FixtureRecords()) {
        if (!HasSaveFiles(f.name))
            continue;
        for (auto [suffix, pass] : {std::pair{".internal.rrw", kInternalPassPhrase},
                                    std::pair{".external.rrw", kExternalPassPhrase}}) {
            SCOPED_TRACE(f.name + suffix);
            std::string text = ReadText(FixturePath(f.name + suffix));
            EXPECT_EQ(EncodeSave(f.data, pass, kDefaultLibraryName), text);
            EXPECT_EQ(DecodeSave(text, pass), f.data);
        }
    }
}

TEST(SaveDecoding, AnotherStoresPassPhraseGivesNoRecord) {
    for (const auto& f : FixtureRecords()) {
        if (!HasSaveFiles(f.name))
            continue;
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(
            DecodeSave(ReadText(FixturePath(f.name + ".internal.rrw")), kExternalPassPhrase));
        EXPECT_FALSE(
            DecodeSave(ReadText(FixturePath(f.name + ".external.rrw")), kInternalPassPhrase));
        EXPECT_FALSE(DecodeSave(ReadText(FixturePath(f.name + ".internal.rrw")), "Pwenta8~!"));
    }
}

TEST(SaveDecoding, RandomBase64GivesNoRecord) {
    std::mt19937 rng(20240317);
    // Whole blocks only, so the noise passes the length check and has to be refused by the padding
    // or by the record reader. The fixed seed repeats the same noise on each run.
    for (std::size_t n = 16; n <= 640; n += 16) {
        Bytes noise(n);
        for (auto& b : noise)
            b = static_cast<uint8_t>(rng());
        EXPECT_FALSE(DecodeSave(Base64Encode(noise), kInternalPassPhrase)) << n;
    }
}

TEST(SaveDecoding, TextThatIsNotBase64GivesNoRecord) {
    for (const char* text :
         {"hello, world", "{\"gem\": 5}", "\xEF\xBB\xBF", "=", "\n", "AAECAwQFBgcICQoLDA0ODw==!"})
        EXPECT_FALSE(DecodeSave(text, kInternalPassPhrase)) << text;
    EXPECT_FALSE(DecodeSave("", kInternalPassPhrase));
}

TEST(SaveDecoding, EveryCutOfASaveFileGivesNoRecord) {
    std::string text = ReadText(FixturePath("full.internal.rrw"));
    // Many cuts are well-formed Base64, and some are whole blocks too: 64 characters decode to 48
    // bytes, three full blocks. Those get past the length check, so a later stage has to notice
    // the missing end.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(DecodeSave(std::string_view(text).substr(0, n), kInternalPassPhrase)) << n;
}

}  // namespace
}  // namespace game
