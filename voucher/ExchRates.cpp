// Reads foreigncurrency and exch for the voucher lines' conversions.
#include "voucher/ExchRates.h"

#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/ExchRateRead.h"
#include "outside/Log.h"

namespace ExchRates {

// Looks up how a currency converts and which rate applies, both over the caller's connection. A
// DbError stops here: it is logged and answered with false or 0, so the caller cannot tell a
// failed read from a missing record.
bool Info(DbConnection& conn, const QString& name, BillCells::ExchRule& out) {
  if (name.isEmpty()) return false;
  try {
    auto rs = conn.OpenRecordset(
        QStringLiteral(
            "SELECT cexch_name, bcal, iRateDec, nErrorRate FROM foreigncurrency WHERE cexch_name = ?"),
        dbOpenSnapshot, {name});
    if (rs->Eof()) return false;
    BillCells::ExchRule r;
    r.ExchName = rs->Text(QStringLiteral("cexch_name"));
    // bcal: 1 (or unset) multiplies, 0 divides.
    r.CalcByMul = rs->IsNull(QStringLiteral("bcal")) || rs->Int(QStringLiteral("bcal")) != 0;
    // The decimals are held to 0..10: a stored 12 becomes 10 and -1 becomes 0, while a null keeps
    // ExchRule's default.
    if (!rs->IsNull(QStringLiteral("iRateDec")))
      r.RateDecDgt = std::clamp(static_cast<int>(rs->Int(QStringLiteral("iRateDec"))), 0, 10);
    r.ErrLimit = rs->Dbl(QStringLiteral("nErrorRate"));
    // Assigned only after the last column is read, so an error halfway cannot leave a mixed
    // record.
    out = r;
    return true;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return false;
  }
}

double Rate(DbConnection& conn, const QString& name, int kind, const QDate& date, int period) {
  try {
    return ExchRateRead::Rate(conn, name, kind, date, period);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return 0;
  }
}

}  // namespace ExchRates
