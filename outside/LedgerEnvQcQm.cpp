// One side of a period's opening or closing, as the project statistics read
// it: a thin call of the one balance read behind the getters, with the
// auxiliary arguments given in the order of the items the account keeps.
#include "outside/LedgerEnv.h"

Money LedgerEnv::Qc(int period, const QString& code, bool debitSide, const QString& aux1,
                    const QString& aux2) {
  return sideOfYe(period, code, debitSide, aux1, aux2, false);
}

Money LedgerEnv::Qm(int period, const QString& code, bool debitSide, const QString& aux1,
                    const QString& aux2) {
  return sideOfYe(period, code, debitSide, aux1, aux2, true);
}

Money LedgerEnv::sideOfYe(int period, const QString& code, bool debitSide, const QString& aux1,
                          const QString& aux2, bool closing) {
  KmInfo k;
  if (period < 1 || period > 12 || !GetKmInfo(code, k)) return Money();
  // The account's items in their fixed order take the arguments in turn.
  AuxKeyValues key{.deptWithSubs = true};
  QString* kept[5] = {};
  int n = 0;
  if (k.IsDept) kept[n++] = &key.dept;
  if (k.IsPerson) kept[n++] = &key.person;
  if (k.IsCus) kept[n++] = &key.cus;
  if (k.IsSup) kept[n++] = &key.sup;
  if (!k.ItemClass.isEmpty()) {
    kept[n++] = &key.item;
    key.itemClass = k.ItemClass;
  }
  const QString args[2] = {aux1.trimmed(), aux2.trimmed()};
  for (int i = 0; i < 2; ++i) {
    if (args[i].isEmpty()) continue;
    // An argument for an item the account does not keep names no balance.
    if (i >= n) return Money();
    *kept[i] = args[i];
  }
  YeInfo ye;
  if (!readYe(code, period, key, ye, closing, false)) return Money();
  const QString& dir = closing ? ye.EndDir : ye.BeginDir;
  const qint64 amount = closing ? ye.EndAmt : ye.BeginAmt;
  return dir == (debitSide ? QStringLiteral("借") : QStringLiteral("贷")) ? Money::FromUnits(amount)
                                                                          : Money();
}
