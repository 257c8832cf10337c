// Posting and its undo: the vouchers of the first open month become account
// and auxiliary balances in one transaction, and the supervisor can take
// the last posting run, or the whole highest posted month, back.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "posting/JzProcs.h"
#include "posting/PostingRange.h"

class DbConnection;
class EngineReporter;

namespace jiz {

inline constexpr const char* kCaption = "提示信息";

// The first month of the login year not closed in GL_mend, starting at the
// ledger's start month in its start year; 0 when every month is closed.
int FirstOpenPeriod(DbConnection& conn, int loginYear, int startYear, int startPeriod);
// Whether a month is closed in GL_mend.
bool IsClosed(DbConnection& conn, int period);
// Whether any voucher line of months 1 to 12 is posted.
bool HasPostedVouchers(DbConnection& conn);
// The highest month 1..12 with a posted voucher; 0 when none.
int HighestPostedPeriod(DbConnection& conn);
// Its statement (for a look at its query plan).
QString HighestPostedPeriodSql();

struct PostRequest {
  int period = 0;             // the month the wizard showed
  QList<TypeRange> ranges;    // empty: every voucher of the month
  // The vouchers the user confirmed (the wizard's report). When set, no
  // other voucher is posted, even one that has come to qualify since.
  std::optional<QList<VoucherKey>> chosen;
  bool proofSign = false;     // vouchers the cashier signs must be signed
  bool ctlCust = false;       // the ledger keeps customer accounts
  bool ctlSup = false;        // the ledger keeps supplier accounts
  QString user;               // written to cbook
  int loginYear = 0, startYear = 0, startPeriod = 0;
};

enum class PostResult { Posted, NothingToPost, MonthClosed, Failed };

// The posting run. Inside one transaction it reads the month's closing flag,
// chooses the vouchers again (a voucher whose audit was cancelled, or that
// was voided or marked in error since the wizard chose it, is not posted),
// totals them, writes GL_accsum, GL_accass, the marks and GL_mpostcond.
// Says what happened through the reporter ("记账完毕！", "无可记账凭证！",
// or the error), and how many confirmed vouchers no longer qualified;
// nothing of a failed run stays. `posted` gets the number of vouchers
// posted.
PostResult PostVouchers(DbConnection& conn, const PostRequest& req, EngineReporter& reporter, int* posted = nullptr);

enum class UnpostMode { LastPosting, MonthStart };

struct UnpostRequest {
  int period = 0;  // the highest posted month, as the window found it
  UnpostMode mode = UnpostMode::MonthStart;
  bool ctlCust = false;
  bool ctlSup = false;
};

enum class UnpostResult { Done, Refused, Failed };

// Whether the last posting run can still be taken back (GL_mpostcond and
// GL_mpostcond1 both hold rows).
bool CanUndoLastPosting(DbConnection& conn);

// Undo of posting in one transaction: refuses a closed month, a month that
// is no longer the highest posted one, and a last posting whose vouchers do
// not belong to the month. Reports "恢复记账完毕！" or why not.
UnpostResult Unpost(DbConnection& conn, const UnpostRequest& req, EngineReporter& reporter);

}  // namespace jiz
