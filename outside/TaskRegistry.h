// The running tasks of one login session in table ua_task: taking a task
// checks the exclusive groups against every other live session of the same
// account set and year; registrations of processes that died are cleared.
//
// One function may be held by several holders of this process at once (two
// windows of one function, a voucher drilled from a book that holds the
// same id): every grant counts one holder, every release gives one back,
// and the registration goes only with the last holder, so that no window
// loses its function to another one closing.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class DbConnection;
class QTimer;

class TaskRegistry {
 public:
  // sessionId is unique per login; the registry never owns the connection.
  TaskRegistry(DbConnection& conn, QString sessionId, QString accId, int year, QString userId);
  ~TaskRegistry();
  TaskRegistry(const TaskRegistry&) = delete;
  TaskRegistry& operator=(const TaskRegistry&) = delete;

  // Registers taskId (upper-cased) under its exclusive group (empty: none).
  // Answers 0 when granted (also when this session holds it already), 21
  // when another session holds a task of the same group or this task needs
  // to run alone while others run, 4 when another session runs alone.
  // Every grant adds one holder of the id.
  int Take(const QString& taskId, const QString& group);
  // Gives back one holder's hold; the registration is deleted with the last
  // holder. False when no holder of this process held the task: such a
  // release is counted (UnheldReleases) and logged, as it means a path gave
  // back what it never took. When the delete fails (thrown on), the hold is
  // given back all the same and the registration is deleted as soon as the
  // database lets it: by a retry shortly after (on a thread that runs an
  // event loop, at growing intervals while it keeps failing), at the next
  // Take or Release, or at ReleaseAll, whichever comes first, so that other
  // sessions are not kept out until this one asks again or logs off.
  bool Release(const QString& taskId);
  bool Holds(const QString& taskId);
  // Deletes every registration of this session and forgets its holders.
  // When the delete fails (thrown on), the registrations are remembered as
  // a failed release's are.
  void ReleaseAll();

  // The holders of taskId in this process (0 when not held).
  int Holders(const QString& taskId) const { return holders_.value(taskId.toUpper()); }
  // Releases asked for a task no holder held, since this login.
  int UnheldReleases() const { return unheldReleases_; }

  // Deletes registrations of processes on this host that no longer run.
  void ClearDead();

 private:
  DbConnection& conn_;
  QString session_;
  QString accId_;
  int year_;
  QString userId_;
  // Deletes the registration of `id`; remembered in undeleted_ when that fails.
  void remove(const QString& id);
  // Deletes the registrations whose last holder is gone but whose delete failed.
  void removeUndeleted();
  // Arms the retry of removeUndeleted, each interval twice the last up to
  // kLastRetryMs; nothing on a thread without an event loop, where the next
  // request retries.
  void scheduleRetry();
  static constexpr int kFirstRetryMs = 200;
  static constexpr int kLastRetryMs = 5000;

  QHash<QString, int> holders_;
  QSet<QString> undeleted_;
  std::unique_ptr<QTimer> retry_;
  int retryMs_ = 0;
  int unheldReleases_ = 0;
};
