// Data folder layout; see DataPaths.h.
#include "outside/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QRegularExpression>
#include <QStandardPaths>

#include "outside/DbAdmin.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/PrivateFiles.h"

namespace DataPaths {
namespace {
QString ensured(const QString& dir) {
  PrivateFiles::EnsureFolder(dir);
  return dir;
}
// Each character outside the set becomes one underscore, so PC-01 gives PC_01 and a slash or dot
// cannot reach the file name. An empty name becomes a single underscore.
QString safeName(QString s) {
  s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
  return s.isEmpty() ? QStringLiteral("_") : s;
}
}  // namespace

QString DataDirName() {
  QString dir = qEnvironmentVariable("GL_DATA_DIR");
  if (dir.isEmpty()) {
    dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ledger/gl");
  }
  // A relative GL_DATA_DIR is resolved against the current directory, and extra dots or slashes
  // are cleaned away, so that one folder gives one text: DataDir uses it as its key.
  return QDir::cleanPath(QDir(dir).absolutePath());
}

QString DataDir() {
  const QString dir = DataDirName();
  // Files left readable by others (by an older version, a copy or a restore)
  // are narrowed once per run, the first time the folder is asked for.
  static QMutex mutex;
  static QSet<QString> narrowed;
  // The lock is held through the narrowing, so a second thread asking meanwhile waits until the
  // first is done.
  QMutexLocker lock(&mutex);
  if (!narrowed.contains(dir)) {
    narrowed.insert(dir);
    PrivateFiles::EnsureFolder(dir);
    PrivateFiles::NarrowDataFiles(dir);
    return dir;
  }
  return ensured(dir);
}


QString SystemDbPath() { return DataDir() + QStringLiteral("/system.sqlite"); }

// Accepts one to ten digits and years 1900 to 9999: "001" and 2024 give RODUZA_001_2024.sqlite,
// leading zeros kept. The ranges must agree with the patterns in AccountDbsPresent, whose hits
// come back through this check and would throw.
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

QString Server() { return qEnvironmentVariable("GL_SERVER").trimmed(); }

namespace {
QString ServerDb(const QString& name) {
  // The default holds only while GL_DB_PREFIX is unset; set but empty, it gives names without a
  // prefix.
  QString prefix = qEnvironmentVariable("GL_DB_PREFIX", QStringLiteral("gl_"));
  return DbConnection::WithDatabase(Server(), DbConnection::CheckIdentifier(prefix + name));
}
}  // namespace

QString SystemDbConnText() {
  return Server().isEmpty() ? SqliteConnText(SystemDbPath()) : ServerDb(QStringLiteral("system"));
}

bool HasSystemDb() {
  if (!Server().isEmpty()) return DbConnection::DatabaseExists(SystemDbConnText());
  // The path is put together from DataDirName because SystemDbPath goes through DataDir, which
  // creates the folder.
  return QFileInfo::exists(DataDirName() + QStringLiteral("/system.sqlite"));
}

QString AccountDbConnText(const QString& accId, int year) {
  // Runs in server mode too, for its check, and so ensures the local data folder there as well.
  const QString path = AccountDbPath(accId, year);  // checks both
  return Server().isEmpty() ? SqliteConnText(path) : ServerDb(QStringLiteral("acc_%1_%2").arg(accId).arg(year));
}

QList<AccountDbFound> AccountDbsPresent() {
  QList<AccountDbFound> found;
  QSet<QString> seen;
  const auto add = [&](const QString& accId, const QString& year) {
    // One database can leave several files, such as its .sqlite, .sqlite.building and
    // .sqlite.lock; the first hit is reported and the rest are skipped. The connection text names
    // the finished database even when only a leftover was found.
    if (seen.contains(accId + QLatin1Char('_') + year)) return;
    seen.insert(accId + QLatin1Char('_') + year);
    found.append({accId, year.toInt(), AccountDbConnText(accId, year.toInt())});
  };
  if (Server().isEmpty()) {
    // RODUZA_001_2024.sqlite.building-wal counts as a find, while RODUZA_001_2024.sqlite-wal alone
    // does not.
    static const QRegularExpression file(QStringLiteral("^RODUZA_([0-9]{1,10})_(19[0-9]{2}|[2-9][0-9]{3})\\.sqlite(\\.building(-wal|-shm|-journal)?|\\.lock|\\.build\\.lock)?$"));
    const QStringList names = QDir(DataDirName()).entryList({QStringLiteral("RODUZA_*")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
      const QRegularExpressionMatch m = file.match(name);
      if (m.hasMatch()) add(m.captured(1), m.captured(2));
    }
    return found;
  }
  // Server names are lower case (WithDatabase); the prefix is matched whole,
  // so that "gl_" never takes "gl_test_acc_…" of another installation.
  const QString prefix = DbConnection::CheckIdentifier(qEnvironmentVariable("GL_DB_PREFIX", QStringLiteral("gl_"))).toLower();
  const QRegularExpression ours(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                QStringLiteral("acc_([0-9]{1,10})_(19[0-9]{2}|[2-9][0-9]{3})$"));
  for (const QString& name : DbAdmin::ServerDatabases(Server())) {
    const QRegularExpressionMatch m = ours.match(name);
    if (m.hasMatch()) add(m.captured(1), m.captured(2));
  }
  return found;
}

QString BuildingPath(const QString& connText) {
  if (!connText.startsWith(QLatin1String("QSQLITE:"))) return {};
  // Eight is the length of "QSQLITE:". The suffix has to stay the one AccountDbsPresent looks for.
  return connText.mid(8) + QStringLiteral(".building");
}

QString AccountDbShownName(const QString& connText) {
  return connText.startsWith(QLatin1String("QSQLITE:")) ? connText.mid(8) : connText;
}

void DropQuietly(const QString& connText) {
  try {
    // A server refuses to drop a database that still has sessions, so the connection that was
    // filling it has to be closed first; the refusal would only be logged here.
    DbConnection::DropDatabase(connText);
  } catch (const DbError& e) {
    qCWarning(glOutside).noquote() << "could not remove the half-made database" << AccountDbShownName(connText)
                                   << ":" << e.Text();
  }
}

}  // namespace DataPaths
