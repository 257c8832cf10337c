// The bank statement the cashier keeps per bank account, reconciled against
// the account's bank-journal lines (GL_accvouch.iflagbank). The
// reconciliation columns of the chart (code.bd_c, dbegin, dEnd) and of the
// voucher lines (iflagbank, bdelete) live with their own tables.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> CashierTables() {
  std::vector<TableDef> out;
  // One row per statement line (ibegin 2) and one opening row per account
  // (ibegin 0) whose mmoney is the statement balance before adjustment.
  // bd_c: 1 the amount stands in the debit column, 0 in the credit column.
  // iflag: clearing mark, NULL or 0 open, 1..12 matched automatically in
  // that period, 13..24 matched by hand. bdelete: 1 once written off.
  // mbalance is written 0: the running balance is computed when shown.
  out.push_back(TableDef(QStringLiteral("rp_bankrecp"),
                         QStringLiteral("i_id+ ccode! ddate csettle cn_id bd_c=1 mmoney=0 mbalance=0 "
                                        "ibegin:i=2 iflag:i bdelete=0"))
                    .Index(QStringLiteral("rp_bankrecp_date"), {QStringLiteral("ccode"), QStringLiteral("ddate")})
                    // Two stations storing the first opening at once must not
                    // leave two opening rows, whose sum nobody could read back.
                    .Unique(QStringLiteral("rp_bankrecp_opening"), {QStringLiteral("ccode")},
                            QStringLiteral("ibegin = 0")));
  return out;
}

}  // namespace AccSchemaParts
