// The program's start in the order the shell needs it: nothing of the suite
// is created before the single-instance and date checks pass.
#include "shell/ui/ZwMainStart.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/LoginSession.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/PrintUi.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainVouchers.h"
#include "shell/ui/frmMain.h"

namespace ZwMain {

QString InstanceLockPath(const QString& program, const QString& dataDir) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  // The folder's own path names the lock, so one user may keep the same
  // program open on two data folders; the lock lives outside the folder.
  const QByteArray folder = QCryptographicHash::hash(QDir::cleanPath(dataDir).toUtf8(), QCryptographicHash::Sha1);
  return dir + QLatin1Char('/') + program + QLatin1Char('-') + QString::fromLatin1(folder.toHex().left(16)) +
         QStringLiteral(".lock");
}

QString InstanceLockPath(const QString& program) { return InstanceLockPath(program, DataPaths::DataDirName()); }

bool CheckAccountSetsExist() {
  const QString server = DataPaths::Server();
  try {
    if (DataPaths::HasSystemDb()) return true;
  } catch (const DbError& e) {
    MsgBox(QMessageBox::Critical,
           QStringLiteral("无法连接数据库服务器“%1”，%2系统无法启动：\n%3").arg(server, gTitle, e.Text()),
           kCaptionSystem);
    return false;
  }
  if (!server.isEmpty()) {
    // The station's own data folder plays no part: the account sets are
    // made on the server, by gladmin with the same GL_SERVER.
    MsgBox(QMessageBox::Information,
           QStringLiteral("数据库服务器“%1”上还没有账套，%2系统无法启动。\n\n"
                          "请先用管理工具 gladmin 在该服务器上建立账套（环境变量 GL_SERVER 与本站相同），例如：\n"
                          "  gladmin demo            建立演示账套001\n"
                          "或依次执行：\n"
                          "  gladmin init\n"
                          "  gladmin adduser <编号> <姓名> --admin\n"
                          "  gladmin newacc <账套号> <名称> --supervisor <编号>")
               .arg(server, gTitle),
           kCaptionSystem);
    return false;
  }
  const QString dir = QDir::toNativeSeparators(DataPaths::DataDirName());
  MsgBox(QMessageBox::Information,
         QStringLiteral("数据目录“%1”中还没有账套，%2系统无法启动。\n\n"
                        "请先用管理工具 gladmin 建立账套，例如：\n"
                        "  gladmin --data \"%1\" demo            建立演示账套001\n"
                        "或依次执行：\n"
                        "  gladmin --data \"%1\" init\n"
                        "  gladmin --data \"%1\" adduser <编号> <姓名> --admin\n"
                        "  gladmin --data \"%1\" newacc <账套号> <名称> --supervisor <编号>\n"
                        "也可用环境变量 GL_DATA_DIR 指定另一个数据目录。")
             .arg(dir, gTitle),
         kCaptionSystem);
  return false;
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
      } catch (const std::exception& e) {
        Log::Failure(glShell, e);  // its registrations are cleared as a dead program's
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
  RegisterVoucherDrill();
  window.show();
  window.ShowDesktop();
  window.InitStatusBar();
  return true;
}

int Main(const QString& program, const QStringList& arguments) {
  // Checked before the log is opened: a start on an empty folder leaves nothing behind.
  if (!CheckAccountSetsExist()) return 1;
  Log::Install(DataPaths::DataDirName());
  DataPaths::DataDir();  // narrows what an older version left readable, into the log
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
      window.EndSession();
    }
    TablePrintControl::SetDefaultUi(nullptr);
  }
  gLedgerEnv.reset();
  gLoginSession.reset();
  return code;
}

}  // namespace ZwMain
