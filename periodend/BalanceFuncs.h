// The balance operations of transfer formulas (Qc … Wje): posted balances
// and movements of one account, read from GL_accsum or, when auxiliary items
// narrow it, from GL_accass. Every value is bound; the formula's text never
// reaches the database.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

namespace BalanceFuncs {

// The period of the whole fiscal year.
inline constexpr int kYear = 30;

// What one operation asks for. An empty item means all items of that
// dimension; with no item at all the account's own balance row is read.
struct Query {
  QString code;           // account code (its sub-accounts' auxiliary rows count)
  int period = 1;         // 1..12, or kYear
  bool accountDebit = true;  // the account's balance direction
  // Balances: the side asked for (true debit), none for the account's own
  // direction. Movements: the side, debit when none.
  std::optional<bool> debit;
  QString dept, person, cus, sup, item;
  QString itemClass;  // with `item`
};

// Each throws DbError when the database cannot be read. Amounts and foreign
// amounts are exact to the ten-thousandth; quantities keep every decimal
// stored.
// Balance: with a side, the balance when it lies on that side, else 0;
// without one, signed in the account's direction. The year's opening is
// that of month 1, its closing that of month 12.
double Qc(DbConnection& conn, const Query& q);
double Wqc(DbConnection& conn, const Query& q);
double Sqc(DbConnection& conn, const Query& q);
double Qm(DbConnection& conn, const Query& q);
double Wqm(DbConnection& conn, const Query& q);
double Sqm(DbConnection& conn, const Query& q);
// Movement of the month (the year: months 1..12) on the side.
double Fs(DbConnection& conn, const Query& q);
double Wfs(DbConnection& conn, const Query& q);
double Sfs(DbConnection& conn, const Query& q);
// Movement of months 1 up to the month on the side.
double Lfs(DbConnection& conn, const Query& q);
double Wlfs(DbConnection& conn, const Query& q);
double Slfs(DbConnection& conn, const Query& q);
// Net movement (debit minus credit), signed in the account's direction.
double Je(DbConnection& conn, const Query& q);
double Wje(DbConnection& conn, const Query& q);
double Sje(DbConnection& conn, const Query& q);

// The operation of a function name ("QC" … "SJE"), nullptr for another.
using Operation = double (*)(DbConnection&, const Query&);
Operation ByName(const QString& upperName);

// The function `upperName` for every combination of the auxiliary columns
// `groupColumns` (of cdept_id, cperson_id, ccus_id, csup_id, citem_id) at
// once: one grouped statement instead of one per item, keyed by GroupKey of
// the columns' values. A combination without rows is absent (its figure is
// 0). Throws DbError, also for another column or name.
QHash<QString, double> Grouped(DbConnection& conn, const QString& upperName, const Query& q,
                               const QStringList& groupColumns);
QString GroupKey(const QStringList& values);

}  // namespace BalanceFuncs
