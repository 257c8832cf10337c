// Names for work tables of this station: unique per station by the host
// name, per process by its id, within the process by a counter, and checked
// against the tables already in the work database.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>

#include "outside/LedgerEnv.h"

QString LedgerEnv::MachineName() {
  QString name = QSysInfo::machineHostName();
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_]"));
  name.replace(unsafe, QStringLiteral("_"));
  return name.isEmpty() ? QStringLiteral("PC") : name;
}

QString LedgerEnv::NewTempTable(const QString& base) {
  // Two programs of one operator on one station share the work database.
  const QString prefix = DbConnection::CheckIdentifier(base) + MachineName() + QLatin1Char('_') +
                         QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_');
  QStringList used;
  for (const QString& t : WorkDb().Tables()) used << t.toLower();
  for (;;) {
    const QString name = prefix + QString::number(++tempCounter_);
    if (!used.contains(name.toLower())) return name;
  }
}

void LedgerEnv::DropTempTable(DbConnection& conn, const QString& name) {
  if (name.isEmpty()) return;
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + DbConnection::CheckIdentifier(name));
}

LedgerEnv::TempTableGuard::~TempTableGuard() {
  if (name_.isEmpty()) return;
  try {
    DropTempTable(conn_, name_);
  } catch (const DbError& e) {
    // A destructor may not throw; the table is a temporary one and goes
    // with the connection at the latest.
    qWarning("work table %s not dropped: %s", qPrintable(name_), qPrintable(e.Text()));
  }
}
