#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/globals.h"
#include "core/shutdown.h"
#include "core/data_home.h"
#include "platform/files/file_bytes.h"
#include "platform/files/folder_lock.h"
#include "platform/ui/test_host.h"

namespace morvane {
namespace {

// Runs the start-up in a child process of the test: its messages go to the
// standard error as "[text|caption|icon]" before the program ends.
void StartUpShowingMessages() {
  ui::TestHost host;
  InitGlobals();
  MainWindow window;
  AtShutdown([&host] {
    for (const auto& m : host.messages())
      std::fprintf(stderr, "[%s|%s|%d]\n", m.text.c_str(), m.caption.c_str(), static_cast<int>(m.icon));
  });
  StartupAndUpdateCheck(window);
  std::fprintf(stderr, "went on\n");
  std::exit(0);
}

TEST(StartupSequenceDeathTest, ADatabaseThatCannotBeOpenedEndsTheProgramAndIsKept) {
  testing::DataHome home;
  ASSERT_TRUE(WriteFileAtomically(DatabasePath(), "not a database"));
  EXPECT_EXIT(StartUpShowingMessages(), ::testing::ExitedWithCode(0), "^\\[打开数据库失败！\\|提示\\|2\\]\n$");
  EXPECT_EQ(ReadFileBytes(DatabasePath()), "not a database");
}

TEST(StartupSequenceDeathTest, ADataFolderThatCannotBeWrittenEndsTheProgramNamingIt) {
  testing::DataHome home;
  ASSERT_TRUE(WriteFileAtomically(home.path() / "file", "x"));
  const std::string folder = (home.path() / "file" / "Morvane").string();
  setenv("MORVANE_HOME", folder.c_str(), 1);
  EXPECT_EXIT(StartUpShowingMessages(), ::testing::ExitedWithCode(EXIT_FAILURE),
              "^\\[数据文件夹“" + folder + "”无法写入（路径中有一段不是文件夹），程序无法启动。\\|提示\\|2\\]\n$");
}

TEST(StartupSequenceDeathTest, ASecondProgramWithTheSameDataFolderEnds) {
  testing::DataHome home;
  const FolderLock first(home.path(), kInstanceLockFileName);
  ASSERT_TRUE(first.held());
  EXPECT_EXIT(StartUpShowingMessages(), ::testing::ExitedWithCode(EXIT_FAILURE),
              "^\\[Morvane已经在使用数据文件夹“" + home.path().string() + "”运行，不能再次启动。\\|提示\\|2\\]\n$");
  // Nothing of the first program's folder was touched.
  EXPECT_FALSE(std::filesystem::exists(DatabasePath()));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "libquorvix.so"));
}

}  // namespace
}  // namespace morvane
