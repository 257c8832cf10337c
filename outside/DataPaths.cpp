// Data folder layout; see DataPaths.h.
#include "outside/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "outside/DbConnection.h"

namespace DataPaths {
namespace {
QString ensured(const QString& dir) {
  QDir().mkpath(dir);
  return dir;
}
QString safeName(QString s) {
  s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
  return s.isEmpty() ? QStringLiteral("_") : s;
}
}  // namespace

QString DataDirPath() {
  QString dir = qEnvironmentVariable("GL_DATA_DIR");
  if (dir.isEmpty()) {
    dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ledger/gl");
  }
  return QDir::cleanPath(QDir(dir).absolutePath());
}

QString DataDir() { return ensured(DataDirPath()); }

bool HasSystemDb() { return QFileInfo::exists(DataDirPath() + QStringLiteral("/system.sqlite")); }

QString SystemDbPath() { return DataDir() + QStringLiteral("/system.sqlite"); }

QString AccountDbPath(const QString& accId, int year) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
  if (!digits.match(accId).hasMatch() || year < 1900 || year > 9999) {
    throw DbError(-1, QStringLiteral("账套号或年度无效：%1 %2").arg(accId).arg(year));
  }
  return DataDir() + QStringLiteral("/RODUZA_%1_%2.sqlite").arg(accId).arg(year);
}

QString WorkDbPath(const QString& machine, const QString& user) {
  return ensured(DataDir() + QStringLiteral("/work")) + QStringLiteral("/%1_%2.sqlite").arg(safeName(machine), safeName(user));
}

QString PrintFormatDir() { return ensured(DataDir() + QStringLiteral("/VEZORAVA")); }

QString ProgramDir() { return QCoreApplication::applicationDirPath(); }

QString SqliteConnText(const QString& path) { return QStringLiteral("QSQLITE:") + path; }

}  // namespace DataPaths
