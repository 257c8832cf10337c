// The login object's task gate and system information; see LoginSession.h.
#include "outside/Log.h"
#include "outside/LoginErrors.h"
#include "outside/LoginSession.h"
#include "outside/SysDb.h"
#include "outside/TaskRegistry.h"

namespace {

// Named locks serialise short updates between clients; they are not
// functions, so they carry no right, and each name is its own group.
bool IsNamedLock(const QString& id) { return id.startsWith(QLatin1String("SYSLOCK")); }

}  // namespace

// The id is trimmed and upper-cased before use, so " gl01 " and "GL01" ask for the same task.
void LoginSession::TaskRequest(const QString& id, int mode, int /*reserved*/, bool& result) {
  result = false;
  const QString taskId = id.trimmed().toUpper();
  // Answered ahead of the login check, so a flag query works without a login and sets no error.
  if (mode == 10) return;  // flag queries: nothing is switched off here
  if (!IsLoggedIn()) {
    Fail(LoginErrors::kInvalidAccountOrYear);
    return;
  }
  if (taskId.isEmpty()) {
    Fail(LoginErrors::kEmptyTaskId);
    return;
  }
  try {
    // Releasing comes before the lookup of the function and its right, so a task can still be
    // given back after the operator's right to it was withdrawn.
    if (mode == 0) {
      result = tasks_->Release(taskId);
      if (!result) Fail(LoginErrors::kNoSuchTask);
      return;
    }
    if (mode != -1 && mode != 1) {
      Fail(LoginErrors::kMissingParameter);
      return;
    }
    // The test sees the upper-cased id, so "syslock1" is a lock too. A lock skips both the
    // function lookup and the right check below.
    const bool lock = IsNamedLock(taskId);
    const auto function = lock ? std::nullopt : SysDb::FindFunction(sysConn_, taskId);
    if (!lock && !SysDb::HasRight(sysConn_, accId_, year_, userId_, taskId)) {
      // Set here rather than through Fail because the text names the function; an id without a
      // function entry is shown as it is.
      errNumber_ = LoginErrors::kNoFunctionRight;
      errDescription_ = LoginErrors::NoFunctionRightText(function ? function->name : taskId);
      return;
    }
    // Returns before Take, so no holder is added and the caller owes no release.
    if (mode == 1) {
      result = true;
      return;
    }
    const QString group = lock ? taskId : (function ? function->exclusiveGroup : QString());
    // Take answers 0 when the task is granted; any other value is the error number to report.
    const int refused = tasks_->Take(taskId, group);
    if (refused != 0) {
      Fail(refused);
      return;
    }
    result = true;
  } catch (const std::exception& e) {
    Log::Failure(glOutside, e);
    result = false;
    Fail(LoginErrors::kCannotOpenSystemDb);
  }
}

int LoginSession::TaskHolders(const QString& id) const {
  return tasks_ ? tasks_->Holders(id.trimmed()) : 0;
}

int LoginSession::UnheldReleases() const { return tasks_ ? tasks_->UnheldReleases() : 0; }

bool LoginSession::SysInfo(int code, QVariant& value) {
  if (!IsLoggedIn()) return Fail(LoginErrors::kInvalidAccountOrYear);
  try {
    switch (code) {
      // An account set that is not found still returns true with an empty text, so the caller
      // cannot tell it from a blank name.
      case 105: {
        const auto set = SysDb::FindAccountSet(sysConn_, accId_);
        value = set ? set->unitName : QString();
        return true;
      }
      case 200: {
        const QDate start = value.toDate();
        if (!start.isValid()) return Fail(LoginErrors::kMissingParameter);
        SysDb::SetSubsysStart(sysConn_, accId_, year_, subSysId_, start);
        return true;
      }
      case 202: {
        bool ok = false;
        const int month = value.toInt(&ok);
        // Month 0 passes and 13 is refused. Without ok, a value that is no number would read as 0
        // and be stored as month 0.
        if (!ok || month < 0 || month > 12) return Fail(LoginErrors::kMissingParameter);
        SysDb::SetClosedMonth(sysConn_, accId_, year_, subSysId_, month);
        return true;
      }
      default:
        return Fail(LoginErrors::kMissingParameter);
    }
  } catch (const std::exception& e) {
    Log::Failure(glOutside, e);
    return Fail(LoginErrors::kCannotOpenSystemDb);
  }
}

bool LoginSession::SysInfo(int code, const QString& module, QVariant& value) {
  // Parameters are checked ahead of the login here, so a wrong code without a login reports
  // kMissingParameter, where the overload above reports kInvalidAccountOrYear.
  if (code != 203 || module.trimmed().isEmpty()) return Fail(LoginErrors::kMissingParameter);
  if (!IsLoggedIn()) return Fail(LoginErrors::kInvalidAccountOrYear);
  try {
    // Assigned only once the query has succeeded; when it throws, value keeps what the caller put
    // in.
    value = SysDb::ClosedMonth(sysConn_, accId_, year_, module.trimmed());
    return true;
  } catch (const std::exception& e) {
    Log::Failure(glOutside, e);
    return Fail(LoginErrors::kCannotOpenSystemDb);
  }
}
