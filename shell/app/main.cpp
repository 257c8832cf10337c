// Entry of the four ledger programs; the build gives run mode, subsystem id
// and title.
#include <QApplication>

#include "outside/QtChinese.h"
#include "outside/ui/WindowBusy.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainStart.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtChinese::Install(app);
  // A statement behind another station's lock shows the wait and lets the
  // windows repaint while it waits.
  const LockWaitShown lockWaits;
  QApplication::setOrganizationName(QStringLiteral("ledger"));
  QApplication::setApplicationName(QStringLiteral("gl"));
  ZwMain::SetBuild(QStringLiteral(GL_RUN_MODE), QStringLiteral(GL_SUBSYS_ID), QString::fromUtf8(GL_TITLE));
  return ZwMain::Main(QStringLiteral(GL_PROGRAM), QApplication::arguments());
}
