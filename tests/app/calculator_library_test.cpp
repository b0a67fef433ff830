#include "app/calculator_library.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "core/data_home.h"
#include "platform/files/file_bytes.h"
#include "resources/embedded.h"

namespace morvane {
namespace {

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

TEST(CalculatorLibrary, WritesTheLibraryWhenMissingAndKeepsAnEqualOne) {
  testing::DataHome home;
  EXPECT_TRUE(InstallCalculatorLibrary());
  EXPECT_TRUE(ReadFileBytes(CalculatorLibraryPath()) == EmbeddedCalculatorLibrary());
  EXPECT_TRUE(InstallCalculatorLibrary());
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
