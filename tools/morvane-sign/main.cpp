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
// The secret key is never printed. A new key is kept only once its public
// key is printed, and only regular files are read (a pipe or a device is
// refused before anything is read from it).
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
  int error = errno;
  written = close(fd) == 0 && written;
  if (!written) {
    unlink(keyFile);
    return Fail("cannot write " + std::string(keyFile) + ": " + Reason(error));
  }
  // Without its public key in the build, the key signs nothing any program takes.
  if (!morvane::WriteAllBytes(STDOUT_FILENO, morvane::HexOf(key.publicKey()) + "\n")) {
    error = errno;
    unlink(keyFile);
    return Fail("cannot print the public key (" + Reason(error) + "); " + std::string(keyFile) + " was not kept");
  }
  return 0;
}

// Why a file could not be read, for the maker.
std::string ReadFailure(const std::string& path, morvane::FileReadFailure failure) {
  switch (failure) {
    case morvane::FileReadFailure::NotRegular:
      return path + " is not a regular file";
    case morvane::FileReadFailure::TooLarge:
      return path + " is larger than " + std::to_string(morvane::kMaxSignedFileBytes >> 20) +
             " MiB, more than an update may be";
    case morvane::FileReadFailure::OutOfMemory:
      return path + " does not fit in memory";
    default:
      return "cannot read " + path + ": " + Reason(errno);
  }
}

int Sign(const char* keyFile, const std::string& program) {
  // Only regular files: a pipe or a device is refused before it is waited on or read.
  struct stat info {};
  morvane::FileReadFailure failure{};
  const morvane::FileHandle keyHandle = morvane::OpenRegularFile(keyFile, info, failure);
  if (!keyHandle) return Fail(ReadFailure(keyFile, failure));
  if (info.st_mode & (S_IRWXG | S_IRWXO))
    return Fail(std::string(keyFile) + " is open to other users; make it readable by its owner only (chmod 600)");
  // Moved, not copied: no second copy of the secret is left unwiped.
  std::optional<std::string> read = morvane::ReadHandleBytes(keyHandle, morvane::kSecretKeyBytes);
  const SecretText secret{std::move(read).value_or(std::string())};
  const std::optional<SigningKey> key = SigningKey::FromSecret(secret.bytes);
  if (!key) return Fail(std::string(keyFile) + " is not a secret key made by morvane-sign --new-key");

  // The program checks a signature only on a file it may download.
  const std::optional<std::string> bytes = morvane::ReadRegularFile(program, morvane::kMaxSignedFileBytes, failure);
  if (!bytes) return Fail(ReadFailure(program, failure));
  const std::string signatureFile = program + ".sig";
  if (!morvane::WriteFileAtomically(signatureFile, key->sign(*bytes)))
    return Fail("cannot write " + signatureFile + ": " + Reason(errno));
  std::cout << signatureFile << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed output is a failed write to report, not an end without a word.
  signal(SIGPIPE, SIG_IGN);
  if (argc == 3 && std::string(argv[1]) == "--new-key") return NewKey(argv[2]);
  if (argc == 3 && argv[1][0] != '-') return Sign(argv[1], argv[2]);
  std::cerr << "usage: morvane-sign --new-key KEYFILE\n"
               "       morvane-sign KEYFILE PROGRAM   (writes PROGRAM.sig)\n";
  return 2;
}
