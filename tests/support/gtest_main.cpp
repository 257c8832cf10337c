// Test entry: one QApplication for the whole test program, so that window
// tests and engine tests share the same process set-up. Defaults that CTest
// would otherwise have to pass: windows offscreen, print jobs into PDF files,
// files for a reviewer in the build's artifacts/ folder, and Qt's own
// texts in Chinese as the programs show them.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "outside/QtChinese.h"
#include "support/TestPaths.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("GL_PRINT_TO_PDF")) qputenv("GL_PRINT_TO_PDF", "1");
  if (qEnvironmentVariableIsEmpty("GL_ARTIFACTS")) qputenv("GL_ARTIFACTS", TestPaths::DefaultArtifacts().toLocal8Bit());
  QDir().mkpath(qEnvironmentVariable("GL_ARTIFACTS"));
  QApplication app(argc, argv);
  QtChinese::Install(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
