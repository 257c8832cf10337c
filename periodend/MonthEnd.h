// Month end of the ledger: the work check of a month with its report, the
// closing of the first open month and the supervisor's undo of the last
// closing, and the record of each month's reconciliation.
//
// GL_mend is the authority on which months are closed. Closing and its undo
// are one conditional UPDATE in a transaction that also verifies what must
// hold (earlier months closed, no unposted voucher; no later month closed);
// the calendar of the environment and the login object follow only after
// the commit, from the state read back from the database, so that another
// station's closing is seen too.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "posting/Recon.h"

class DbConnection;
class EngineReporter;
class LedgerEnv;
class LoginSession;
class PasswordAttempts;

namespace MonthEnd {

inline constexpr const char* kCaption = "提示信息";

// Which months are closed, as stored.
struct State {
  std::array<bool, 12> closed{};
  // The first month not closed; 12 when all twelve are.
  int firstOpen = 12;
  bool Closed(int month) const { return month >= 1 && month <= 12 && closed[static_cast<std::size_t>(month - 1)]; }
};
State ReadState(DbConnection& conn);
// Reads the state and puts it into the environment's calendar.
State Refresh(LedgerEnv& env);

// Test hooks between the statements of closing and of its undo: called with
// 1 after the transaction began, 2 after the first statement, 3 after the
// conditional update, 4 after the commit.
using Hook = std::function<void(int step)>;

enum class Result { Done, Refused, Failed };

// Closes `month`: refuses when it is closed already, when an earlier month
// is open or when an unposted voucher (other than a void one) stands in it.
// Then the calendar and the login object (202 = the month) learn it.
Result CloseMonth(LedgerEnv& env, LoginSession* login, int month, EngineReporter& reporter, const Hook& hook = {});

// Why `month` may not be reopened ("" when it may): not the last closed
// month, before the ledger's start month, or the operator is no supervisor.
QString UndoRefusal(LedgerEnv& env, int month);
// The undo of closing after the password: the typed text is checked by
// `attempts` (the login object's stored hash; wrong tries counted, three
// refuse). Refusals and a wrong password are reported and change nothing.
Result UndoClose(LedgerEnv& env, LoginSession* login, int month, PasswordAttempts& attempts, const QString& typed,
                 EngineReporter& reporter, const Hook& hook = {});

// The reconciliation window's record of a month: business date and result.
void RecordCheck(DbConnection& conn, int month, const QDate& date, bool ok);

// ---- the work check --------------------------------------------------------

struct ReportLine {
  QString cno;  // "1." … on a section's header row
  QString text;
};

struct WorkReport {
  QList<ReportLine> lines;
  bool passed = true;        // no unposted voucher, books agree with the lines, trial balance in balance
  bool othersClosed = true;  // every other module in use closed the month
  bool stopped = false;
  std::array<mduDUIZ::StepState, 6> steps{};
  QString finalText;  // "对账完毕" or "对账中断"
};

// Runs the work check of `month` with `recon` (whose run the caller began)
// and writes the monthly work report. onStep(label, state) follows the six
// book checks.
WorkReport WorkCheck(LedgerEnv& env, mduDUIZ::Recon& recon, int month,
                     const std::function<void(int, mduDUIZ::StepState)>& onStep = {});

}  // namespace MonthEnd
