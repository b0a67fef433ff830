/*
 * Checks the signing layer through its public calls: reading a hexadecimal public key, matching a
 * signature against bytes and a public key, and rebuilding a signing key from its secret bytes.
 * Each table test gives every case a name that is streamed into the failure message, so a failing
 * row shows which case broke. Keys come from SigningKey::Generate, so each run signs with fresh
 * keys and the test fixes no expected signature bytes.
 */
#include "platform/signing/signature.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TEST(PublicKeyFromHex, TakesExactly64HexadecimalDigits) {
  const std::string digits = "4c1637b348210e5645021fec87bb0108c53dbd3636d81057f7726dabe9a0c022";
  const struct {
    const char* name;
    std::string text;
    bool valid;
  } cases[] = {
      {"lower case", digits, true},
      {"upper case", "4C1637B348210E5645021FEC87BB0108C53DBD3636D81057F7726DABE9A0C022", true},
      {"empty", "", false},
      {"one digit short", digits.substr(1), false},
      {"one digit more", digits + "0", false},
      {"not hexadecimal", "g" + digits.substr(1), false},
      {"with a blank", digits.substr(0, 32) + " " + digits.substr(33), false},
  };
  for (const auto& c : cases) {
    const std::optional<PublicKey> key = PublicKeyFromHex(c.text);
    EXPECT_EQ(key.has_value(), c.valid) << c.name;
    if (key) {
      // Both letter cases must give back the same lower-case text, so HexOf is expected to print
      // lower case whatever case was read.
      EXPECT_EQ(HexOf(*key), digits) << c.name;
    }
  }
}

TEST(SignatureMatches, OnlyTheMakersSignatureOfTheseVeryBytes) {
  const SigningKey maker = SigningKey::Generate();
  const SigningKey stranger = SigningKey::Generate();
  // The explicit length 30 keeps the embedded zero byte and the 11 bytes after it, since 1 + 17 +
  // 1 + 11 = 30; the literal alone would stop at the zero.
  const std::string program = std::string("\x7f" "ELF program bytes\0with a zero", 30);
  const std::string signature = maker.sign(program);
  ASSERT_EQ(signature.size(), kSignatureBytes);
  std::string flipped = signature;
  // Flipping the lowest bit of byte 10 gives a signature of the right length that differs in a
  // single bit.
  flipped[10] ^= 1;

  const struct {
    const char* name;
    std::string bytes, signature;
    bool matches;
  } cases[] = {
      {"the maker's signature", program, signature, true},
      {"a stranger's signature", program, stranger.sign(program), false},
      {"a signature of another file", program, maker.sign(program + "x"), false},
      {"one byte of the file changed", "\x7f" "ELF program bytes", signature, false},
      {"the file cut short", program.substr(0, 29), signature, false},
      {"one bit of the signature changed", program, flipped, false},
      {"a signature cut short", program, signature.substr(0, 63), false},
      {"no signature", program, "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SignatureMatches(c.bytes, c.signature, maker.publicKey()), c.matches) << c.name;
}

TEST(SigningKey, ComesBackFromItsSecretBytesAndRefusesDamagedOnes) {
  const SigningKey key = SigningKey::Generate();
  const std::string secret = key.secretBytes();
  ASSERT_EQ(secret.size(), kSecretKeyBytes);
  const std::optional<SigningKey> again = SigningKey::FromSecret(secret);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->publicKey(), key.publicKey());
  EXPECT_TRUE(SignatureMatches("file", again->sign("file"), key.publicKey()));

  std::string damaged = secret;
  damaged[40] ^= 1;  // in the public half
  EXPECT_FALSE(SigningKey::FromSecret(damaged));
  // A secret cut short and one with a byte appended must both be refused, so FromSecret takes only
  // the exact length.
  EXPECT_FALSE(SigningKey::FromSecret(secret.substr(0, 32)));
  EXPECT_FALSE(SigningKey::FromSecret(secret + "x"));
}

}  // namespace
}  // namespace morvane
