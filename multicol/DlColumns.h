// The column model of the multi-column ledgers: which accounts a ledger
// analyses in which columns, the column a voucher line belongs to, and the
// accounts the columns reach. A general ledger takes its columns from its
// definition in GL_bmulti; the department, project and person ledgers take
// the next-grade sub-accounts of the analysed account that keep that item.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <vector>

#include "outside/CodeScheme.h"

class DbConnection;

namespace basDLZ {

// Which ledger a column list is for; the value is the mode of the windows.
enum class DlMode : std::uint8_t {
  General = 1,
  Dept = 2,
  Project = 3,
  Person = 4,
  Customer = 5,
  Supplier = 6
};

// The layout of the whole ledger, kept in every column.
enum class DlKind : std::uint8_t {
  None = 0,            // the empty record of a build that found nothing
  AfterDebit = 1,      // analysis after the balance, debit analysis
  AfterCredit = 2,     // analysis after the balance, credit analysis
  FrontBalance = 3,    // analysis columns in front, balance shown
  FrontNoBalance = 4,  // analysis columns in front, no balance
};

// What a column outputs besides its amount (GL_bmulti.is_f).
enum class DlOutput : std::uint8_t { Amount = 0, QuantityAmount = 1, ForeignAmount = 2, QuantityForeign = 3 };
bool OutputsQuantity(DlOutput o);
bool OutputsForeign(DlOutput o);

struct DlColumn {
  QString Code;  // account of the column
  QString Name;  // caption
  // Grid columns of the column's amount (both layouts), quantity and
  // foreign amount (in front only); set by the layout, 0 before.
  int AmtCol = 0;
  int QtyCol = 0;
  int FcCol = 0;
  bool InFront = false;
  bool IsDebit = false;
  DlKind Kind = DlKind::None;
  // Amount analysis: only lines on the column's own side belong to it.
  // False: balance analysis, lines of both sides.
  bool SingleSide = false;
  DlOutput OutFormat = DlOutput::Amount;
  // Set by the computation: left out of the opening total.
  bool Nested = false;
};

// One account of the chart as the ledgers read it.
struct DlAccount {
  QString name;
  QString currency, measure;  // "" when the account keeps none
  int grade = 0;
  bool leaf = true;
  bool debit = true;  // balance direction
  bool dept = false, person = false, project = false;
  bool customer = false, supplier = false;
  QString itemClass;               // cass_item of a project account
  std::array<bool, 10> defines{};  // the account uses free item n + 1
};

// The chart read once: accounts by code, and the coding scheme.
class DlChart {
 public:
  DlChart() = default;
  // Reads the chart of `conn`'s account set, under the account coding
  // scheme given (the account set's, from the login), or when that is
  // empty the one the chart's codes follow (the length of each grade's
  // codes). With `under`, only the accounts at or under one of those codes
  // and the accounts above them (up to the first grade, which the scheme
  // is read from): one statement of two bound lists, whatever the number
  // of codes, that never walks the rest of the chart. Throws DbError when
  // the database fails.
  static DlChart Load(DbConnection& conn, const CodeScheme& scheme = {}, const QStringList& under = {});
  // A chart of its own (tests, callers that hold one already).
  DlChart(QHash<QString, DlAccount> accounts, CodeScheme scheme)
      : accounts_(std::move(accounts)), scheme_(std::move(scheme)) {}

  const DlAccount* Find(const QString& code) const;
  QString Name(const QString& code) const;
  const CodeScheme& Scheme() const { return scheme_; }
  // The end accounts at or below `code`, by code (an end account is its own).
  QStringList LeavesUnder(const QString& code) const;
  const QHash<QString, DlAccount>& Accounts() const { return accounts_; }

 private:
  QHash<QString, DlAccount> accounts_;
  CodeScheme scheme_;
};

// The columns of one ledger and the operations on them. The list is the
// ledger's own (two windows keep two lists).
class DlColumnSet {
 public:
  // Rebuilds the list. General: the rows of definition `ledgerName` on
  // `acctCode` in GL_bmulti, in column order. Dept / Project / Person: the
  // accounts one grade below `acctCode` that keep departments, projects
  // (with an item class) or persons, by code, all on the analysed account's
  // side, amount analysis when `singleSide`. Answers false, leaving one empty
  // record, when nothing was found. Throws DbError when the database fails.
  bool InitDlCols(DbConnection& conn, const DlChart& chart, DlMode mode, const QString& acctCode,
                  bool singleSide = true, const QString& ledgerName = {});
  // Takes a list made elsewhere (the partner ledgers fill the same fields).
  void SetCols(DlMode mode, const QString& acctCode, std::vector<DlColumn> cols);

  DlMode Mode() const { return mode_; }
  const QString& KmCode() const { return kmCode_; }
  const std::vector<DlColumn>& Cols() const { return cols_; }
  std::vector<DlColumn>& Cols() { return cols_; }
  // Whether some column names an account (false after an empty build).
  bool HasColumns() const;
  // Key of the saved widths: the i_id of the first GL_bmulti row of the
  // analysed account in the general mode (-1 when there is none), 3 else.
  int WidthIndex() const { return widthIndex_; }

  // The column of a line of account `acctCode` on the debit side when
  // `isDebitLine`: the nearest ancestor (or the account itself) through the
  // grades of `scheme` whose column takes that side, the first in list
  // order among equal codes. False (outputs untouched) when none does or
  // the code's length is no grade length.
  bool FindDlCol(const CodeScheme& scheme, const QString& acctCode, bool isDebitLine, int& colIndex,
                 int& amtCol) const;
  // The end accounts under the columns in column order (a leaf under two
  // nested columns listed twice; a column outside the chart adds none).
  QStringList GetEndCodes(const DlChart& chart) const;
  // The same accounts as one scope of the book engine: the column codes
  // with any code under another one left out, by code.
  QStringList EndScope() const;

 private:
  DlMode mode_ = DlMode::General;
  QString kmCode_;
  int widthIndex_ = -1;
  std::vector<DlColumn> cols_{DlColumn{}};
};

// "YYYY.MM.DD" of a date (or a date text); "" for Null, an empty text and
// the zero date.
QString FormatDlDate(const QVariant& value);

// The parent accounts, one grade up, of a list of entries "code name" in
// code order: each parent once, as "code name"; empty when every entry is of
// the first grade.
QStringList FillUpKm(const DlChart& chart, const QStringList& source);

// The names of the general ledgers (GL_bmulti, by analysed account) or,
// with `comprehensive`, of the comprehensive ones (GL_bMultiGroup, by name).
QStringList FillDlzName(DbConnection& conn, bool comprehensive = false);

}  // namespace basDLZ
