// Task registrations of a login session; see TaskRegistry.h.
#include "outside/TaskRegistry.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QList>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "outside/LoginErrors.h"
#include "outside/ProcessInfo.h"
#include "outside/SysDb.h"

TaskRegistry::TaskRegistry(DbConnection& conn, QString sessionId, QString accId, int year, QString userId)
    : conn_(conn),
      session_(std::move(sessionId)),
      accId_(std::move(accId)),
      year_(year),
      userId_(std::move(userId)) {}

TaskRegistry::~TaskRegistry() = default;

void TaskRegistry::ClearDead() {
  struct Owner {
    qint64 pid;
    QString mark;
  };
  QList<Owner> dead;
  {
    auto rs =
        conn_.OpenRecordset(QStringLiteral("SELECT DISTINCT iPid, cProcStart FROM ua_task WHERE cHost = ?"),
                            dbOpenSnapshot, {ProcessInfo::HostName()});
    for (; !rs->Eof(); rs->MoveNext()) {
      const qint64 pid = rs->Int(QStringLiteral("iPid"));
      const QString mark = rs->Text(QStringLiteral("cProcStart"));
      if (!ProcessInfo::IsAlive(pid, mark)) dead.append({pid, mark});
    }
  }
  for (const Owner& o : dead) {
    conn_.Execute(QStringLiteral("DELETE FROM ua_task WHERE cHost = ? AND iPid = ? AND cProcStart = ?"),
                  {ProcessInfo::HostName(), o.pid, o.mark});
  }
  // On a server, a station that died anywhere, or lost its connection, has
  // lost its session key: the server itself says so.
  conn_.Execute(QStringLiteral("DELETE FROM ua_task WHERE ") + conn_.OwnerGoneSql(QStringLiteral("iSessionKey")));
}

bool TaskRegistry::Holds(const QString& taskId) {
  return conn_.Exists(QStringLiteral("SELECT 1 FROM ua_task WHERE cSession = ? AND cTask_Id = ?"),
                      {session_, taskId.toUpper()});
}

int TaskRegistry::Take(const QString& taskId, const QString& groupOrNull) {
  const QString id = taskId.toUpper();
  // A null text would be bound as NULL and never equal anything.
  const QString group = groupOrNull.isNull() ? QStringLiteral("") : groupOrNull;
  removeUndeleted();
  ClearDead();
  if (Holds(id)) {
    ++holders_[id];
    return 0;
  }
  const qint64 pid = ProcessInfo::CurrentPid();
  const qint64 key = conn_.SessionKey();
  // The test and the insert run under one lock of the account set's year,
  // so that two sessions asking at the same moment cannot both pass the
  // test (on a server, two inserts would not see each other otherwise).
  int inserted = 0;
  conn_.RunTransaction([&] {
    conn_.LockForTransaction(QStringLiteral("ua_task:%1:%2").arg(accId_).arg(year_));
    inserted = conn_.Execute(
        QStringLiteral(
            "INSERT INTO ua_task (cSession, cAcc_Id, iYear, cTask_Id, cExclGroup, cUser_Id, cHost, iPid, "
            "cProcStart, dStart, iSessionKey) SELECT CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS INTEGER), "
            "CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS INTEGER), "
            "CAST(? AS TEXT), CAST(? AS %1), CAST(? AS BIGINT) WHERE NOT EXISTS ("
            "SELECT 1 FROM ua_task WHERE cAcc_Id = ? AND iYear = ? AND cSession <> ? AND ("
            "cExclGroup = ? OR (CAST(? AS TEXT) <> '' AND cExclGroup = ?) OR CAST(? AS TEXT) = ?))")
            .arg(conn_.DateTimeType()),
        {session_, accId_, year_, id, group, userId_, ProcessInfo::HostName(), pid, ProcessInfo::StartMark(pid),
         QDateTime::currentDateTime(), key, accId_, year_, session_, SysDb::kAloneGroup,
         group, group, group, SysDb::kAloneGroup});
  });
  if (inserted == 1) {
    ++holders_[id];
    return 0;
  }
  const bool otherAlone =
      conn_.Exists(QStringLiteral("SELECT 1 FROM ua_task WHERE cAcc_Id = ? AND iYear = ? AND cSession <> ? "
                                  "AND cExclGroup = ?"),
                   {accId_, year_, session_, SysDb::kAloneGroup});
  return otherAlone && group != SysDb::kAloneGroup ? LoginErrors::kYearExclusive
                                                   : LoginErrors::kExclusiveTaskRunning;
}

bool TaskRegistry::Release(const QString& taskId) {
  const QString id = taskId.toUpper();
  removeUndeleted();
  const auto held = holders_.find(id);
  if (held == holders_.end()) {
    ++unheldReleases_;
    qCWarning(glOutside).noquote() << "release of a task no holder took:" << id;
    // Nothing of this process holds it; a registration left without holders
    // goes all the same, as it always did.
    conn_.Execute(QStringLiteral("DELETE FROM ua_task WHERE cSession = ? AND cTask_Id = ?"), {session_, id});
    return false;
  }
  if (--held.value() > 0) return true;  // another holder still needs it
  // The count goes first: a failed delete leaves a registration that the
  // next request deletes, not a holder that no one will give back.
  holders_.erase(held);
  remove(id);
  return true;
}

void TaskRegistry::remove(const QString& id) {
  try {
    conn_.Execute(QStringLiteral("DELETE FROM ua_task WHERE cSession = ? AND cTask_Id = ?"), {session_, id});
    undeleted_.remove(id);
  } catch (const DbError&) {
    undeleted_.insert(id);
    scheduleRetry();
    throw;
  }
  if (undeleted_.isEmpty()) retryMs_ = 0;
}

void TaskRegistry::scheduleRetry() {
  if (retry_ && retry_->isActive()) return;
  if (!QAbstractEventDispatcher::instance()) return;
  if (!retry_) {
    retry_ = std::make_unique<QTimer>();
    retry_->setSingleShot(true);
    // The registry owns the timer: no call comes after the registry went.
    // A transaction open on the connection is someone else's work, which
    // the delete must not join (its rollback would bring the row back).
    QObject::connect(retry_.get(), &QTimer::timeout, retry_.get(), [this] {
      if (conn_.InTransaction()) {
        scheduleRetry();
        return;
      }
      removeUndeleted();
    });
  }
  retryMs_ = retryMs_ == 0 ? kFirstRetryMs : std::min(2 * retryMs_, kLastRetryMs);
  retry_->start(retryMs_);
}

void TaskRegistry::removeUndeleted() {
  if (undeleted_.isEmpty()) return;
  const QSet<QString> ids = undeleted_;
  for (const QString& id : ids) {
    // Taken again since: the registration is the new holder's.
    if (holders_.contains(id)) {
      undeleted_.remove(id);
      if (undeleted_.isEmpty()) retryMs_ = 0;
      continue;
    }
    try {
      remove(id);
    } catch (const DbError& e) {
      qCWarning(glOutside).noquote() << "registration of a released task not deleted:" << id
                                     << Log::Describe(e);
    }
  }
}

void TaskRegistry::ReleaseAll() {
  for (auto held = holders_.cbegin(); held != holders_.cend(); ++held) undeleted_.insert(held.key());
  holders_.clear();
  try {
    conn_.Execute(QStringLiteral("DELETE FROM ua_task WHERE cSession = ?"), {session_});
  } catch (const DbError&) {
    // The session goes on (its logoff failed): what it held is deleted as a
    // failed release's registration is.
    scheduleRetry();
    throw;
  }
  undeleted_.clear();
  retryMs_ = 0;
  if (retry_) retry_->stop();
}
