// Balances of auxiliary items: one row per key of a key set (department,
// person, customer, supplier, project item or account, one level or two)
// with the opening, the months' and the year's debit and credit and the
// closing, as amount, foreign amount and quantity; subtotal rows after each
// group of the first (and second) key and a total row last, each row
// marked with its kind. The individual, department and partner balance
// books run on it; the grid layout of the individual and department
// books' twenty figure columns is here too.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

#include "outside/Money.h"

class DbConnection;
class LedgerEnv;

namespace basGrwl {

// A condition on a column of the balance or line row.
struct AuxWhere {
  enum class Op {
    Equals,       // column = value
    CodeAndSubs,  // the code and its sub-codes
    IsNull,
    NotNull,
    From,          // column >= value
    UpToWithSubs,  // column up to value and its sub-codes
    In,            // column is one of `values` (bound; a long list through a key table); none: no row
  };
  // "ccode", "cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class",
  // "citem_id", "persondept" for the department of AuxKey::PersonDepartment,
  // "itemcategory" for the category of the project of AuxKey::ProjectItem
  // and AuxKey::ProjectCategory; the partner's class and district from its
  // archive ("cusclass", "cusdistrict", "venclass", "vendistrict"); the
  // lines' salesman "cname" (key sets read from the lines only).
  QString column;
  Op op = Op::Equals;
  QString value;
  QStringList values;  // Op::In
};

// One key of a key set: the expression of its code over the balance or line
// row (aliased a), the expressions of its names and the joins that bring
// them. Made by the functions below only, so that no text of the caller's
// data reaches the statement.
struct AuxKey {
  QString code;
  QStringList names;
  QStringList joins;            // in the order they must appear; equal joins are made once
  QString table;                // a table of the joins that the schema must hold
  std::vector<AuxWhere> where;  // conditions the key brings along
  // The balances keep no such item: the posted figures come from the posted
  // voucher lines, the opening from the opening detail lines of period 0
  // and the lines of the months before the first.
  bool linesOnly = false;

