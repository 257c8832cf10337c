// Another station holding a table locked (a colleague's maintenance, a long
// import) for the tests of what a station meets behind it: on the server a
// transaction that has run LOCK TABLE, on SQLite one holding the file's
// write lock. The lock is let go when the holder goes, or after
// `releaseAfterMs` in any case, so that a station that would wait without
// bound finishes the test (and fails it) instead of hanging it.
#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QThread>
#include <atomic>
#include <string>
#include <thread>

#include "outside/DbConnection.h"

class LockHolder {
 public:
  LockHolder(const QString& connText, const QString& table, int releaseAfterMs = 8000) {
    thread_ = std::thread([this, connText, table, releaseAfterMs] {
      try {
        DbConnection conn;
        conn.Open(connText);
        conn.BeginTrans();
        if (!conn.IsSqlite()) conn.Execute(QStringLiteral("LOCK TABLE ") + DbConnection::CheckIdentifier(table));
        held_ = true;
        const QDeadlineTimer deadline(releaseAfterMs);
        while (!stop_ && !deadline.hasExpired()) QThread::msleep(5);
        conn.RollbackTrans();
      } catch (const DbError& e) {
        failed_ = e.EngineText().toStdString();
      }
      done_ = true;
    });
    while (!held_ && !done_) QThread::msleep(2);
  }
  ~LockHolder() {
    stop_ = true;
    thread_.join();
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // Empty when the lock was taken.
  const std::string& Failed() const { return failed_; }

 private:
  std::thread thread_;
  std::atomic<bool> held_{false}, stop_{false}, done_{false};
  std::string failed_;
};

// Sets the kit's lock wait (GL_LOCK_WAIT_MS) for the connections opened
// while it lives, and puts back what was there.
class ShortLockWait {
 public:
  explicit ShortLockWait(int ms) : had_(qEnvironmentVariableIsSet("GL_LOCK_WAIT_MS")), old_(qgetenv("GL_LOCK_WAIT_MS")) {
    qputenv("GL_LOCK_WAIT_MS", QByteArray::number(ms));
  }
  ~ShortLockWait() {
    if (had_) qputenv("GL_LOCK_WAIT_MS", old_);
    else qunsetenv("GL_LOCK_WAIT_MS");
  }
  ShortLockWait(const ShortLockWait&) = delete;
  ShortLockWait& operator=(const ShortLockWait&) = delete;

 private:
  bool had_;
  QByteArray old_;
};
