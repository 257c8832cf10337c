// The program's start in the order the shell needs it: nothing of the suite
// is created before the single-instance and date checks pass.
#include "shell/ui/ZwMainStart.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>

#include "outside/DataPaths.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/PrintUi.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainVouchers.h"
#include "shell/ui/frmMain.h"

namespace ZwMain {

QString InstanceLockPath(const QString& program) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir + QLatin1Char('/') + program + QStringLiteral(".lock");
}

bool AcquireSingleInstance(QLockFile& lock) {
  lock.setStaleLockTime(0);  // only a live process keeps the lock
  if (lock.tryLock(0)) return true;
  MsgBox(QMessageBox::Critical, QStringLiteral("您的计算机上已经运行了") + gTitle + QStringLiteral("系统"),
         kCaptionSystem);
  return false;
}

bool CheckDateSeparator(const QString& format) {
  if (DateFormatHasDash(format)) return true;
  MsgBox(QMessageBox::Information,
         QStringLiteral("请将系统的日期分割符设置为'-',再重新进入") + gTitle + QStringLiteral("系统。"),
         kCaptionInfo);
  return false;
}

namespace {
void ShowHelp(QWidget* parent) {
  if (!gHelpFile.isEmpty() && QFileInfo::exists(gHelpFile)) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(gHelpFile));
    return;
  }
  MsgBox(QMessageBox::Information, QStringLiteral("找不到帮助文件：") + QDir::toNativeSeparators(gHelpFile),
         kCaptionInfo, parent);
}
}  // namespace

bool StartMainWindow(frmMain& window, const QString& commandLine) {
  QApplication::processEvents();
  gLoginFailed = false;
  gLockedColor = {205, 208, 215};
  gGridBackColor = {247, 237, 236};
  window.Load(commandLine);
  if (gLoginFailed) {
    if (gLoginSession) {
      try {
        gLoginSession->Logoff();
      } catch (...) {
      }
    }
    return false;
  }
  gHelpFile = QDir(DataPaths::ProgramDir()).filePath(QStringLiteral("help/index.html"));
  auto* f1 = new QShortcut(QKeySequence::HelpContents, &window);
  f1->setContext(Qt::ApplicationShortcut);
  QObject::connect(f1, &QShortcut::activated, &window, [&window] { ShowHelp(&window); });
  InstallPadShortcuts(&window);
  RegisterVoucherWindows(&window);
  window.show();
  window.ShowDesktop();
  window.InitStatusBar();
  return true;
}

int Main(const QString& program, const QStringList& arguments) {
  QLockFile lock(InstanceLockPath(program));
  if (!AcquireSingleInstance(lock)) return 1;
  if (!CheckDateSeparator(ProgramDateFormat())) return 1;

  int code = 1;
  {
    frmMain window;
    // Print dialogs, previews and print messages of every report open over
    // the main window.
    PrintUi printUi(&window);
    TablePrintControl::SetDefaultUi(&printUi);
    if (StartMainWindow(window, arguments.join(QLatin1Char(' ')))) {
      window.setAttribute(Qt::WA_QuitOnClose);
      code = QApplication::exec();
    }
    TablePrintControl::SetDefaultUi(nullptr);
  }
  gLedgerEnv.reset();
  gLoginSession.reset();
  return code;
}

}  // namespace ZwMain
