#pragma once
// The save file's outer layers, all through OpenSSL's libcrypto: the key is the SHA-256 digest of
// the pass phrase's UTF-8 bytes, the cipher AES-256 in ECB mode with PKCS#7 padding, the text
// standard Base64 with padding and without line breaks.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/Data.h"

namespace game {

std::array<uint8_t, 32> Sha256(std::string_view bytes);

// ECB is what the file format fixes; it is kept for compatibility, not chosen for strength.
std::vector<uint8_t> AesEcbEncrypt(std::span<const uint8_t> plain,
                                   std::span<const uint8_t, 32> key);
// Nothing when the length is not a positive multiple of the block or the padding is wrong.
std::optional<std::vector<uint8_t>> AesEcbDecrypt(std::span<const uint8_t> cipher,
                                                  std::span<const uint8_t, 32> key);

std::string Base64Encode(std::span<const uint8_t> bytes);
// Accepts what the reference platform's decoder accepts: the standard alphabet, ASCII blanks
// (space, tab, CR, LF) anywhere, '=' padding to a multiple of four. Nothing otherwise.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

// Plaintext bytes to the file's text, and back.
std::string Encrypt(std::span<const uint8_t> plain, std::string_view passPhrase);
std::optional<std::vector<uint8_t>> Decrypt(std::string_view text, std::string_view passPhrase);

// The whole pipeline between a record and a save file's text.
std::string EncodeSave(const Data& data, std::string_view passPhrase,
                       const std::string& libraryName);
// Nothing for any text that does not carry a record under this pass phrase.
std::optional<Data> DecodeSave(std::string_view text, std::string_view passPhrase);

}  // namespace game
