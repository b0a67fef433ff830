/*
 * Checks the tab wiring that ConnectMainWindowShell sets up. A tab click moves its panel to (9,
 * 73) and highlights that tab, while the other panel moves to x 990 and loses its highlight; the
 * minimise button minimises the window.
 */
#include "app/main_window_shell.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(MainWindowShell, TabsSwapThePagesAndTheirLook) {
  MainWindow window;
  ConnectMainWindowShell(window);

  window.searchTab.click();
  EXPECT_EQ(window.searchPanel.geometry().x, 9);
  EXPECT_EQ(window.searchPanel.geometry().y, 73);
  EXPECT_EQ(window.planPanel.geometry().x, 990);
  EXPECT_TRUE(window.searchTab.highlighted());
  EXPECT_FALSE(window.planTab.highlighted());

  window.planTab.click();
  EXPECT_EQ(window.planPanel.geometry().x, 9);
  EXPECT_EQ(window.planPanel.geometry().y, 73);
  EXPECT_EQ(window.searchPanel.geometry().x, 990);
  EXPECT_TRUE(window.planTab.highlighted());
  EXPECT_FALSE(window.searchTab.highlighted());

  window.minimiseButton.click();
  EXPECT_TRUE(window.minimised());
}

}  // namespace
}  // namespace morvane
