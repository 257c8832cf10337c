// The running tasks of one login session in table ua_task: taking a task
// checks the exclusive groups against every other live session of the same
// account set and year; registrations of processes that died are cleared.
#pragma once

#include <QString>

class DbConnection;

class TaskRegistry {
 public:
  // sessionId is unique per login; the registry never owns the connection.
  TaskRegistry(DbConnection& conn, QString sessionId, QString accId, int year, QString userId);

  // Registers taskId (upper-cased) under its exclusive group (empty: none).
  // Answers 0 when granted (also when this session holds it already), 21
  // when another session holds a task of the same group or this task needs
  // to run alone while others run, 4 when another session runs alone.
  int Take(const QString& taskId, const QString& group);
  // False when this session did not hold the task.
  bool Release(const QString& taskId);
  bool Holds(const QString& taskId);
  void ReleaseAll();

  // Deletes registrations of processes on this host that no longer run.
  void ClearDead();

 private:
  DbConnection& conn_;
  QString session_;
  QString accId_;
  int year_;
  QString userId_;
};
