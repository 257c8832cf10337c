// Logging in and out; see LoginSession.h. Task requests and system
// information are in LoginSessionTasks.cpp.
#include "outside/LoginSession.h"

#include <QFileInfo>
#include <QUuid>

#include "outside/DataPaths.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "outside/LoginErrors.h"
#include "outside/LoginPrompt.h"
#include "outside/PortalSecret.h"
#include "outside/SysDb.h"
#include "outside/TaskRegistry.h"

// The claimed login, gathered from portal fields or prompt. It stays apart from the members until
// Accept has checked it, so a refusal changes none of them.
struct LoginSession::Identity {
  QString userId;
  QString accId;
  int year = 0;
  QDate loginDate;
  QString envParam;
};

namespace {

// Tries the three forms in turn; text in another order, such as 05.01.2026, gives an invalid date,
// which the caller must test.
QDate ParseDate(const QString& text) {
  for (const QString& format :
       {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy.MM.dd"), QStringLiteral("yyyy/MM/dd")}) {
    const QDate d = QDate::fromString(text.trimmed(), format);
    if (d.isValid()) return d;
  }
  return {};
}

// Period of the calendar that holds `date`; its month when none does.
int PeriodOf(DbConnection& conn, const QString& accId, int year, const QDate& date) {
  const QVariant v = conn.Scalar(
      QStringLiteral(
          "SELECT iId FROM ua_period WHERE cAcc_Id = ? AND iYear = ? AND dBegin <= ? AND dEnd >= ?"),
      {accId, year, date, date});
  return v.isNull() ? date.month() : v.toInt();
}

}  // namespace

LoginSession::LoginSession() = default;

LoginSession::~LoginSession() {
  // An exception leaving a destructor would end the program, so a failed release is only logged.
  try {
    Logoff();
  } catch (const std::exception& e) {
    // The process is ending this login anyway; its registrations are
    // cleared as those of a dead process at the next request.
    Log::Failure(glOutside, e);
  }
}

void LoginSession::ClearError() {
  errNumber_ = 0;
  errDescription_.clear();
}

bool LoginSession::Fail(int number) {
  errNumber_ = number;
  errDescription_ = LoginErrors::Text(number);
  qCInfo(glOutside).noquote() << "login or task refused:" << errDescription_;
  return false;
}

// Opens the system database, collects an Identity and a secret, and leaves the decision to Accept.
// The result is -1 for success and 0 otherwise, with the reason in errNumber_ and errDescription_.
void LoginSession::Login(const QString& subSysId, const QString& f1, const QString& f2, const QString& f3,
                         const QString& f4, const QString& f5, const QString& f6, int& result) {
  result = 0;
  ClearError();
  // subSysId_ outlives Logoff, so once a login was accepted this object serves that subsystem
  // alone.
  if (!subSysId_.isEmpty() && subSysId.compare(subSysId_, Qt::CaseInsensitive) != 0) {
    Fail(LoginErrors::kSubsystemMismatch);
    return;
  }
  try {
    if (!sysConn_.IsOpen()) SysDb::OpenSystemDb(sysConn_);
  } catch (const std::exception& e) {
    Log::Failure(glOutside, e);
    // Closed so that the next Login tries to open it again; an open connection is reused.
    sysConn_.Close();
    Fail(LoginErrors::kCannotOpenSystemDb);
    return;
  }
  // One filled field is enough to make it a portal login, and the prompt is then not shown.
  const bool portal =
      !(f1.isEmpty() && f2.isEmpty() && f3.isEmpty() && f4.isEmpty() && f5.isEmpty() && f6.isEmpty());
  Identity who;
  QString secret;
  try {
    if (portal) {
      // The date and f6 may be empty. The secret is tested untrimmed, since blanks can belong to
      // it.
      if (f1.trimmed().isEmpty() || f2.isEmpty() || f3.trimmed().isEmpty() || f4.trimmed().isEmpty()) {
        Fail(LoginErrors::kMissingParameter);
        return;
      }
      who.userId = f1.trimmed();
      secret = f2;
      who.accId = f3.trimmed();
      bool ok = false;
      who.year = f4.trimmed().toInt(&ok);
      who.loginDate = f5.trimmed().isEmpty() ? QDate::currentDate() : ParseDate(f5);
      who.envParam = f6;
      if (!ok || !who.loginDate.isValid()) {
        Fail(LoginErrors::kMissingParameter);
        return;
      }
    } else {
      if (!prompt_) {
        Fail(LoginErrors::kMissingParameter);
        return;
      }
      LoginChoices choices;
      choices.subSysId = subSysId;
      choices.accountSets = SysDb::ListAccountSets(sysConn_);
      for (const auto& set : choices.accountSets)
        choices.years.insert(set.accId, SysDb::AccountYears(sysConn_, set.accId));
      choices.today = QDate::currentDate();
      // Logoff leaves these members standing, which is why the prompt can offer them again.
      choices.userId = userId_;
      choices.accId = accId_;
      choices.year = year_;
      choices.loginDate = loginDate_;
      LoginAnswer answer;
      if (!prompt_->Ask(choices, answer)) {
        Fail(LoginErrors::kCancelled);
        return;
      }
      who.userId = answer.userId.trimmed();
      secret = answer.password;
      answer.password.fill(QLatin1Char(' '));
      who.accId = answer.accId;
      who.year = answer.year;
      who.loginDate = answer.loginDate;
    }
    if (Accept(subSysId, who, secret, portal)) result = -1;
  } catch (const std::exception& e) {
    Log::Failure(glOutside, e);
    Fail(LoginErrors::kCannotOpenSystemDb);
  }
  secret.fill(QLatin1Char(' '));
}

// Three ways to prove identity: the prompt's password is checked directly, a portal secret
// beginning with "@" names a file holding the password, and any other portal secret is a login
// token.
bool LoginSession::Authenticate(const QString& userId, const QString& secret, bool portal) {
  authProblem_.clear();
  if (!portal) return SysDb::CheckPassword(sysConn_, userId, secret);
  if (secret.startsWith(QLatin1Char('@'))) {
    std::optional<QString> password = PortalSecret::ReadPasswordFile(secret.mid(1));
    if (!password) {
      authProblem_ = QStringLiteral("口令文件[%1]须为本用户所有，且只有其所有者可以读写(103)。").arg(secret.mid(1));
      return false;
    }
    const bool ok = password && SysDb::CheckPassword(sysConn_, userId, *password);
    if (password) password->fill(QLatin1Char(' '));
    return ok;
  }
  return SysDb::ConsumeLoginToken(sysConn_, userId, secret);
}

// Every check that can refuse comes before the first member of the login is changed. Account set,
// year and date are tested before the password, rights after it.
bool LoginSession::Accept(const QString& subSysId, const Identity& who, const QString& secret, bool portal) {
  const auto set = SysDb::FindAccountSet(sysConn_, who.accId);
  if (!set || !SysDb::AccountYears(sysConn_, who.accId).contains(who.year)) {
    return Fail(LoginErrors::kNoAccountSetOrYear);
  }
  // The business date belongs to the fiscal year logged into.
  if (!who.loginDate.isValid() || who.loginDate.year() != who.year) {
    return Fail(LoginErrors::kInvalidAccountOrYear);
  }
  if (!Authenticate(who.userId, secret, portal)) {
    Fail(LoginErrors::kWrongPassword);
    // Must follow Fail, which sets the standard text; the number stays kWrongPassword.
    if (!authProblem_.isEmpty()) errDescription_ = authProblem_;
    return false;
  }
  const QString accText = DataPaths::AccountDbConnText(who.accId, who.year);
  try {
    if (!DbConnection::DatabaseExists(accText)) return Fail(LoginErrors::kCannotOpenYearDb);
  } catch (const DbError& e) {
    Log::Failure(glOutside, e);
    return Fail(LoginErrors::kCannotOpenYearDb);
  }
  if (!SysDb::HasSubsystemRight(sysConn_, who.accId, who.year, who.userId, subSysId)) {
    return Fail(LoginErrors::kNoSubsystemRight);
  }

  // Accepted: the previous login of this object ends here, not earlier, so
  // that a refused re-login leaves it in use.
  Logoff();
  // A fresh id for each accepted login keeps its task registrations apart from those of the login
  // just ended.
  sessionId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
  subSysId_ = subSysId.toUpper();
  accId_ = who.accId;
  year_ = who.year;
  accConnStr_ = accText;
  userId_ = who.userId;
  userName_ = SysDb::FindUser(sysConn_, who.userId)->name;
  userFlag_ = SysDb::IsSupervisor(sysConn_, who.accId, who.userId);
  loginDate_ = who.loginDate;
  loginMonth_ = PeriodOf(sysConn_, who.accId, who.year, who.loginDate);
  envParam_ = who.envParam;
  tasks_ = std::make_unique<TaskRegistry>(sysConn_, sessionId_, accId_, year_, userId_);
  // Removes registrations left by processes that have died, so they do not stand in the way of
  // this login's tasks.
  tasks_->ClearDead();
  ClearError();
  return true;
}

void LoginSession::Logoff() {
  // Releasing needs the registry and the open connection, so it comes before the reset. A second
  // call finds no registry and does nothing here.
  if (tasks_ && sysConn_.IsOpen()) tasks_->ReleaseAll();
  tasks_.reset();
  sessionId_.clear();
}
