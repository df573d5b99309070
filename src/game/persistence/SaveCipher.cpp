/*
 * Turns a record into the text of a save file and back. On the way out EncodeSave serializes the
 * record with SaveMemory, Encrypt derives a key from the pass phrase and enciphers the bytes, and
 * Base64Encode makes them text; DecodeSave walks the steps in reverse and stops at the first that
 * yields nothing. Input that cannot be decoded gives an empty optional, while a failed digest,
 * encryption or cipher set-up, or an oversized buffer, throws. The functions share no state: a key
 * or cipher context lives for one call.
 */
#include "game/persistence/SaveCipher.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "game/persistence/Nrbf.h"

namespace game {

namespace {

constexpr std::size_t kBlock = 16;

// Lets unique_ptr release the context on every way out of the cipher functions, including the
// throws.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// The derived key, wiped when it goes out of scope however the step ends.
struct Key {
    explicit Key(std::string_view passPhrase) : bytes(Sha256(passPhrase)) {}
    ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    // Copying is deleted so that no second copy of the bytes outlives the wipe in the destructor.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    std::array<uint8_t, 32> bytes;
};

// The OpenSSL calls here take int lengths. Stopping at half of INT_MAX also leaves room for the
// output counts, which are ints too: padding adds up to 16 bytes and Base64 grows its input by a
// third.
int CheckedInt(std::size_t n) {
    if (n > static_cast<std::size_t>(INT_MAX / 2))
        throw std::length_error("save data too large");
    return static_cast<int>(n);
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::string_view bytes) {
    std::array<uint8_t, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
            1 ||
        length != digest.size())
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

std::vector<uint8_t> AesEcbEncrypt(std::span<const uint8_t> plain,
                                   std::span<const uint8_t, 32> key) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int inLength = CheckedInt(plain.size());
    // PKCS#7 always adds 1 to 16 bytes: a whole block when the length is already a multiple.
    std::vector<uint8_t> out(plain.size() + kBlock);
    int written = 0, last = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &written, plain.data(), inLength) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw std::runtime_error("AES encryption failed");
    // The buffer was sized for the worst case, so cut it to what was written. For 20 plain bytes
    // it holds 36, the update writes 16, the final step 16, and 32 remain.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::optional<std::vector<uint8_t>> AesEcbDecrypt(std::span<const uint8_t> cipher,
                                                  std::span<const uint8_t, 32> key) {
    // Padding makes even an empty plaintext one full block, so an empty cipher text cannot be
    // genuine.
    if (cipher.empty() || cipher.size() % kBlock != 0)
        return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int inLength = CheckedInt(cipher.size());
    std::vector<uint8_t> out(cipher.size() + kBlock);
    int written = 0, last = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1)
        throw std::runtime_error("AES set-up failed");
    // A wrong key or a damaged last block fails the padding check in the final step.
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, cipher.data(), inLength) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        ERR_clear_error();  // an expected outcome, not an error to leave queued
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    int inLength = CheckedInt(bytes.size());
    // EVP_EncodeBlock ends its text with a NUL, hence the extra byte: 5 input bytes need (5 + 2) /
    // 3 * 4 = 8 characters plus 1. The returned count excludes the NUL, so the resize drops it.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), inLength);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c))
            compact.push_back(c);
    if (compact.size() % 4 != 0)
        return std::nullopt;
    std::size_t pad = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        char c = compact[i];
        if (c == '=') {
            ++pad;
        } else if (pad != 0 || !IsBase64Char(c)) {
            return std::nullopt;  // a character outside the alphabet, or data after padding
        }
    }
    // Four characters carry at least one byte, which takes two of them, so at most two can be
    // padding.
    if (pad > 2)
        return std::nullopt;
    std::vector<uint8_t> out(compact.size() / 4 * 3);
    // Empty or all-blank text decodes to zero bytes rather than to a failure; Decrypt still yields
    // nothing for it, because AesEcbDecrypt refuses an empty input.
    if (compact.empty())
        return out;
    // The output is always whole groups of three at this point: "QUI=" gives 3 bytes, and removing
    // its one pad leaves the 2 bytes of "AB".
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                            CheckedInt(compact.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size())
        return std::nullopt;
    // EVP_DecodeBlock counts the bytes that the padding stands for as zeros.
    out.resize(out.size() - pad);
    return out;
}

std::string Encrypt(std::span<const uint8_t> plain, std::string_view passPhrase) {
    Key key(passPhrase);
    return Base64Encode(AesEcbEncrypt(plain, key.bytes));
}

std::optional<std::vector<uint8_t>> Decrypt(std::string_view text, std::string_view passPhrase) {
    auto cipher = Base64Decode(text);
    if (!cipher)
        return std::nullopt;
    Key key(passPhrase);
    return AesEcbDecrypt(*cipher, key.bytes);
}

std::string EncodeSave(const Data& data, std::string_view passPhrase,
                       const std::string& libraryName) {
    return Encrypt(SaveMemory(data, libraryName), passPhrase);
}

std::optional<Data> DecodeSave(std::string_view text, std::string_view passPhrase) {
    auto plain = Decrypt(text, passPhrase);
    if (!plain)
        return std::nullopt;
    return LoadMemory(*plain);
}

}  // namespace game
