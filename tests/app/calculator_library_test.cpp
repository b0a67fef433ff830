#include "app/calculator_library.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "core/data_home.h"
#include "platform/files/file_bytes.h"
#include "resources/embedded.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

TEST(CalculatorLibrary, APlantedLibraryIsReplacedBeforeItIsLoaded) {
  testing::DataHome home;
  ASSERT_TRUE(WriteFileAtomically(CalculatorLibraryPath(), "not the program's library"));
  QvInit(256);  // the first call installs and binds
  EXPECT_TRUE(ReadFileBytes(CalculatorLibraryPath()) == EmbeddedCalculatorLibrary());

  char digits[11] = {};
  QvGetDistinct("12i3", digits);
  EXPECT_EQ(std::string(digits).size(), 10u);
  unsigned size = 16;
  char value[16] = {};
  ASSERT_TRUE(QvGetResult("12i3", value, &size));
  EXPECT_STREQ(value, "15");
}

// Runs the probe, which binds the calculator in a fresh process with the
// test's data directory; its exit code, and what it wrote to its standard error.
int RunProbe(const fs::path& home, std::string* errors = nullptr) {
  const fs::path errorFile = home / "probe.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char* argv[] = {const_cast<char*>(MORVANE_CALCULATOR_PROBE), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (errors) *errors = ReadFileBytes(errorFile).value_or("");
  fs::remove(errorFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CalculatorLibraryLoading, WhatStandsAtTheNameIsReplacedOrRefused) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& library, const fs::path& outside)> plant;
    int exitCode;  // 1: refused with a message that gives the reason
  };
  const Case cases[] = {
      {"a symbolic link to a copy elsewhere",
       [](const fs::path& library, const fs::path& outside) {
         ASSERT_TRUE(WriteFileAtomically(outside, EmbeddedCalculatorLibrary()));
         fs::create_symlink(outside, library);
       },
       0},
      {"a pipe", [](const fs::path& library, const fs::path&) { mkfifo(library.c_str(), 0644); }, 0},
      {"a folder", [](const fs::path& library, const fs::path&) { fs::create_directory(library); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::DataHome home;
    const fs::path outside = home.path() / "outside" / "libquorvix.so";
    fs::create_directory(outside.parent_path());
    c.plant(CalculatorLibraryPath(), outside);

    std::string errors;
    EXPECT_EQ(RunProbe(home.path(), &errors), c.exitCode) << errors;
    if (c.exitCode == 0) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(CalculatorLibraryPath())));
      EXPECT_TRUE(ReadFileBytes(CalculatorLibraryPath()) == EmbeddedCalculatorLibrary());
    } else {
      EXPECT_NE(errors.find("无法找到指定DLL库文件“libquorvix.so”中的输出命令“QvInit”"), std::string::npos) << errors;
      EXPECT_NE(errors.find("无法写入“" + CalculatorLibraryPath().string() + "”：该名称是一个文件夹"),
                std::string::npos)
          << errors;
      EXPECT_TRUE(fs::is_directory(CalculatorLibraryPath()));
    }
    if (fs::exists(outside)) {
      EXPECT_TRUE(ReadFileBytes(outside) == EmbeddedCalculatorLibrary());
    }
  }
}

TEST(CalculatorLibraryLoading, ASwapDuringTheCheckNeverLoadsAPlantedLibrary) {
  testing::DataHome home;
  const fs::path mark = home.path() / "planted.mark";
  setenv("MORVANE_PLANTED_MARK", mark.c_str(), 1);
  const fs::path good = home.path() / "good.so", planted = home.path() / "planted.so";
  ASSERT_TRUE(WriteFileAtomically(good, EmbeddedCalculatorLibrary()));
  ASSERT_TRUE(WriteFileAtomically(planted, ReadFileBytes(MORVANE_PLANTED_LIBRARY).value_or("")));

  // Puts the program's bytes and the planted ones at the library's name in
  // turn, each in one step, as fast as it can.
  std::atomic<bool> swapping = true;
  std::thread swapper([&] {
    const fs::path next = home.path() / "next.so";
    const fs::path library = CalculatorLibraryPath();
    for (bool plant = true; swapping; plant = !plant) {
      link((plant ? planted : good).c_str(), next.c_str());
      rename(next.c_str(), library.c_str());
    }
  });
  for (int start = 0; start < 20; ++start) {
    std::string errors;
    const int code = RunProbe(home.path(), &errors);
    // Loaded the program's copy, or refused to load at all.
    EXPECT_TRUE(code == 0 || code == 1) << code << errors;
  }
  swapping = false;
  swapper.join();
  unsetenv("MORVANE_PLANTED_MARK");
  EXPECT_FALSE(fs::exists(mark));
}

TEST(CalculatorLibraryDeathTest, AnUnbindableLibraryStopsTheProgramNamingLibraryAndFunction) {
  EXPECT_EXIT(
      {
        // A data directory that cannot be made: nothing can be written or loaded.
        testing::DataHome home;
        std::ofstream(home.path() / "file") << "x";
        setenv("MORVANE_HOME", (home.path() / "file" / "sub").c_str(), 1);
        QvInit(256);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "无法找到指定DLL库文件“libquorvix.so”中的输出命令“QvInit”");
}

TEST(CalculatorLibraryDeathTest, AFileThatCannotBeReplacedIsNeverLoaded) {
  testing::DataHome home;
  // A working library, but not the program's bytes.
  ASSERT_TRUE(WriteFileAtomically(CalculatorLibraryPath(), std::string(EmbeddedCalculatorLibrary()) + "planted"));
  EXPECT_EXIT(
      {
        // No file as large as the library can be written now, so it stays.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = EmbeddedCalculatorLibrary().size() / 2;
        setrlimit(RLIMIT_FSIZE, &limit);
        QvInit(256);
        std::fprintf(stderr, "loaded\n");
        std::exit(0);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "无法找到指定DLL库文件“libquorvix.so”中的输出命令“QvInit”");
}

}  // namespace
}  // namespace morvane
