/*
 * These tests run the built morvane-sign program as a child process and check three things: a new
 * key's printed public key verifies the signatures it makes, inputs that would overwrite, expose
 * or hang on the key are refused, and a new key is removed when its public key cannot be printed.
 * The fixture's Sign spawns the program with its output and errors sent to files in a scratch
 * folder. It then polls for the program's end under a ten-second bound and returns the exit code
 * with both texts.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "platform/files/file_bytes.h"
#include "platform/files/scratch_folder.h"
#include "platform/signing/signature.h"

// posix_spawn is handed the test's own environment for the child.
extern char** environ;

namespace morvane {
namespace {

namespace fs = std::filesystem;

struct SignRun {
  // The code stays -1 when the spawn fails or the child ends by a signal.
  int code = -1;
  std::string out, err;
};

class MorvaneSignTest : public ::testing::Test {
 protected:
  // morvane-sign with the arguments, its output and errors kept; its output
  // goes to outFd instead when one is given. A run that has not ended
  // within ten seconds is ended and gets the code -2.
  SignRun Sign(std::vector<std::string> arguments, int outFd = -1) const {
    // O_TRUNC empties both files on each run, so an earlier run's text never carries over.
    const std::string out = (folder_ / "out.txt").string(), err = (folder_ / "err.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Putting outFd on descriptor 1 lets a test aim the output at a full device or an unread pipe.
    if (outFd >= 0)
      posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
      posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv[0] is the program's path, which the build gives as MORVANE_SIGN.
    arguments.insert(arguments.begin(), MORVANE_SIGN);
    std::vector<char*> argv;
    // The strings in arguments outlive the spawn, so their buffers stay valid in argv.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    SignRun run;
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, MORVANE_SIGN, &actions, nullptr, argv.data(), environ) == 0) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      pid_t ended = 0;
      // A WNOHANG poll every 10 ms, instead of a blocking wait, keeps a child stuck on a FIFO from
      // hanging the test.
      while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (ended == 0) {
        // The blocking waitpid after SIGKILL reaps the killed child.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        run.code = -2;
      } else if (ended == pid && WIFEXITED(status)) {
        run.code = WEXITSTATUS(status);
      }
    }
    posix_spawn_file_actions_destroy(&actions);
    // With outFd given, out.txt is never opened, so out stays empty.
    run.out = outFd >= 0 ? "" : ReadFileBytes(out).value_or("");
    run.err = ReadFileBytes(err).value_or("");
    return run;
  }

  const testing::ScratchFolder folder_{"morvane_sign"};
};

TEST_F(MorvaneSignTest, MakesAKeyAndSignsWhatTheUpdateVerifies) {
  const fs::path keyFile = folder_ / "maker.key", program = folder_ / "Morvane";
  const SignRun made = Sign({"--new-key", keyFile.string()});
  ASSERT_EQ(made.code, 0) << made.err;
  // Only the public key is printed, ready for the build setting.
  ASSERT_EQ(made.out.size(), 65u);
  const std::optional<PublicKey> key = PublicKeyFromHex(made.out.substr(0, 64));
  ASSERT_TRUE(key) << made.out;
  const std::string secret = ReadFileBytes(keyFile).value();
  EXPECT_EQ(secret.size(), kSecretKeyBytes);
  EXPECT_EQ(fs::status(keyFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // The first 32 secret bytes in hex must not appear anywhere in the output.
  EXPECT_EQ(made.out.find(HexOf(secret.substr(0, 32))), std::string::npos);

  // The explicit length 21 keeps the text after the embedded NUL byte.
  ASSERT_TRUE(WriteFileAtomically(program, std::string("\x7f" "ELF\0 the new program", 21)));
  const SignRun signed_ = Sign({keyFile.string(), program.string()});
  ASSERT_EQ(signed_.code, 0) << signed_.err;
  const std::string signature = ReadFileBytes(program.string() + ".sig").value();
  EXPECT_EQ(signature.size(), kSignatureBytes);
  EXPECT_TRUE(SignatureMatches(ReadFileBytes(program).value(), signature, *key));
  EXPECT_EQ(signed_.out.find(HexOf(secret.substr(0, 32))), std::string::npos);
}

TEST_F(MorvaneSignTest, RefusesWhatWouldLoseOrExposeTheKey) {
  const fs::path keyFile = folder_ / "maker.key", program = folder_ / "Morvane";
  ASSERT_EQ(Sign({"--new-key", keyFile.string()}).code, 0);
  const std::string secret = ReadFileBytes(keyFile).value();
  ASSERT_TRUE(WriteFileAtomically(program, "program"));
  // A shortened copy of the real key is given owner-only mode, so its length fails and not its
  // permissions.
  ASSERT_TRUE(WriteFileAtomically(folder_ / "short.key", secret.substr(0, 63)));
  ASSERT_EQ(chmod((folder_ / "short.key").c_str(), 0600), 0);
  // Nothing ever writes to it: reading it would wait forever.
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void()> before;
    const char* error;
  } cases[] = {
      {"a new key over an existing file", {"--new-key", keyFile.string()}, nullptr, "already exists"},
      {"a key file others may read", {keyFile.string(), program.string()},
       [&] { chmod(keyFile.c_str(), 0644); }, "chmod 600"},
      {"a file that is no key", {(folder_ / "short.key").string(), program.string()}, nullptr, "not a secret key"},
      {"a missing program", {keyFile.string(), (folder_ / "missing").string()}, nullptr, "cannot read"},
      {"a FIFO as the key file", {fifo.string(), program.string()}, nullptr, "is not a regular file"},
      {"a FIFO as the program", {keyFile.string(), fifo.string()}, nullptr, "is not a regular file"},
      {"a device as the program", {keyFile.string(), "/dev/zero"}, nullptr, "is not a regular file"},
      {"no arguments", {}, nullptr, "usage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode is restored before each case, because one case loosens it.
    chmod(keyFile.c_str(), 0600);
    if (c.before) c.before();
    const SignRun run = Sign(c.arguments);
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // After every refusal the key file is unchanged and no signature exists.
    EXPECT_EQ(ReadFileBytes(keyFile), secret);
    EXPECT_FALSE(fs::exists(program.string() + ".sig"));
  }
}

// A key whose public half the maker never saw could sign nothing the
// program would take: it is not kept.
TEST_F(MorvaneSignTest, ANewKeyWhosePublicKeyCannotBePrintedIsNotKept) {
  const fs::path keyFile = folder_ / "maker.key";
  int closedPipe[2];
  ASSERT_EQ(pipe(closedPipe), 0);
  // With the read end closed, writes to the pipe fail with EPIPE, since the tool ignores SIGPIPE.
  close(closedPipe[0]);
  // Every write to /dev/full fails for lack of space.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const struct {
    const char* name;
    int out;
  } outputs[] = {{"a full device", full}, {"a pipe nobody reads", closedPipe[1]}};
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.name);
    // The key is removed first, because the tool refuses to create over an existing file.
    fs::remove(keyFile);
    const SignRun run = Sign({"--new-key", keyFile.string()}, o.out);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("cannot print the public key"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(keyFile));
  }
  close(full);
  close(closedPipe[1]);
}

}  // namespace
}  // namespace morvane
