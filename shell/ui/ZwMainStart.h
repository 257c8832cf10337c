// Module ZwMain, the program's start: single instance, date format check,
// main window load and show. main() only sets the build's constants and
// calls Main.
#pragma once

#include <QString>
#include <QStringList>

class QLockFile;
class frmMain;

namespace ZwMain {

// The lock file that keeps one instance of `program` per user, machine and
// data folder; the one-argument form names the current data folder.
QString InstanceLockPath(const QString& program, const QString& dataDir);
QString InstanceLockPath(const QString& program);
// Without a system database (the data folder's, or with GL_SERVER the
// server's) there is no account set: says so, with the gladmin commands that
// make one, and answers false; a server that cannot be asked is said with its
// error. Creates nothing.
bool CheckAccountSetsExist();
// Takes the lock; when another instance holds it, shows
// "您的计算机上已经运行了" + title + "系统" (caption "系统提示") and answers false.
bool AcquireSingleInstance(QLockFile& lock);
// Refuses a program date format without "-" with its message.
bool CheckDateSeparator(const QString& format);

// Loads the main window (login and binding); on failure logs off quietly and
// answers false. Otherwise sets the help file, shows the window and fills
// its status bar.
bool StartMainWindow(frmMain& window, const QString& commandLine);

// The whole start and the message loop; answers the exit code.
int Main(const QString& program, const QStringList& arguments);

}  // namespace ZwMain