  static AuxKey Department();  // cdept_id: code, name
  // The department of an individual balance: its own, or, on an account that
  // keeps persons without departments, the person's department.
  static AuxKey PersonDepartment();
  static AuxKey Person();    // cperson_id: code, name
  static AuxKey Customer();  // ccus_id: code, abbreviation
  static AuxKey Supplier();  // csup_id: code, abbreviation
  static AuxKey Account();   // ccode: code, Chinese and English name
  // The partner's statistic items, read from its archive joined to the row's
  // customer or supplier: its class (code, name) and its district (code,
  // name). A row without a partner, or whose partner has none, is in no
  // group.
  static AuxKey CustomerClass();
  static AuxKey SupplierClass();
  static AuxKey CustomerDistrict();
  static AuxKey SupplierDistrict();
  // The salesman of the lines (cname, a person's code): code, name; from the
  // voucher lines alone (linesOnly).
  static AuxKey Salesman();
  // citem_id of project class `itemClass` (its item table fitemss<class>,
  // the inventory archive for the class "ch"): code, name. The class must
  // be a plain code.
  static AuxKey ProjectItem(const QString& itemClass);
  // The category of the row's project of class `itemClass` (the item
  // table's citemccode): code only. A project without a category is in no
  // group.
  static AuxKey ProjectCategory(const QString& itemClass);
};

// The keys of a table, in row order, and its total and subtotal rows.
struct AuxKeySet {
  std::vector<AuxKey> keys;  // one to three levels
  // 0: no subtotal; 1: a subtotal after each group of the first key; 2: also
  // after each group of the first two keys (three keys).
  int subtotalLevels = 0;
  std::array<QString, 2> subtotalTexts{QStringLiteral("小计"), QStringLiteral("小计")};
  QString totalText = QStringLiteral("合计");
  // Rows of different accounts: the subtotals and the total carry amounts only.
  bool amountsOnlyTotals = false;
  // false: the subtotal rows alone stand for their groups (a summary table).
  bool showLines = true;
  // A line whose eighteen figures are all zero is left out, also from the sums.
  bool skipZeroLines = false;
  // The total sums the rows shown after the closing filter; else every row.
  bool totalOfShownRows = false;
};

// The months, the unposted vouchers and the closing filter of a balance
// read.
struct BalanceRange {
  int startMonth = 1, endMonth = 1;
  bool includeUnposted = false;
  // Bounds of the closing amount (either side) and its direction (1 debit,
  // 2 credit) for the lines.
  std::optional<Money> lower, upper;
  int direction = 0;
};
// Months `m1` to `m2` (periods 1..12), the unposted vouchers where
// `include`, and the closing filter into `into`.
void SetRange(BalanceRange& into, int m1, int m2, bool include, std::optional<Money> lower = {},
              std::optional<Money> upper = {}, int direction = 0);

struct AuxQuery : BalanceRange {
  AuxKeySet keySet;
  // The account: itself when it is an end account, else with its
  // sub-accounts; its currency and unit decide which foreign amounts and
  // quantities count unless the account is a key. Empty: every account.
  QString account;
  std::vector<AuxWhere> where;
  // The accounts' flag that must be 1: "bperson", "bdept", "bcus", "bsup",
  // "bitem", or empty.
  QString accountFlag;
};

enum class YebKind {
  PersonsOfAccount = 1,  // department and person under one account
  PersonsOfDept = 2,     // persons of one department under one account
  AccountsOfPerson = 3,  // accounts with individual accounting of one person
  DeptsOfAccount = 4,    // departments under one account (rows without a person)
  AccountsOfDept = 5,    // accounts with department accounting of one department
};

// The individual and department tables by kind.
struct YebQuery : BalanceRange {
  YebKind kind = YebKind::PersonsOfAccount;
  QString code;    // the account (kinds 1, 2, 4); its sub-accounts when it is no end account
  QString dept;    // kinds 2, 3, 5 (kind 5 takes sub-departments of a department that is no end one)
  QString person;  // kind 3
  QString deptFrom, deptTo;  // kind 4; the last takes in the codes beginning with it
};

// Six figures of one measure, signed with debit positive.
template <typename T>
struct Six {
  T opening{}, debit{}, credit{}, sumDebit{}, sumCredit{}, closing{};
};

enum class AuxRowKind { Line, Subtotal, Total };

struct AuxBalanceRow {
  AuxRowKind kind = AuxRowKind::Line;
  int level = 0;  // a subtotal: the number of keys its group shares (1 or 2)
  // Codes and names of the keys, in key order. A subtotal holds those of its
  // group's keys (the rest empty); the total holds its text first.
  QStringList keys;
  QString label;  // the subtotal's or total's text; empty on lines
  Six<Money> amount;
  Six<Money> foreign;
  Six<double> quantity;
};

// The rows in key order with their subtotals, the total last; one grouped
// read of the auxiliary balances and one of the unposted lines when asked
// for. No line and no total when nothing is left after the closing filter
// and the total sums the rows shown. Throws DbError (a column or flag
// outside the lists above, a project class without its item table, the
// database's failures).
std::vector<AuxBalanceRow> LoadYeb(LedgerEnv& env, const AuxQuery& q);
std::vector<AuxBalanceRow> LoadYeb(DbConnection& conn, const AuxQuery& q);
// Adds the eighteen figures of `from` to `into` (a caller's own grouping of
// the rows, such as a roll-up by code levels).
void AddBalances(AuxBalanceRow& into, const AuxBalanceRow& from);

// The statement over the posted balances and its values, for plan checks
// (of conditions whose lists are short: a long list's key table is gone
// when this returns).
struct AuxStatement {
  QString text;
  QVariantList params;
};
AuxStatement PostedStatement(DbConnection& conn, const AuxQuery& q);

// The key set and conditions of a kind.
AuxQuery QueryOf(LedgerEnv& env, const YebQuery& q);
// LoadYeb(env, QueryOf(env, q)). The totals of kinds 3 and 5 (rows of
// different accounts) carry amounts only; the total keeps every row.
std::vector<AuxBalanceRow> LoadYeb(LedgerEnv& env, const YebQuery& q);

// ---- grid ----------------------------------------------------------------

// Key columns of a kind: 4, 2, 3, 2, 3.
int KeyColumns(YebKind kind);

struct AuxColumn {
  QString top, bottom;
  int width = 0;      // twips
  int alignment = 1;  // 0 left, 1 right, 2 centred
};

// The F + 20 columns of a kind in a book format: key columns, opening
// direction, opening, months' debit and credit, year's debit and credit (shown
// only with `cumulative`), closing direction and closing, each figure group
// as quantity, foreign amount and amount; `saved` widths (one per column)
// replace the defaults and the format's hiding, except for the year's
// columns, which follow `cumulative`. Kinds 3 and 5 show the account name
// of the interface language only.
std::vector<AuxColumn> InitYebGrid(YebKind kind, const QString& format, bool cumulative,
                                   const QList<qint16>* saved = nullptr, int language = 1);

// The cells of a row in those columns: keys, directions ("借", "贷", "平")
// with the figures on their side, quantities in `quanDecimals` places.
QStringList AuxCells(const AuxBalanceRow& row, YebKind kind, int quanDecimals);
// The twenty figure cells of a row: opening direction and figures, the
// months' and the year's debit and credit, closing direction and figures.
// `creditSideZero`: a closing of 平 shows its quantity and foreign amount
// credit-positive (the row's account keeps a credit balance).
QStringList AuxFigureCells(const AuxBalanceRow& row, int quanDecimals, bool creditSideZero = false);

}  // namespace basGrwl
