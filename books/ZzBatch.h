// Which accounts the general ledger batch print prints: the range (its last
// code with the sub-accounts), grades as numbers or end accounts only, the
// chosen book format or every account, whether an account without movements
// (with or without a balance) is printed, and the operator's query rights.
#pragma once

#include <QList>
#include <QString>

#include "books/ZzConditions.h"

class LedgerEnv;

struct ZzBatchOptions {
  ZzConditions range;         // account range, grades or end accounts only
  QString format;             // the chosen book format
  bool onlyOwnFormat = false;  // print only accounts whose own format is the chosen one
  bool withBalance = false;   // 科目有年初余额但本年无发生也打印
  bool everything = false;    // 科目无年初余额，本年无发生也打印
};

struct ZzBatchChoice {
  QList<ZzAccount> accounts;    // in code order
  bool formatMismatch = false;  // an account was left out for its own format
};

// The accounts to print, decided in two reads (the chart and the balances of
// the year), never one per account. Throws DbError.
ZzBatchChoice ZzBatchAccounts(LedgerEnv& env, const ZzBatchOptions& options);
