// The database functions posting, its undo and the posting report rely on:
// choosing the vouchers (GL_P_JZA), their totals per account with every
// parent (GL_P_JZC, GL_P_JZB), per account and auxiliary key (GL_P_JZFA),
// and the posting marks of their lines (GL_V_JZVIEWA). All of them work on
// the vouchers listed in GL_mpostcond1, in sets, on the caller's connection.
#pragma once

#include <QList>
#include <QString>

#include "outside/Money.h"
#include "posting/PostingRange.h"

class DbConnection;

namespace jiz {

// Why an unposted voucher may not be posted: the one rule both the choice
// of GL_P_JZA and the not-postable list follow.
enum class NotPostableReason { None, Void, Error, NotAudited, NotSigned };
QString ReasonText(NotPostableReason reason);

// Replaces GL_mpostcond1 with the vouchers of `period` that are unposted,
// within `ranges` (empty = all) and may be posted: audited, neither void nor
// marked in error, and, when proofSign is set, signed by the cashier if a
// line is on a cash or bank account. Answers the number chosen.
int GL_P_JZA(DbConnection& conn, int period, bool proofSign, const QList<TypeRange>& ranges);
// GL_mpostcond1 was written in bulk (by GL_P_JZA, or by the undo of the
// last posting): the server takes its statistics at once (nothing on the
// file). Every statement that joins the list with the voucher lines is
// planned on them.
void ChosenListWritten(DbConnection& conn);

// A voucher of the month by its type and number.
struct VoucherKey {
  int signSeq = 0;
  int inoId = 0;
  bool operator==(const VoucherKey&) const = default;
};
// The vouchers GL_mpostcond1 lists, ordered by type and number.
QList<VoucherKey> ChosenVouchers(DbConnection& conn);
// Strikes from GL_mpostcond1 every voucher not in `keep`; answers how many
// stay listed.
int KeepChosen(DbConnection& conn, const QList<VoucherKey>& keep);

// Unposted vouchers of the range with the reason each may not be posted.
struct NotPostable {
  QString csign;
  int inoId = 0;
  NotPostableReason reason = NotPostableReason::None;
};
struct NotPostableList {
  int unposted = 0;  // unposted vouchers within the range
  QList<NotPostable> refused;
};
NotPostableList NotPostableVouchers(DbConnection& conn, int period, bool proofSign,
                                    const QList<TypeRange>& ranges);

// Totals of the chosen vouchers' lines per account, for the account of each
// line and every parent of it in the chart. Foreign and quantity totals
// reach a parent only when it keeps the same currency or unit.
struct AccountTotal {
  QString ccode;
  QString ccodeName;
  QString cexchName;
  QString cmeasure;
  Money smd, smc, smdF, smcF;
  double smdS = 0, smcS = 0;
};
// Leaves the totals in the connection's work table jz_c (one row per
// account) and answers them ordered by code.
QList<AccountTotal> GL_P_JZC(DbConnection& conn);
// The posting report: the same rows.
inline QList<AccountTotal> GL_P_JZB(DbConnection& conn) { return GL_P_JZC(conn); }
// Fills jz_c without reading it back.
void FillAccountTotals(DbConnection& conn);

// Totals per account and auxiliary key of the chosen vouchers' lines on
// accounts with auxiliary accounting; a key column the account does not
// keep is null. Customer-only accounts are left out unless the ledger keeps
// customer accounts (ctlCust), supplier-only ones unless ctlSup.
struct AuxTotal {
  QString ccode, cdeptId, cpersonId, ccusId, csupId, citemId, citemClass;
  Money mmd, mmc, mmdF, mmcF;
  double mmdS = 0, mmcS = 0;
};
// Leaves them in the work table jz_fa and answers them ordered by key.
QList<AuxTotal> GL_P_JZFA(DbConnection& conn, bool ctlCust, bool ctlSup);
// Fills jz_ass with the rows the balances receive from those lines: a line
// with a person and a project goes to the person's row and to the
// project's row.
void FillAuxTotals(DbConnection& conn, bool ctlCust, bool ctlSup);

// Sets the posting marks of every line of the chosen vouchers: posted by
// `user`, or unposted (cbook null); answers the lines changed.
int GL_V_JZVIEWA(DbConnection& conn, bool posted, const QString& user = {});

// The statement that totals the chosen vouchers' lines per line account
// (for showing its query plan).
QString LineTotalsSql(const DbConnection& conn);

// Drops the work tables of the functions above.
void DropWorkTables(DbConnection& conn);

}  // namespace jiz
