// offscreen_main.h: the main of a test program that shows windows through
// the Qt front end: offscreen (also when CTest lists the tests), with a data
// directory of its own in the temporary folder.
#ifndef MORVANE_TESTS_PLATFORM_QT_OFFSCREEN_MAIN_H
#define MORVANE_TESTS_PLATFORM_QT_OFFSCREEN_MAIN_H

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>

#include "platform/qt/qt_host.h"

inline int RunOffscreenQtTests(int argc, char** argv, const char* homeName) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  const auto home = std::filesystem::temp_directory_path() / homeName;
  std::filesystem::create_directories(home);
  qputenv("MORVANE_HOME", QByteArray::fromStdString(home.string()));
  morvane::qt::QtHost host(argc, argv, home);
  return RUN_ALL_TESTS();
}

#endif
