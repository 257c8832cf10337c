// The exchange gain-and-loss definition as its window shows it: the entry
// account (role 5), the foreign-currency leaf accounts to revalue and the
// voucher type; and the checks of an entry account. Database failures
// throw DbError.
#pragma once

#include <QString>
#include <vector>

class LedgerEnv;

namespace TransferDef {

struct ExchangeRow {
  QString code;
  QString name;
  QString currency;
  bool marked = false;  // revalued (bexchange)
};

struct ExchangeDefinition {
  QString entryCode;  // the account holding role 5 ("" none)
  QString sign;       // voucher type word of the stored row ("" none)
  std::vector<ExchangeRow> rows;
};

ExchangeDefinition ReadExchange(LedgerEnv& env);
// "" when `text` names an account that can take the gain or loss (`code`
// receives it), else the refusal.
QString CheckEntryAccount(LedgerEnv& env, const QString& text, QString& code);

}  // namespace TransferDef
