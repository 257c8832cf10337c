// Opening balances of the chart: the rows of the opening grid read from
// GL_accsum, and the storage of typed openings with their roll-up into
// every ancestor account, in one transaction.
//
// A balance row keeps its amount as an absolute value beside a direction
// text; the foreign amount and quantity of the same side are signed against
// that text ("平" counting as debit). In memory a value is signed on the
// account's normal side (positive = its normal side); the accumulated debit
// and credit are plain totals.
#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

#include "outside/Money.h"

class DbConnection;
class LedgerEnv;

namespace Qc {

// A refusal of the storage (a lock not held, a non-leaf or auxiliary
// account): the text is shown as it is; nothing was written.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

// Which month the openings are entered for: the start month in the start
// year, else month 1. From month 2 on, period 1 carries the year-start
// balance with the debit and credit accumulated before the start month.
struct Layout {
  int currentPeriod = 1;
  bool HasFirstMon() const { return currentPeriod >= 2; }
};
Layout LayoutOf(LedgerEnv& env);

enum class RowKind { Amount, Foreign, Quantity };

// The four figures of a grid row. Quantities use the same fixed-point type
// (four decimals).
struct Figures {
  Money yearStart;  // derived: opening + credit - debit (debit-normal)
  Money cumDebit;
  Money cumCredit;
  Money opening;
  bool IsZero() const { return yearStart.IsZero() && cumDebit.IsZero() && cumCredit.IsZero() && opening.IsZero(); }
  bool operator==(const Figures&) const = default;
};
// The year-start balance that the other three give.
Money YearStartOf(Money opening, Money cumDebit, Money cumCredit, bool bproperty);

// One row of the opening grid.
struct GridRow {
  QString code;
  QString name;     // ccode_name, or ccode_engl when that is missing
  QString engName;  // ccode_engl, or ccode_name
  bool bProperty = true;
  int grade = 1;
  QString kind;  // auxiliary kind code, "" for none
  RowKind rowKind = RowKind::Amount;
  bool isEnd = false;
  Figures values;
  bool hasSum = false;  // the account had its rows of the current period
  QString unit;         // home currency, currency name or unit
  int decimals = 2;
  int link1 = -1;  // account row: first sub-row; sub-row: its account row
  int link2 = -1;  // account row: the quantity row when both sub-rows exist; sub-row: the other one
  QString cass;    // project class of the account
};

// Every account in code order, each followed by its foreign-currency row
// (when it keeps a currency) and its quantity row (when it keeps a unit).
// Non-leaf foreign and quantity rows show the sums of the leaf rows below
// them. Two queries, whatever the size of the chart.
QList<GridRow> LoadRows(LedgerEnv& env, const Layout& layout);

// The stored figures of one account in one row kind (zero without rows).
Figures ReadFigures(LedgerEnv& env, const Layout& layout, const QString& code, RowKind kind);

// Whether the opening of an account of auxiliary kind `kind` comes from its
// detail window (so the grid does not take it): every kind but a customer or
// supplier account whose partner side is kept outside the ledger.
bool OpeningFromDetail(const QString& kind, bool ctlStlCust, bool ctlStlProvid);
// Whether a grid cell takes input (columns 3 year-start, 4 debit, 5 credit,
// 6 opening): leaf rows only, never the derived year-start, the debit and
// credit only from start month 2 on, and the opening of an auxiliary
// account only where it does not come from the detail window.
bool CellEditable(const GridRow& row, int column, const Layout& layout, bool ctlStlCust, bool ctlStlProvid);

// A typed row of a leaf account entered in the grid.
struct Entry {
  QString code;
  RowKind kind = RowKind::Amount;
  Figures typed;  // yearStart is derived again from the other three
};

// Raises Refusal once a voucher line of months 1 to 12 is posted: the
// openings are read-only from then on, and a window opened in edit mode
// before another station posted must not rewrite the twelve months over
// the posted movements. Called inside each writer's transaction.
void RefuseOncePosted(DbConnection& conn);

// Stores the entries in one transaction: the account's twelve rows take
// the typed figures (missing periods are completed first), and for an
// amount row every ancestor moves by the change. With verifyLocks, the
// account and its first-grade account must be locked by this station
// (LedgerEnv::LockKm), checked inside the transaction. An auxiliary
// account's opening must stay as its detail rows made it. Raises Refusal or
// DbError; then nothing is written.
void SaveOpenings(LedgerEnv& env, const Layout& layout, const QList<Entry>& entries, bool verifyLocks);

// The checked sum a + b of an opening figure of `code` (ten-thousandths):
// one past the int64 range is far past what an account carries and raises
// the Refusal of CheckOpening.
qint64 OpeningPlus(qint64 a, qint64 b, const QString& code);
// Raises Refusal naming `code` ("科目[1599]的期初余额超出范围：…") when an
// opening or year-start balance (debit-signed) passes
// AmountLimits::kOpeningMaxUnits, so that a year of months added to it
// still fits what a balance column holds.
void CheckOpening(const QString& code, qint64 yearStart, qint64 opening);

// The codes of an account from its first-grade account down to itself, as
// far as the chart holds them.
QStringList ChainOf(LedgerEnv& env, const QString& code);

// Inserts the missing periods 1..12 of an account's GL_accsum rows (zero,
// 平) — a key with some periods only is completed, never duplicated.
void CompleteRows(LedgerEnv& env, const QString& code);

// The amounts of an account's period-1 row, turned to the debit side (the
// year-start and opening; the accumulated debit and credit as they stand).
struct AmountChange {
  qint64 yearStart = 0, debit = 0, credit = 0, opening = 0;
};
AmountChange StoredAmounts(LedgerEnv& env, const QString& code);
// Moves the amount rows of each code of `ancestors` by the change (their
// foreign amounts and quantities stay), completing missing periods first.
void MoveAncestors(LedgerEnv& env, const Layout& layout, const QStringList& ancestors, const AmountChange& change);

}  // namespace Qc
