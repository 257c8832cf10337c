// Cost-of-sales generation: for every leaf of the cost account, the
// quantity sold in a range of months (the credit quantity of the matching
// revenue leaf) is carried at the average price of the matching stock leaf
// at the end of the range; by department and project where the leaves keep
// them. The overview shows the computation; its confirmation makes one
// voucher, stock credited and cost debited. Window-free; database failures
// throw DbError.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "outside/Money.h"
#include "periodend/VouchTemp.h"

class EngineReporter;
class LedgerEnv;

namespace TransferGen {

// One leaf of the cost account with the unit and currency of the stock
// leaf at the same position.
struct CostListRow {
  QString code, name, unit, currency;
  bool dept = false;  // keeps departments
  bool item = false;  // keeps projects of a class
};

struct CostList {
  QString stock, revenue, cost;  // the accounts holding roles 2, 3 and 4
  std::vector<CostListRow> rows;
};

// The cost leaves; empty when the three roles are not held in turn.
CostList CostOfSalesList(LedgerEnv& env);

// One row of the overview: a leaf triple, or one department and project of
// it. Quantities are plain numbers, amounts to the cent.
struct CostOverviewRow {
  QString costCode, costName, unit;
  QString dept, deptName, item, itemName, itemClass;
  double sold = 0;      // credit quantity of the revenue leaf over the range
  Money soldAmount;     // its credit amount
  double stockQty = 0;  // closing stock of the end month, signed debit-positive
  Money stockAmount;
  double carryQty = 0;
  std::optional<double> price;  // average unit price (stock currency), none when no stock quantity
  std::optional<Money> foreign;  // foreign amount carried: stock kept in a currency
  double rate = 0;
  int rateDecimals = 0;
  std::optional<Money> amount;  // none when it cannot be converted (rate 0)
  QString stockCode, stockName, stockCurrency;
  bool notCarried = false;  // "不转": the stock is not carried below zero
};

struct CostOverview {
  QString sign, signName;  // voucher type word and name
  QString stockCode, stockName, revenueCode, revenueName;
  std::vector<CostOverviewRow> rows;
  bool anyDept = false, anyItem = false, anyForeign = false;  // which column pairs to show
};

// The run for months `start`..`end` (1..12). Refusals (caption "转账",
// "数据溢出" for figures or sums of balances past what an amount holds)
// answer nothing; so does No to the question about unposted vouchers up to
// the end month, or to an over-sale question, which abandons the whole run.
std::optional<CostOverview> CostOfSalesRun(LedgerEnv& env, EngineReporter& reporter, int start, int end,
                                           const CostList& list);

// The voucher digest: "<start>销售成本结转" for one month, else
// "<start>至<end>销售成本结转"; `words` names the method for the selling-price
// kind ("售价法"), empty here.
QString CostDigest(const QString& startText, const QString& endText, bool oneMonth, const QString& words = {});

// The voucher of the overview: per carried row with an amount, the stock
// line (credit) and the cost line (debit). Empty when no row is carried.
// Business type "销售成本", number "0001".
QList<GeneratedLine> CostOfSalesLines(const CostOverview& overview, const QString& digest);

}  // namespace TransferGen
