// 项目统计表: for the projects of one class (or their departments) and up to
// 79 chosen accounts, four rows per project over a month range (期初, 借方,
// 贷方, 期末) with quantity, foreign currency and amount per account, a block
// of four subtotal rows for every category on a project's path, and four
// 合计 rows. The figures come from one grouped read of the auxiliary
// balances by (project[, department], end account), pivoted here onto the
// chosen accounts.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "outside/CodeRules.h"
#include "outside/Money.h"
#include "project/XmFilter.h"
#include "project/XmZzRows.h"

class LedgerEnv;

namespace project {

// Row kinds in their order within a block; the value is the kind digit of
// the row's Rec.
enum class XmTjKind { Opening = 1, Debit = 2, Credit = 3, Closing = 4 };
// "期初", "借方", "贷方", "期末".
QString XmTjKindText(XmTjKind kind);

// The most accounts one table takes.
inline constexpr int kXmTjMaxAccounts = 79;

struct XmTjCond {
  QString itemClass;
  std::vector<XmFilter::Row> filter;  // the projects taken; none: all of the class
  bool dispXm = true;                 // project rows shown
  int gradeStart = 1, gradeEnd = 1;   // category levels whose subtotals show
  bool bmXm = false;                  // by project and department (项目部门类)
  QStringList accounts;               // chosen account codes, any grade, in order
  int monthStart = 1, monthEnd = 1;   // 1..12
};

struct XmTjRow {
  enum class Type { Project, Subtotal, Total };
  Type type = Type::Project;
  XmTjKind kind = XmTjKind::Opening;
  int grade = 0;         // a subtotal's category level
  QString flCode, name;  // sort keys: category code, then code + name
  QString dispName;      // the name on every row (one kind shown)
  QString hideName;      // the name on the block's 期初 row only
  QString xmCode, bmCode, bmName, bmNameHide;
  QStringList lists;        // list fields, formatted (empty on subtotals and totals)
  QStringList listsHide;    // the same on the 期初 row only
  Money hj;                 // the row's debit-positive total over its accounts
  std::vector<double> qty;  // per chosen account
  std::vector<Money> fc, amt;

  // 11..41 a project row, 1g9..4g9 a subtotal of grade g, 12..42 a total.
  int Rec() const;
};

struct XmTjAccount {
  QString code, name;
};

struct XmTjTable {
  XmTjCond cond;
  std::vector<XmTjAccount> accounts;  // the chosen accounts, in order
  std::vector<XmZz::ListField> fields;
  QString nameCaption;        // the class's name field caption
  std::vector<XmTjRow> rows;  // tree order, the four 合计 rows last
};

// Refusal of a condition before any read, "" when it is sound.
QString CheckXmTjCond(const XmTjCond& c);

// Computes the table. `progress` hears each step's text. Throws DbError
// with the message for a refused condition, a class without its item table,
// an account filter field not in the class's structure, and the database's
// failures.
XmTjTable LoadXmTjTable(LedgerEnv& env, const XmTjCond& c,
                        const std::function<void(const QString&)>& progress = {});

// The grouped read LoadXmTjTable makes, for its plan. Throws DbError.
CodeRules::SqlPredicate XmTjStatement(LedgerEnv& env, const XmTjCond& c);

// The rows shown: `filtMode` 0 every kind, 1..4 one kind; project rows only
// when the condition shows projects, subtotals of the grade range, totals.
std::vector<const XmTjRow*> XmTjShown(const XmTjTable& t, int filtMode);

// A row's texts in the grid's column order: name, department (by project
// and department), list fields, 统计方式, 方向, 金额, then per account
// quantity, foreign currency and amount. Under a filter (one kind) every row
// carries its names, else only a block's 期初 row. A balance row shows its
// side (借, 贷, 平) and its total unsigned; a figure that shows as zero is "".
QStringList XmTjRowTexts(const XmTjTable& t, const XmTjRow& r, bool filtered, int quanDecimals);

}  // namespace project
