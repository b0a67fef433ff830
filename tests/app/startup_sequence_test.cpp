#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/globals.h"
#include "core/shutdown.h"
#include "core/data_home.h"
#include "platform/files/file_bytes.h"
#include "platform/ui/test_host.h"

namespace morvane {
namespace {

TEST(StartupSequenceDeathTest, ADatabaseThatCannotBeOpenedEndsTheProgramAndIsKept) {
  testing::DataHome home;
  ASSERT_TRUE(WriteFileAtomically(DatabasePath(), "not a database"));
  EXPECT_EXIT(
      {
        ui::TestHost host;
        InitGlobals();
        MainWindow window;
        // Runs at the end: tells the test which messages were shown.
        AtShutdown([&host] {
          for (const auto& m : host.messages())
            std::fprintf(stderr, "[%s|%s|%d]\n", m.text.c_str(), m.caption.c_str(), static_cast<int>(m.icon));
        });
        StartupAndUpdateCheck(window);
        std::fprintf(stderr, "went on\n");
      },
      ::testing::ExitedWithCode(0), "^\\[打开数据库失败！\\|提示\\|2\\]\n$");
  EXPECT_EQ(ReadFileBytes(DatabasePath()), "not a database");
}

}  // namespace
}  // namespace morvane
