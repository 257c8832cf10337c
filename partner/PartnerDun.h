// The customer dunning letter and the supplier statement (客户往来催款单 /
// 供应商往来对账单) of one partner on one account: every line up to a
// cut-off date (or of every date), open ones or all, posted ones or all,
// with the total and balance rows; the cut-off's checks.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "individual/GrDun.h"
#include "partner/PartnerBooks.h"

class LedgerEnv;

namespace partner {

// "客户往来催款单" / "供应商往来对账单".
QString DunTitle(Side side);

struct DunQuery {
  QString code, partner;
  QDate cutoff;  // invalid: every date
  bool showCleared = false;
  bool includeUnposted = false;
};

// The lines of every period of normal vouchers, in date and voucher order,
// and their sums. Throws DbError.
GrDun::Letter LoadDunLetter(LedgerEnv& env, Side side, const DunQuery& q);

// Every partner of the side with a line of the account, whatever its
// date, posting or clearing, in code order: the letters a print of all
// partners visits. Throws DbError.
QStringList PartnersOfLetter(LedgerEnv& env, Side side, const QString& code);

// A typed cut-off: "" is no cut-off (valid, `out` invalid); otherwise the
// refusal of a date that is no date ("日期非法！"), lies before the ledger
// start ("分析的截止日期必须大于本账套的启动日期！") or after the year
// ("分析的截止日期必须在本年度范围内！"); "" when accepted.
QString CheckCutoff(LedgerEnv& env, const QString& text, QDate& out);

}  // namespace partner
