// Process identity from /proc; see ProcessInfo.h.
#include "outside/ProcessInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace ProcessInfo {
namespace {

QByteArray ReadSmallFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(4096);
}

QString BootId() {
  static const QString id =
      QString::fromLatin1(ReadSmallFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed());
  return id;
}

}  // namespace

QString HostName() { return QSysInfo::machineHostName(); }

qint64 CurrentPid() { return QCoreApplication::applicationPid(); }

QString StartMark(qint64 pid) {
  if (pid <= 0) return {};
  const QByteArray stat = ReadSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
  // The command name in parentheses may hold blanks; fields after it are
  // plain. The start time is field 22 of the line, the 20th after the ")".
  const int close = stat.lastIndexOf(')');
  if (close < 0) return {};
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  if (fields.size() < 20) return {};
  // A process killed but not yet reaped (zombie) or being reaped runs no
  // more: what it held must be given up.
  if (fields[0] == "Z" || fields[0] == "X" || fields[0] == "x") return {};
  return BootId() + QLatin1Char(':') + QString::fromLatin1(fields[19]);
}

bool IsAlive(qint64 pid, const QString& startMark) {
  const QString now = StartMark(pid);
  return !now.isEmpty() && now == startMark;
}

}  // namespace ProcessInfo
