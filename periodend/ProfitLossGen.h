// Period profit-and-loss generation: the closing balances of the chosen
// month of the marked profit-and-loss accounts are carried to the profit
// accounts they are paired with, one voucher: a line clearing each balance
// (per auxiliary key where the account keeps them) and a line per profit
// account and key receiving the sum.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class EngineReporter;
class LedgerEnv;
class VouchTemp;

namespace ProfitLossGen {

// One stored pair as the generation window lists it.
struct Row {
  QString code, name, kindName, itemClass, currency, unit;
  bool debit = true;  // the P&L account's balance direction
  QString profitCode, profitName, profitKind, profitClass, profitCurrency, profitUnit;
};

struct Definition {
  QString sign;  // the voucher type of the stored pairs
  std::vector<Row> rows;
};
// The stored pairs in their order. Throws DbError.
Definition List(LedgerEnv& env);

enum class Outcome { Declined, Refused, NothingMarked, NothingGenerated, Generated };

// Carries the balances of `month` of the `marked` rows into `table`
// (rebuilt in its profit-and-loss form). Messages go to `reporter` under
// "转账": a refused pair stops everything before anything is written, as
// balances whose sum passes what an amount holds do ("数据溢出", Refused).
// Throws DbError when the balances or the table cannot be read or written.
Outcome Generate(LedgerEnv& env, EngineReporter& reporter, const QString& sign, const std::vector<Row>& marked,
                 int month, VouchTemp& table, const std::function<void(const QString&)>& progress = {});

}  // namespace ProfitLossGen
