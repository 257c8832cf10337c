// The display filter the cashier windows share (条件录入窗): a date range,
// settlement styles, a ticket number, a side and an amount. Windows hide the
// rows that fail it; printing leaves hidden rows out. The tests live here,
// apart from the windows, so every window filters the same way.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class DbConnection;

namespace BankMatch {

struct FilterValues {
  bool active = false;      // false: 取消过滤, every row shows
  QString startDate;        // "yyyy.mm.dd" texts, compared as text; empty = no bound
  QString endDate;
  QStringList settleCodes;  // chosen settlement codes; empty = any
  bool noSettle = false;    // the "无" entry: rows without a style pass
  QString ticket;
  int side = 0;             // 0 any, 1 借, 2 贷
  QString amount;           // amount text; empty = any
};

// A row as the filter sees it: its texts.
struct FilterRow {
  QString date;
  QString settle;
  QString ticket;
  QString side;    // "借" / "贷"
  QString amount;  // formatted amount
};

// The reconciliation window's rule: every given value must hold; the
// style passes when the row's code is one of the chosen codes (whole codes,
// so "2" is not taken for "201") or, without a style, when "无" was chosen;
// ticket and style ignore letter case; amounts compare as numbers.
bool Passes(const FilterValues& f, const FilterRow& row);

// The numeric value of an amount text ("1,234.50"), 0 for an empty or bad text.
qint64 AmountUnits(const QString& text);

// 对照: the filter that shows the other side's counterparts of a line. On
// the ticket column, the ticket alone; otherwise side and amount: the
// counterpart side is 借 when the line's side faces a debit statement
// direction ("借" with debit, "贷" with credit), else 贷.
FilterValues Counterparts(const FilterRow& line, bool onTicketColumn, bool debitDirection);

// The settlement styles a filter or a statement line can choose: (code,
// name) of the end styles, by code.
QList<QPair<QString, QString>> SettleStyles(DbConnection& conn);

}  // namespace BankMatch
