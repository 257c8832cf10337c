// The department general ledgers' conditions, rows and cell rules; see
// DeptGeneral.h.
#include "dept/DeptGeneral.h"

#include "books/KeyedGeneralCheck.h"
#include "books/ZzMonthLedger.h"
#include "outside/CondFields.h"
#include "outside/LedgerEnv.h"

namespace DeptGeneral {
namespace {

// Item number, comparison, member and optional suffix of each saved field. Stored conditions are
// matched by these numbers, so an entry must keep its number.
const CondField<ZZSaved> kKmZZFields[] = {
    {1, "like", &ZZSaved::account, "%"}, {2, ">=", &ZZSaved::month1}, {3, "<=", &ZZSaved::month2},
    {4, nullptr, &ZZSaved::include},     {5, nullptr, &ZZSaved::bm1}, {6, nullptr, &ZZSaved::bm2}};
const CondField<ZZSaved> kBmZZFields[] = {{1, "like", &ZZSaved::dept, "%"},
                                          {2, ">=", &ZZSaved::month1},
                                          {3, "<=", &ZZSaved::month2},
                                          {4, nullptr, &ZZSaved::include}};
// This book saves no months, so item 3 is the include flag here, while in the two tables above it
// is the end month.
const CondField<ZZSaved> kSLZZFields[] = {
    {1, "like", &ZZSaved::account, "%"}, {2, "like", &ZZSaved::dept, "%"}, {3, nullptr, &ZZSaved::include}};

QString CodeOf(const QString& accountText) { return accountText.trimmed().section(QLatin1Char(' '), 0, 0); }


// A typed department: its code and name, or false when it names none.
bool Resolve(LedgerEnv& env, const QString& text, DeptChoice& out) {
  // Cleared first, so that neither a blank box nor an unknown department leaves an earlier choice
  // behind.
  out = {};
  const QString t = text.trimmed();
  // Blank counts as success with an empty code, the open end of a range. Callers that need a
  // department must test for blank themselves before calling.
  if (t.isEmpty()) return true;
  out.code = env.FindBm(t, 0);
  if (out.code.isEmpty()) return false;
  // Looked up by the code found, so the name is the same whether the user typed a code or a name.
  out.name = env.FindBm(out.code, 1);
  return true;
}

// What a column holds. Both the format's column hiding and the field types are derived from it.
enum class Kind { Quantity, Foreign, Amount, Text };

// The figure groups of the balance grids: opening, debit, credit, the
// year's debit and credit, each after a direction column for the opening
// and the closing.
Kind KindOf(basGrwl::YebKind kind, int col) {
  const int f = basGrwl::KeyColumns(kind);
  // With three key columns, 0 to 2 are keys, 3 and 19 the directions, and everything past 22 is
  // text too.
  if (col <= f || col == f + 16 || col > f + 19) return Kind::Text;
  // Past the second direction column one more is subtracted, so that the groups of three stay in
  // step: with three key columns, column 4 has offset 0 and column 20 offset 15, both quantities.
  const int offset = col > f + 16 ? col - f - 2 : col - f - 1;
  return offset % 3 == 0 ? Kind::Quantity : (offset % 3 == 1 ? Kind::Foreign : Kind::Amount);
}

// Formats are matched by their whole text; one that neither this nor HidesForeign names hides
// nothing.
bool HidesQuantity(const QString& format) {
  return format == QStringLiteral("金额式") || format == QStringLiteral("外币金额式");
}
bool HidesForeign(const QString& format) {
  return format == QStringLiteral("金额式") || format == QStringLiteral("数量金额式");
}

}  // namespace

// `out` is filled as the checks go, so after a refusal it may hold departments without the
// account; use it only when the check passes. The months are not set here. The focus numbers 1 and
// 2 stand for the two department boxes.
CondCheck CheckKmZZ(LedgerEnv& env, const QString& accountText, const QString& bm1Text,
                    const QString& bm2Text, bool include, KmZZCond& out, bool checkData) {
  if (CodeOf(accountText).isEmpty()) return Refuse(QStringLiteral("所选科目为空,请重输!"));
  if (!Resolve(env, bm1Text, out.bm1)) return Refuse(QStringLiteral("部门非法,请重输!"), 1);
  if (!Resolve(env, bm2Text, out.bm2)) return Refuse(QStringLiteral("部门非法,请重输!"), 2);
  // Text comparison, made only when both ends are given; equal codes pass.
  if (!out.bm1.code.isEmpty() && !out.bm2.code.isEmpty() && out.bm2.code < out.bm1.code)
    return Refuse(QStringLiteral("部门2编码不应小于部门1编码,请重输!"), 2);
  out.account = CodeOf(accountText);
  out.include = include;
  // With checkData false the database is not asked for data, though the departments are still
  // looked up.
  if (checkData && env.HasData(QStringLiteral("ccode"), 1, include, {out.account}) != -1)
    return Refuse(QStringLiteral("没有数据!请重选科目."));
  return {};
}

CondCheck CheckBmZZ(LedgerEnv& env, const QString& deptText, bool include, BmZZCond& out, bool checkData) {
  // Has to come before Resolve, which accepts a blank text. It is also the one refusal here that
  // sets `plain`.
  if (deptText.trimmed().isEmpty()) return Refuse(QStringLiteral("所选部门为空,请重输!"), 1, true);
  if (!Resolve(env, deptText, out.dept)) return Refuse(QStringLiteral("输入有误,请重输!"), 1);
  out.include = include;
  if (checkData && env.HasData(QStringLiteral("dept"), 1, include, {out.dept.code}) != -1)
    return Refuse(QStringLiteral("没有数据!请重选部门."));
  return {};
}

// Takes no checkData flag and never asks whether the pair has data, so a known department without
// figures passes.
CondCheck CheckSLZZ(LedgerEnv& env, const QString& accountText, const QString& deptText, bool include,
                    SLZZCond& out) {
  if (CodeOf(accountText).isEmpty()) return Refuse(QStringLiteral("所选科目为空,请重输!"));
  if (deptText.trimmed().isEmpty()) return Refuse(QStringLiteral("所选部门为空,请重输!"), 1);
  if (!Resolve(env, deptText, out.dept)) return Refuse(QStringLiteral("输入有误，请重输!"), 1);
  out.account = CodeOf(accountText);
  out.include = include;
  return {};
}

// An end left blank in the dialog goes into the query as an empty code.
basGrwl::YebQuery KmZZQuery(const KmZZCond& c) {
  basGrwl::YebQuery q;
  q.kind = basGrwl::YebKind::DeptsOfAccount;
  q.code = c.account;
  q.deptFrom = c.bm1.code;
  q.deptTo = c.bm2.code;
  basGrwl::SetRange(q, c.m1, c.m2, c.include);
  return q;
}

std::vector<basGrwl::AuxBalanceRow> LoadKmZZ(LedgerEnv& env, const KmZZCond& c) {
  return basGrwl::LoadYeb(env, KmZZQuery(c));
}

std::vector<basGrwl::AuxBalanceRow> LoadBmZZ(LedgerEnv& env, const BmZZCond& c) {
  basGrwl::YebQuery q;
  q.kind = basGrwl::YebKind::AccountsOfDept;
  q.dept = c.dept.code;
  basGrwl::SetRange(q, c.m1, c.m2, c.include);
  return basGrwl::LoadYeb(env, q);
}

books::BookResult LoadSLZZ(LedgerEnv& env, const SLZZCond& c, std::vector<books::BookRow>& rows) {
  basGrwl::SlzzKeysQuery q;
  q.kind = basGrwl::SlzzKind::Department;
  q.code = c.account;
  // A single key with the department as its first part and the second left empty. No months are
  // handed over.
  q.keys = {basGrwl::SlzzKey{c.dept.code, {}}};
  q.includeUnposted = c.include;
  return basGrwl::LoadSlzzKeys(env, q, rows);
}

QStringList Cells(const basGrwl::AuxBalanceRow& row, basGrwl::YebKind kind, int quanDecimals) {
  QStringList cells = basGrwl::AuxCells(row, kind, quanDecimals);
  // Of three key columns, ColumnAllowed shows either 1 or 2, so a total row is labelled in both
  // and keeps its caption whichever name is on view. The code cell is emptied.
  if (row.kind == basGrwl::AuxRowKind::Total) {
    cells[0].clear();
    cells[1] = kTotalText;
    if (basGrwl::KeyColumns(kind) == 3) cells[2] = QStringLiteral("Sum");
  }
  return cells;
}

bool ColumnAllowed(basGrwl::YebKind kind, const QString& format, bool cumulative, bool englishNames,
                   int col) {
  const int f = basGrwl::KeyColumns(kind);
  // Columns 1 and 2 are the two names of the same key; one of them is always hidden.
  if (f == 3 && col == (englishNames ? 1 : 2)) return false;
  // The year's debit and credit, two groups of three: columns 13 to 18 with three key columns.
  if (!cumulative && col >= f + 10 && col <= f + 15) return false;
  const Kind k = KindOf(kind, col);
  if (k == Kind::Quantity && HidesQuantity(format)) return false;
  if (k == Kind::Foreign && HidesForeign(format)) return false;
  return true;
}

// The layout is fixed, so the columns are given by number: quantities 4, 7 and 11, foreign amounts
// 5, 8 and 12. The amounts beside them show in every format, and columns 0 to 2 and 14 in none.
bool SLColumnAllowed(const QString& format, int col) {
  if (col <= 2 || col == 14) return false;
  if ((col == 4 || col == 7 || col == 11) && HidesQuantity(format)) return false;
  if ((col == 5 || col == 8 || col == 12) && HidesForeign(format)) return false;
  return true;
}

QList<int> FieldTypes(basGrwl::YebKind kind) {
  QList<int> out;
  // The keys plus 20 columns, ending exactly where KindOf's last figure group ends.
  for (int c = 0; c < basGrwl::KeyColumns(kind) + 20; ++c) {
    const Kind k = KindOf(kind, c);
    out << (k == Kind::Quantity ? 7 : (k == Kind::Text ? 10 : 5));
  }
  return out;
}

QList<int> SLFieldTypes() {
  QList<int> out;
  for (int c = 0; c < 15; ++c) {
    // These numbers must agree with those in SLColumnAllowed, or a column would be hidden as one
    // kind and typed as another.
    const bool qty = c == 4 || c == 7 || c == 11;
    const bool money = c == 5 || c == 6 || c == 8 || c == 9 || c == 12 || c == 13;
    out << (qty ? 7 : (money ? 5 : 10));
  }
  return out;
}

CondCheck Refuse(const QString& message, int focus, bool plain) {
  CondCheck c = books::Refused<CondCheck>(message, focus);
  c.plain = plain;
  return c;
}

QList<CondItem> KmZZItems(const ZZSaved& s) { return CondItems(kKmZZFields, s); }
QList<CondItem> BmZZItems(const ZZSaved& s) { return CondItems(kBmZZFields, s); }
QList<CondItem> SLZZItems(const ZZSaved& s) { return CondItems(kSLZZFields, s); }

// Members that the book's table does not list keep their defaults, as the months do in
// SLZZFromItems.
ZZSaved KmZZFromItems(const QList<CondItem>& items) {
  ZZSaved s;
  FromCondItems(kKmZZFields, items, s);
  return s;
}
ZZSaved BmZZFromItems(const QList<CondItem>& items) {
  ZZSaved s;
  FromCondItems(kBmZZFields, items, s);
  return s;
}
ZZSaved SLZZFromItems(const QList<CondItem>& items) {
  ZZSaved s;
  FromCondItems(kSLZZFields, items, s);
  return s;
}

}  // namespace DeptGeneral
