// Selling-price (planned-price) cost-of-sales generation: for every cost
// leaf, and every department and project of one that keeps them, the
// difference rate of its difference and stock accounts is applied to the
// base balance (sales at selling price, or cost at planned price); the
// trial table shows the rows, and its confirmation makes one voucher by the
// month-end method. Window-free; database failures throw DbError.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "outside/Money.h"
#include "periodend/VouchTemp.h"

class EngineReporter;
class LedgerEnv;

namespace TransferGen {

// One cost leaf of the list, with the stock leaf's unit at its position.
struct SellPriceListRow {
  QString code, name, unit;
};
// Empty unless the stock role comes first and the cost role next.
std::vector<SellPriceListRow> SellPriceList(LedgerEnv& env);

// One row of the trial table.
struct SellTrialRow {
  QString costCode, costName, costCurrency;
  QString dept, deptName, item, itemName, itemClass;
  std::optional<double> quantity;  // under 售价法 only
  QString unit;
  double rate = 0;  // difference rate, six places (shown x 100)
  Money base;       // sales (售价法) or cost (计划价法) balance
  Money diff;       // base x rate, to the cent
  Money cost;       // 月末结转成本: base - diff; 月末调整成本: diff
  QString diffCode, diffName, diffCurrency;
  QString stockCode, stockName, stockCurrency;
  Money values[4];  // the formula's items 1 to 4
};

struct SellPriceRun {
  QString sign;         // voucher type word
  QString method;       // "售价法" or "计划价法"
  QString rateMethod;   // "综合差异率" or "个别差异率"
  QString monthEnd;     // "月末结转成本" or "月末调整成本"
  QString items[4];     // the formula's items ("差异科目期初余额" ...), "" for none
  QString opUp, opDown;  // "+" or "-"
  // The trial table's heading values.
  QString signText, stockText, revenueText, diffText, formulaText;
  std::vector<SellTrialRow> rows;
  bool anyDept = false, anyItem = false;
  bool SalePrice() const { return method == QStringLiteral("售价法"); }
  bool Carries() const { return monthEnd == QStringLiteral("月末结转成本"); }
};

// The run for months `start`..`end` (1..12). Refusals (caption "转账",
// "数据溢出" for figures or sums of balances past what an amount holds)
// answer nothing; so does No to the question about unposted vouchers up to
// the end month.
std::optional<SellPriceRun> SellPriceRunFor(LedgerEnv& env, EngineReporter& reporter, int start, int end);

// The voucher of the trial rows by the month-end method: 月末调整成本 debits
// the difference and credits the cost of each row with a difference;
// 月末结转成本 debits cost and difference and credits the stock with the base.
// Quantities to `quantityDecimals` places. Business type: the method +
// "销售成本", number "0001".
QList<GeneratedLine> SellPriceLines(const SellPriceRun& run, const QString& digest, int quantityDecimals);

}  // namespace TransferGen
