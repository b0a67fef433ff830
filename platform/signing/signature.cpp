/*
 * Wraps libsodium's Ed25519 detached signatures: checking a signature, making or loading a signing
 * key, and converting public keys to and from hexadecimal. SignatureMatches, Generate and
 * FromSecret call StartSodium first; sign does not need to, since a SigningKey can only come from
 * Generate or FromSecret. SigningKey keeps the 64-byte secret, which is the seed followed by the
 * public key, and FromSecret accepts it only when that public key matches the seed.
 */
#include "signature.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace morvane {

namespace {

// libsodium picks its fastest routines on first use; safe to call from any thread, any number of times.
void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::optional<PublicKey> PublicKeyFromHex(std::string_view hex) {
  PublicKey key{};
  std::size_t written = 0;
  const char* end = nullptr;
  // The length check runs first, so only exactly 64 digits are decoded; the written and end checks
  // reject any text that was not consumed whole.
  if (hex.size() != 2 * kPublicKeyBytes ||
      sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &written, &end) != 0 ||
      written != key.size() || end != hex.data() + hex.size())
    return std::nullopt;
  return key;
}

std::string HexOf(std::string_view bytes) {
  // One extra byte for the terminating zero that sodium_bin2hex writes, dropped by pop_back: 3
  // bytes use a 7-byte buffer and give 6 digits.
  std::string hex(2 * bytes.size() + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), Bytes(bytes), bytes.size());
  hex.pop_back();
  return hex;
}

std::string HexOf(const PublicKey& key) {
  return HexOf(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

bool SignatureMatches(std::string_view bytes, std::string_view signature, const PublicKey& key) {
  StartSodium();
  // A signature of the wrong length is refused before libsodium reads 64 bytes from it.
  return signature.size() == kSignatureBytes &&
         crypto_sign_verify_detached(Bytes(signature), Bytes(bytes), bytes.size(), key.data()) == 0;
}

SigningKey SigningKey::Generate() {
  StartSodium();
  SigningKey key;
  crypto_sign_keypair(key.public_.data(), key.secret_.data());
  return key;
}

std::optional<SigningKey> SigningKey::FromSecret(std::string_view secret) {
  StartSodium();
  if (secret.size() != kSecretKeyBytes) return std::nullopt;
  SigningKey key;
  std::copy(secret.begin(), secret.end(), key.secret_.begin());
  // The public half is derived from the seed again, so a damaged file is
  // found here and not by every user whose update it would sign wrongly.
  PublicKey derived{};
  std::array<unsigned char, kSecretKeyBytes> remade{};
  crypto_sign_seed_keypair(derived.data(), remade.data(), key.secret_.data());
  // The secret remade from the first 32 bytes must equal the stored secret, which checks the
  // stored public half as well.
  const bool whole = sodium_memcmp(remade.data(), key.secret_.data(), remade.size()) == 0;
  // remade holds secret bytes, so it is wiped before either return.
  sodium_memzero(remade.data(), remade.size());
  if (!whole) return std::nullopt;
  key.public_ = derived;
  return key;
}

SigningKey::~SigningKey() { sodium_memzero(secret_.data(), secret_.size()); }

std::string SigningKey::secretBytes() const { return std::string(secret_.begin(), secret_.end()); }

std::string SigningKey::sign(std::string_view bytes) const {
  std::string signature(kSignatureBytes, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(bytes), bytes.size(),
                       secret_.data());
  return signature;
}

}  // namespace morvane
