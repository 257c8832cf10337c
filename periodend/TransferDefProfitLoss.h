// The period profit-and-loss definition as its window shows it: every leaf
// account of a profit-and-loss class with the account its balance is
// carried to, the profit account holding the role, and the checks of a
// typed pair. Database failures throw DbError.
#pragma once

#include <QString>
#include <vector>

class LedgerEnv;

namespace TransferDef {

struct PlRow {
  QString code;  // the profit-and-loss account
  QString name;
  QString kindName;   // its auxiliary kind (GetFzhsName)
  QString itemClass;  // its project class when its kind keeps projects
  QString profitCode;
  QString profitName;
  QString profitKind;
  QString profitClass;
};

struct PlDefinition {
  QString profitCode;  // the account holding the profit role
  QString sign;        // voucher type word of the stored pairs
  std::vector<PlRow> rows;
};

// The words of the window by industry type: caption, profit-account word,
// profit-and-loss-account word.
struct PlWords {
  QString caption;
  QString profitWord;
  QString plWord;
};
PlWords WordsOf(int industryType);

// Every leaf account of the profit-and-loss classes in code order with its
// stored pair, the profit account and the voucher type.
PlDefinition ReadPlDefinition(LedgerEnv& env);
// Fills the profit columns of a row from `profitCode` ("" empties them).
void SetProfit(LedgerEnv& env, PlRow& row, const QString& profitCode);
// The profit account typed into a row under the box's account `boxCode`:
// "" when accepted (`text` becomes the trimmed code), else the refusal.
QString CheckProfitCell(LedgerEnv& env, const QString& boxCode, QString& text);
// CheckSyKm over every row with a profit account; the first refusal.
QString CheckPlRows(LedgerEnv& env, const std::vector<PlRow>& rows);

}  // namespace TransferDef
