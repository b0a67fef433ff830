// signature.h: Ed25519 detached signatures over whole files. The maker
// signs every program file it publishes with its secret key; the program
// installs a downloaded file only when the signature verifies against the
// maker's public key.
#ifndef MORVANE_PLATFORM_SIGNING_SIGNATURE_H
#define MORVANE_PLATFORM_SIGNING_SIGNATURE_H

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

inline constexpr std::size_t kSignatureBytes = 64;
inline constexpr std::size_t kPublicKeyBytes = 32;
inline constexpr std::size_t kSecretKeyBytes = 64;  // libsodium's form: the seed, then the public key

// The largest file that is signed, or whose signature is checked: both read
// it whole into memory, and no program of this system comes near it.
inline constexpr std::size_t kMaxSignedFileBytes = std::size_t{512} << 20;

using PublicKey = std::array<unsigned char, kPublicKeyBytes>;

// The key from its 64 hexadecimal digits (either letter case); nullopt for
// any other text.
std::optional<PublicKey> PublicKeyFromHex(std::string_view hex);

// The bytes as lower-case hexadecimal digits.
std::string HexOf(std::string_view bytes);
std::string HexOf(const PublicKey& key);

// True when signature is the 64-byte signature of exactly these bytes by
// the secret key that belongs to key.
bool SignatureMatches(std::string_view bytes, std::string_view signature, const PublicKey& key);

// A secret key with its public key; the secret is wiped when it goes.
class SigningKey {
 public:
  // A new random key pair.
  static SigningKey Generate();
  // The key from the 64 bytes of a secret-key file; nullopt when they are
  // not a secret key (another length, or a public half that does not
  // belong to the seed).
  static std::optional<SigningKey> FromSecret(std::string_view secret);

  ~SigningKey();
  SigningKey(const SigningKey& other) = default;
  SigningKey& operator=(const SigningKey& other) = default;

  const PublicKey& publicKey() const { return public_; }
  // The bytes a secret-key file holds; whoever asks keeps them secret.
  std::string secretBytes() const;
  // The 64-byte detached signature of the bytes.
  std::string sign(std::string_view bytes) const;

 private:
  SigningKey() = default;
  std::array<unsigned char, kSecretKeyBytes> secret_{};
  PublicKey public_{};
};

}  // namespace morvane

#endif
