// morvane-sign: the maker's signing program.
//
//   morvane-sign --new-key KEYFILE   makes a key pair, writes the secret key
//                                    to KEYFILE (readable by its owner only,
//                                    never over an existing file) and prints
//                                    the public key for the build setting
//                                    MORVANE_UPDATE_PUBLIC_KEY
//   morvane-sign KEYFILE PROGRAM     writes PROGRAM.sig, the 64-byte
//                                    signature of PROGRAM
//
// The secret key is never printed.
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "platform/files/file_bytes.h"
#include "platform/signing/signature.h"

namespace {

using morvane::SigningKey;

int Fail(const std::string& what) {
  std::cerr << "morvane-sign: " << what << "\n";
  return 1;
}

std::string Reason(int error) { return std::strerror(error); }

// Wipes the text's bytes when it goes: it holds a secret key.
struct SecretText {
  std::string bytes;
  ~SecretText() { sodium_memzero(bytes.data(), bytes.size()); }
};

int NewKey(const char* keyFile) {
  const SigningKey key = SigningKey::Generate();
  // O_EXCL: a key that signed earlier updates is never lost to a slip of the keyboard.
  const int fd = open(keyFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return Fail(std::string(keyFile) + " already exists; a key file is never overwritten");
    return Fail("cannot create " + std::string(keyFile) + ": " + Reason(errno));
  }
  const SecretText secret{key.secretBytes()};
  bool written = fchmod(fd, 0600) == 0 && morvane::WriteAllBytes(fd, secret.bytes) && fsync(fd) == 0;
  const int error = errno;
  written = close(fd) == 0 && written;
  if (!written) {
    unlink(keyFile);
    return Fail("cannot write " + std::string(keyFile) + ": " + Reason(error));
  }
  std::cout << morvane::HexOf(key.publicKey()) << "\n";
  return 0;
}

int Sign(const char* keyFile, const std::string& program) {
  const morvane::FileHandle keyHandle(open(keyFile, O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!keyHandle || fstat(keyHandle.fd(), &info) != 0)
    return Fail("cannot read " + std::string(keyFile) + ": " + Reason(errno));
  if (info.st_mode & (S_IRWXG | S_IRWXO))
    return Fail(std::string(keyFile) + " is open to other users; make it readable by its owner only (chmod 600)");
  // Moved, not copied: no second copy of the secret is left unwiped.
  std::optional<std::string> read = morvane::ReadHandleBytes(keyHandle, morvane::kSecretKeyBytes);
  const SecretText secret{std::move(read).value_or(std::string())};
  const std::optional<SigningKey> key = SigningKey::FromSecret(secret.bytes);
  if (!key) return Fail(std::string(keyFile) + " is not a secret key made by morvane-sign --new-key");

  const std::optional<std::string> bytes = morvane::ReadFileBytes(program);
  if (!bytes) return Fail("cannot read " + program + ": " + Reason(errno));
  const std::string signatureFile = program + ".sig";
  if (!morvane::WriteFileAtomically(signatureFile, key->sign(*bytes)))
    return Fail("cannot write " + signatureFile + ": " + Reason(errno));
  std::cout << signatureFile << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--new-key") return NewKey(argv[2]);
  if (argc == 3 && argv[1][0] != '-') return Sign(argv[1], argv[2]);
  std::cerr << "usage: morvane-sign --new-key KEYFILE\n"
               "       morvane-sign KEYFILE PROGRAM   (writes PROGRAM.sig)\n";
  return 2;
}
