// What the component's small pickers offer: the voucher types and settlement
// styles of the drop-down pick list, the months of the period picker and the
// rows of the accounting calendar. Read here so the windows only show them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class DbConnection;
class VoucherEnv;

namespace PickLists {

enum Kind { VoucherTypes = 1, SettleStyles = 2 };

// Items of the pick list: voucher types in their order ("收  收款凭证"),
// settlement styles by code ("202  转账支票", a trailing " Y" for the
// styles flagged in the archive). Empty for another kind or an empty table.
QStringList Items(DbConnection& conn, int kind);
// The answer an item gives: its text before the first double space (the
// type word or the style code); the whole text when it has none.
QString Answer(const QString& item);

// The twelve months of the login year, item n-1 = period n ("2026.03").
QStringList Months(const VoucherEnv& env);

// The accounting calendar, a row a period: "03", "2026.03.01", "2026.03.31".
QList<std::array<QString, 3>> CalendarRows(const VoucherEnv& env);

}  // namespace PickLists
