// A balance as the books state it: the direction of a signed (debit
// positive) amount and the figures on that side. Shared by the balance
// getters and the balance lists of the ledger environment.
#pragma once

#include <QString>

namespace LedgerEnvSide {

inline void OnSide(qint64 amt, qint64 fc, double qty, QString& dir, qint64& a, qint64& f, double& q) {
  const int sign = amt < 0 ? -1 : 1;
  dir = amt > 0 ? QStringLiteral("借") : amt < 0 ? QStringLiteral("贷") : QStringLiteral("平");
  a = sign * amt;
  f = sign * fc;
  q = sign * qty;
}

}  // namespace LedgerEnvSide
