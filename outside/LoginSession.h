// The login object: authenticates the operator against the system
// database, names the account set and year, and grants functions as tasks.
// The process holds one; a re-login replaces its identity only on success.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

#include "outside/DbConnection.h"

class LoginPrompt;
class TaskRegistry;

class LoginSession {
 public:
  LoginSession();
  ~LoginSession();  // logs off
  LoginSession(const LoginSession&) = delete;
  LoginSession& operator=(const LoginSession&) = delete;

  // Where the credentials come from when Login gets six empty fields; not
  // owned. Without one such a login fails with number 1.
  void SetPrompt(LoginPrompt* prompt) { prompt_ = prompt; }

  // Six empty fields: asks the prompt. Otherwise the portal hand-over:
  //   f1 operator id, f2 the secret, f3 account-set id, f4 year,
  //   f5 business date "yyyy-MM-dd" (empty: today), f6 a further parameter.
  // The secret is never a password in clear: either a one-time token issued
  // by SysDb::IssueLoginToken (gladmin), or "@" followed by the path of a
  // file that only its owner (this user) may read or write, holding the
  // password on its first line.
  // result -1 = logged in; otherwise ErrNumber tells why (100 cancelled).
  void Login(const QString& subSysId, const QString& f1, const QString& f2, const QString& f3,
             const QString& f4, const QString& f5, const QString& f6, int& result);

  int ErrNumber() const { return errNumber_; }
  const QString& ErrDescription() const { return errDescription_; }
  void ClearError();

  // mode -1: check the right and register the task (or named lock
  // "SYSLOCK…"); 0: release it (22 when it was not registered); 1: check
  // the right only; 10: answers a flag (false: nothing is hidden).
  // result true = granted / released; a refusal sets ErrNumber/ErrDescription.
  void TaskRequest(const QString& id, int mode, int reserved, bool& result);
  // Every granted take (mode -1) is one holder of the id in this process and
  // every release gives one back: the task stays registered until its last
  // holder releases it. The holders of `id` now, and the releases asked for
  // an id no holder held, since this login.
  int TaskHolders(const QString& id) const;
  int UnheldReleases() const;

  // The system database, open from the first Login on. Its Name() is the
  // connection text; it carries no secret.
  DbConnection& SysConnection() { return sysConn_; }
  const QString& AccConnStr() const { return accConnStr_; }
  const QString& AccId() const { return accId_; }
  QString Year() const { return year_ ? QString::number(year_) : QString(); }
  const QString& UserId() const { return userId_; }
  const QString& UserName() const { return userName_; }
  // Supervisor of the account set (or administrator).
  bool UserFlag() const { return userFlag_; }
  const QDate& LoginDate() const { return loginDate_; }
  // Accounting period of the login date, 1..12.
  int LoginMonth() const { return loginMonth_; }
  const QString& EnvParam() const { return envParam_; }
  const QString& SubSysId() const { return subSysId_; }
  bool IsLoggedIn() const { return !sessionId_.isEmpty(); }
  // This login's key in the task registry (ua_task.cSession).
  const QString& SessionId() const { return sessionId_; }

  // 105: value <- company text (may be empty); 200: value (date) -> start
  // date of this subsystem; 202: value (month 0..12) -> its last closed
  // month. False with an error for another code or when not logged in.
  bool SysInfo(int code, QVariant& value);
  // 203: value <- last closed month of `module` (e.g. "GL").
  bool SysInfo(int code, const QString& module, QVariant& value);

  // Releases every task of this login; safe to call when not logged in.
  void Logoff();

 private:
  struct Identity;
  bool Fail(int number);
  bool Authenticate(const QString& userId, const QString& secret, bool portal);
  bool Accept(const QString& subSysId, const Identity& who, const QString& secret, bool portal);

  LoginPrompt* prompt_ = nullptr;
  DbConnection sysConn_;
  std::unique_ptr<TaskRegistry> tasks_;
  int errNumber_ = 0;
  QString errDescription_;
  // Why Authenticate refused, when the plain "wrong password" would mislead.
  QString authProblem_;

  QString sessionId_;
  QString subSysId_;
  QString accConnStr_;
  QString accId_;
  int year_ = 0;
  QString userId_;
  QString userName_;
  bool userFlag_ = false;
  QDate loginDate_;
  int loginMonth_ = 0;
  QString envParam_;
};
