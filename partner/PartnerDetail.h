// The customer and supplier detail ledgers: every voucher line of a pair
// (statistic item, detail item) with its running balance, each pair opened
// by its balance before the first month and closed by "小计：" when it has
// lines, the book closed by "合计：". One keyed run of the book engine
// (account, then the items that are not the account), the partner's class
// and district joined from its archive; the three-column book of a partner
// keeps the engine's month and year-to-date rows instead. The figure cells
// of a row in the plain style and the pre-printed styles are here too.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "books/BookCondition.h"
#include "books/BookRow.h"
#include "books/BookSink.h"
#include "partner/PartnerQuery.h"

class DbConnection;
class LedgerEnv;

namespace partner {

// The engine's condition of a detail ledger of kinds 1 to 5, 7 and 8:
// the key after the account, the side's partner, the lines' conditions,
// the months; month and year rows only for the three-column book. A
// salesman book or a three-column book without its partner is refused
// (DbError with the message).
books::BookCondition DetailCondition(const PartnerQuery& q);

// Runs the detail ledger of `q` into `sink`: per pair its opening row (when
// its amount or foreign balance is not zero), its lines, then "小计：" with
// the pair's sums and closing when it had lines; at the end "合计：" over all
// pairs when any row was written. The three-column book: its opening, lines
// and the engine's 本月合计 and 本年累计 rows. Ranges of the query that the
// engine's line conditions do not hold (a partner range, a partner class or
// district) keep only the pairs inside them.
books::BookResult RunDetail(DbConnection& conn, const PartnerQuery& q, books::BookSink& sink,
                            const std::function<bool(qint64 rows)>& progress = {});

// The salesman books' one read of their lines (the valid lines of the
// side's partners that carry a salesman, up to the last month, in
// salesman, partner and date order) with its bound values.
struct SalesmanStatement {
  QString text;
  QVariantList params;
};
SalesmanStatement SalesmanLinesSelect(const PartnerQuery& q);

// The codes and names of both levels of a row: [code1, name1, code2, name2];
// empty for the cumulative and total rows.
QStringList DetailLevels(const books::BookRow& row, const PartnerQuery& q);

// One row's figures as the twelve figure cells take them.
struct MxzFigures {
  double price = 0, rate = 0;
  books::Figures debit, credit;
  QString dir;             // "借", "贷" or "平"
  books::Figures balance;  // on the side of dir
};
// The figures of a book row: the line's rate on a foreign-currency ledger,
// the unit price over the amounts (the foreign amounts on such a ledger)
// where the quantities differ.
MxzFigures FiguresOf(const books::BookRow& row);

// The options the figures are formatted with.
struct FigureFormat {
  int quanDecimals = 2;
  int priceDecimals = 2;
  int rateDecimals = 2;  // of the currency shown (foreigncurrency.idec; 2 without one)
};

// The twelve cells in `style`: -1 plain (price, rate, debit quantity,
// foreign, amount, credit quantity, foreign, amount, direction, balance
// quantity, foreign, amount), or the pre-printed styles 0, 1, 21, 22, 31,
// 32; any other style gives no cells. Zero shows empty.
QStringList FormatMxzFigures(const MxzFigures& f, const FigureFormat& format, int style = -1);

// The decimals of a currency's rate (2 when it is not kept or has none).
int GetExchDec(DbConnection& conn, const QString& currency);

// The 21 cells of a grid row: month, day, the two levels, voucher number,
// voucher clue ("ibook,iperiod,csign,ino_id"), digest ("*" before an
// unposted line's) or the row's label, and the plain figure cells.
QStringList DetailCells(const books::BookRow& row, const PartnerQuery& q, const FigureFormat& format);

inline const QString kDetailSubtotal = QStringLiteral("小计：");
inline const QString kDetailTotal = QStringLiteral("合计：");

}  // namespace partner
