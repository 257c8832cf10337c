// The customer and supplier balance tables: for a range of months the
// opening, the movements of the range and of the year and the closing of
// every pair (statistic item, detail item) of a partner book, with a
// subtotal after each statistic item (or one row per item in the summary
// view) and the total last. One grouped read of the auxiliary balances (the
// salesman's from the posted lines), one of the unposted lines when asked
// for; the closing range and direction filter the rows before the total is
// summed. The grid's 25 cells of a row are made here too.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "books/YebAux.h"
#include "partner/PartnerQuery.h"

class LedgerEnv;

namespace partner {

// How the window shows the table: the detail rows (详细) or one row per
// statistic item, and the subtotal rows of the detail view (小计).
struct BalanceView {
  bool detailRows = true;
  bool subtotals = true;
};

inline const QString kSubtotalText = QStringLiteral("小计：");
inline const QString kTotalText = QStringLiteral("合计：");

// The balance stage's key of an item on a side; a project item needs its
// class. Throws DbError for a project class that is no plain code.
basGrwl::AuxKey KeyOf(Item item, Side side, const QString& projectClass = {});

// The balance stage's query of a partner balance table (kinds 1, 2 and 4
// to 8).
basGrwl::AuxQuery BalanceQuery(const PartnerQuery& q, const BalanceView& view);

// The rows in key order with their subtotals (or group rows) and the total
// last; no row at all when none is left after the closing filter. Throws
// DbError (the database's failures, a missing item table).
std::vector<basGrwl::AuxBalanceRow> LoadBalance(LedgerEnv& env, const PartnerQuery& q,
                                                const BalanceView& view);

// The code and name of both levels of a row: [code1, name1, code2, name2].
QStringList LevelCells(const basGrwl::AuxBalanceRow& row, const PartnerQuery& q);

// "借" at 0.01 and above, "贷" at -0.01 and below, "平" between.
QString DirText(Money signedAmount);

// The 25 cells of a grid row: the two levels' codes and names ("小计：" or
// "合计：" in the first cell of a subtotal or the total, the item's own code
// and name in a group row of the summary view), the twenty balance cells
// (opening direction, quantity, foreign amount and amount; the range's
// debit and credit; the year's debit and credit; closing direction,
// quantity, foreign amount and amount) and the credit line (on lines, when
// the query asks for it). Figures read on
// their balance's side; zero shows empty; quantities in `quanDecimals`
// places. Lines and the total take their directions from the exact sign,
// subtotals and groups with the tolerance of DirText.
QStringList BalanceCells(const basGrwl::AuxBalanceRow& row, const PartnerQuery& q, const BalanceView& view,
                         int quanDecimals, Money creditLine = {});

// The credit lines of the side's partners that have one (iCusCreLine /
// iVenCreLine), by code: one read.
QHash<QString, Money> CreditLines(LedgerEnv& env, Side side);
// The credit line of one partner (0 when none or not found).
Money GetCreditInfo(LedgerEnv& env, Side side, const QString& code);

}  // namespace partner
