// The log's categories and message handler; see Log.h.
#include "outside/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <cstdio>
#include <utility>

#include "outside/DbConnection.h"
#include "outside/PrivateFiles.h"

// The quoted names are what Qt's logging filter rules match, and handler writes them into each
// line.
Q_LOGGING_CATEGORY(glOutside, "gl.outside")
Q_LOGGING_CATEGORY(glPrintctl, "gl.printctl")
Q_LOGGING_CATEGORY(glBookframe, "gl.bookframe")
Q_LOGGING_CATEGORY(glVoucher, "gl.voucher")
Q_LOGGING_CATEGORY(glPosting, "gl.posting")
Q_LOGGING_CATEGORY(glBooks, "gl.books")
Q_LOGGING_CATEGORY(glOpening, "gl.opening")
Q_LOGGING_CATEGORY(glShell, "gl.shell")

namespace Log {
namespace {

// Everything the handler shares between threads; the functions below read and change it under
// mutex.
struct State {
  QMutex mutex;
  QString path;
  int fd = -1;
  qint64 size = 0;
  bool toStderr = false;
  QtMessageHandler previous = nullptr;
  bool installed = false;
  // While the file is being opened (its folder made or narrowed, which is
  // logged too) lines wait here, to go where the others go.
  bool holding = false;
  QList<QByteArray> pending;
};

// Built at first use, so a message logged during static initialisation elsewhere finds it ready.
State& state() {
  static State s;
  return s;
}

// Opens (appending) the file at s.path with mode 0600; called under the lock.
bool openFile(State& s) {
  // O_APPEND puts each write at the file's end, and O_CLOEXEC keeps the descriptor from programs
  // this one starts.
  s.fd = ::open(QFile::encodeName(s.path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (s.fd < 0) return false;
  ::fchmod(s.fd, 0600);  // a file left wider by an older version
  // Counting starts from what earlier runs left in the file; from 0 it would outgrow the limit.
  s.size = ::lseek(s.fd, 0, SEEK_END);
  return true;
}

// Shifts the files from the oldest down, because QFile::rename does not overwrite: .3 is removed,
// .2 becomes .3, .1 becomes .2, the current file .1. If reopening fails, fd stays -1 and emitLine
// turns to standard error.
void rotate(State& s) {
  ::close(s.fd);
  s.fd = -1;
  QFile::remove(s.path + QStringLiteral(".%1").arg(kKeptFiles));
  for (int i = kKeptFiles - 1; i >= 1; --i)
    QFile::rename(s.path + QStringLiteral(".%1").arg(i), s.path + QStringLiteral(".%1").arg(i + 1));
  QFile::rename(s.path, s.path + QStringLiteral(".1"));
  openFile(s);
}

char typeLetter(QtMsgType type) {
  switch (type) {
    case QtDebugMsg: return 'D';
    case QtInfoMsg: return 'I';
    case QtWarningMsg: return 'W';
    case QtCriticalMsg: return 'E';
    case QtFatalMsg: return 'F';
  }
  return '?';
}

// Writes one line to the file and, when asked or without a file, to
// standard error; called under the lock.
void emitLine(State& s, const QByteArray& line) {
  if (s.fd >= 0) {
    // With 2097100 bytes written, a line of 100 would pass 2097152, so it opens the new file. An
    // empty file is not rotated, however long the line.
    if (s.size + line.size() > kRotateBytes && s.size > 0) rotate(s);
    if (s.fd >= 0 && ::write(s.fd, line.constData(), static_cast<size_t>(line.size())) == line.size())
      s.size += line.size();
  }
  if (s.toStderr || s.fd < 0) std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

// Runs on whichever thread logs. The line is built before the lock is taken, and category and
// message go in with one two-argument arg, so a "%1" inside the message is left as it is.
void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QByteArray line = QStringLiteral("%1 %2 %3: %4\n")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))
                              .arg(QLatin1Char(typeLetter(type)))
                              .arg(QLatin1String(context.category ? context.category : "default"), message)
                              .toUtf8();
  State& s = state();
  {
    QMutexLocker lock(&s.mutex);
    // A fatal message cannot wait in pending: the abort below would lose it.
    if (s.holding && type != QtFatalMsg) s.pending << line;
    else emitLine(s, line);
  }
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

bool Install(const QString& folder) { return Install(folder, ::isatty(STDERR_FILENO) != 0); }

bool Install(const QString& folder, bool toStderr) {
  // Without this a second Install would store our own handler as the previous one, and Uninstall
  // would put it back.
  Uninstall();
  State& s = state();
  {
    QMutexLocker lock(&s.mutex);
    s.toStderr = toStderr;
    s.holding = true;
    s.previous = qInstallMessageHandler(handler);
    s.installed = true;
  }
  // The folder narrowed from an older version's wider mode says so: into
  // the file, once it is open.
  const bool folderOk = PrivateFiles::EnsureFolder(folder);
  bool opened = false;
  {
    QMutexLocker lock(&s.mutex);
    s.path = QDir(folder).filePath(QLatin1String(kFileName));
    opened = folderOk && openFile(s);
    if (!opened) s.path.clear();
    s.holding = false;
    // Still under the lock, so held lines come before any later one, in the file or on standard
    // error.
    for (const QByteArray& line : std::exchange(s.pending, {})) emitLine(s, line);
  }
  if (!opened) qCWarning(glOutside).noquote() << "cannot open the log file in" << folder;
  return opened;
}

void Uninstall() {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  if (!s.installed) return;
  // Qt's handler returns before the file closes. A thread already waiting for the lock then finds
  // fd at -1 and writes to standard error.
  qInstallMessageHandler(s.previous);
  s.installed = false;
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.path.clear();
  s.size = 0;
}

QString FilePath() {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.path;
}

QString Shortened(const QString& sql) {
  if (sql.size() <= kStatementChars) return sql;
  // The tail gets a fifth: of 5000 characters the first 1600 and the last 400 are kept.
  const qsizetype tail = kStatementChars / 5;
  return sql.left(kStatementChars - tail) + QStringLiteral(" ... ") + sql.right(tail) +
         QStringLiteral(" (%1 characters in all)").arg(sql.size());
}

QString Describe(const DbError& e) {
  QString text = QStringLiteral("[%1] %2").arg(e.Number()).arg(e.EngineText());
  if (e.EngineText() != e.Text()) text += QStringLiteral(" | told: ") + e.Text();
  if (!e.Sql().isEmpty()) text += QStringLiteral(" | statement: ") + Shortened(e.Sql());
  return text;
}

void Failure(Category category, const std::exception& e, std::source_location where) {
  QString file = QString::fromUtf8(where.file_name());
  // Without a slash lastIndexOf answers -1, and mid(0) keeps the whole name.
  file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
  qCWarning(category).noquote() << QStringLiteral("%1:%2 %3:").arg(file).arg(where.line()).arg(
                                       QString::fromUtf8(where.function_name()))
                                << (dynamic_cast<const DbError*>(&e) ? Describe(static_cast<const DbError&>(e))
                                                                     : QString::fromUtf8(e.what()));
}

}  // namespace Log
