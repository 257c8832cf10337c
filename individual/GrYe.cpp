// The individual balance tables' conditions and rows; see GrYe.h.
#include "individual/GrYe.h"

#include "bookframe/basXDll.h"
#include "books/ZzMonthLedger.h"
#include "outside/CondFields.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace GrYe {
namespace {

// The enum is unscoped so its values pass straight into Refuse and the focus field. The dialogs
// read these numbers to pick a box, so they cannot be renumbered here alone. kNone goes with the
// month refusal, which names no box.
enum Focus { kNone = 0, kDept = 1, kPerson = 2, kLower = 3, kAccount = 4 };

using DeptGeneral::Refuse;

// Takes the part before the first space of the list's "code name" text, so "1221 Travel" gives
// "1221". Trimming comes first because a leading space would make the first section empty and read
// as no account. Empty text gives an empty code, which the checks refuse.
QString CodeOf(const QString& accountText) { return accountText.trimmed().section(QLatin1Char(' '), 0, 0); }

// An empty box is a success without a value, so callers must look at the optional and not take
// true to mean a number was read. The reset at the top keeps an earlier number from surviving a
// failed parse.
bool ReadBound(const QString& text, std::optional<Money>& out) {
  out.reset();
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  bool ok = false;
  const Money m = Money::Parse(t, &ok);
  if (!ok) return false;
  out = m;
  return true;
}

// Copies what needs no lookup. The kind, the account and the parsed bounds are left to the caller,
// and the bound texts are stored before they are parsed, so they stay in the conditions even when
// ParseRange refuses them.
void Common(const YeInput& in, YeCond& out) {
  out.m1 = in.m1;
  out.m2 = in.m2;
  out.include = in.include;
  out.lowerText = in.lowerText.trimmed();
  out.upperText = in.upperText.trimmed();
  out.direction = in.direction;
}

// Equal months pass, so 3 to 3 is one month, while 4 to 3 is refused. Only the order is tested;
// that each month lies in 1..12 is left to the caller.
CondCheck Months(const YeInput& in) {
  if (in.m1 > in.m2) return Refuse(QStringLiteral("起始月份不能大于终止月份！"), kNone);
  return {};
}

// A leaf department typed in the box of the by-department table.
CondCheck EndDept(LedgerEnv& env, const QString& text, Choice& out, const QString& empty,
                  const QString& unknown, const QString& notEnd) {
  // Cleared first, so a refusal for an empty box cannot leave the department of an earlier check
  // behind.
  out = {};
  const QString t = text.trimmed();
  if (t.isEmpty()) return Refuse(empty, kDept);
  out.code = env.FindBm(t, 0);
  if (out.code.isEmpty()) return Refuse(unknown, kDept);
  // The name is read before the end test on purpose of order: a department refused as not an end
  // one still stands in `out` with both code and name.
  out.name = basXDll::GetBmName(env, out.code);
  if (!basXDll::IsBmEnd(env, out.code)) return Refuse(notEnd, kDept);
  return {};
}

// The wording is passed in so that one check serves both confirming and saving. badPerson covers
// two cases: no person beside a valid department, and an unknown person typed alone.
struct PersonTexts {
  QString bothEmpty, badDept, badPerson, notOfDept;
};

// A person, with or without the department typed: a person typed alone
// brings the person's own department.
CondCheck Person(LedgerEnv& env, const YeInput& in, YeCond& out, const PersonTexts& t) {
  // Both choices are emptied before any lookup, then filled as each one is found. When the person
  // is refused after a good department, the department therefore stays filled and the person stays
  // empty.
  out.dept = {};
  out.person = {};
  const QString dept = in.deptText.trimmed(), person = in.personText.trimmed();
  if (dept.isEmpty() && person.isEmpty()) return Refuse(t.bothEmpty, kDept);
  if (!dept.isEmpty()) {
    out.dept.code = env.FindBm(dept, 0);
    if (out.dept.code.isEmpty()) return Refuse(t.badDept, kDept);
    out.dept.name = basXDll::GetBmName(env, out.dept.code);
  }
  if (person.isEmpty()) return Refuse(t.badPerson, kDept);
  const QString code = env.FindGr(person, 0);
  GrInfo info;
  // A person counts as known only when the code is found and the record can be read; `info` is
  // used below only after this test, or in its second half.
  const bool known = !code.isEmpty() && env.GetGrInfo(code, info);
  if (!dept.isEmpty()) {
    // With a department typed, an unknown person and a person of another department get the same
    // message. For example, department 01 with a person recorded under 02 ends here, although that
    // person alone would have been accepted.
    if (!known || info.DeptCode != out.dept.code) return Refuse(t.notOfDept, kDept);
    out.person = {code, info.PersonName};
    return {};
  }
  if (!known) return Refuse(t.badPerson, kDept);
  out.person = {code, info.PersonName};
  // No department was typed, so it comes from the person's record. The code and name are taken
  // together, which gives later queries a full department and person pair.
  out.dept = {info.DeptCode, info.DeptName};
  return {};
}

// CheckSl recognises the last refusal by comparing its text, so notOfDept must stay different from
// the other three messages.
const PersonTexts kGrOk{QStringLiteral("部门和个人不能为空！"), QStringLiteral("部门非法！"),
                        QStringLiteral("个人非法！"), QStringLiteral("个人不属于该部门！")};
// CheckSlForSave compares against notOfDept of this set. The set handed to Person and the set
// compared afterwards must be the same one, or the focus is never moved.
const PersonTexts kGrSave{
    QStringLiteral("部门和个人为空，不能保存或增加！"), QStringLiteral("部门非法，不能保存或增加！"),
    QStringLiteral("个人非法，不能保存或增加！"), QStringLiteral("个人不属于该部门，不能保存或增加！")};

}  // namespace

// The books are function statics, built on first use and kept to the end of the program, so
// callers may hold the reference. The initialisers are positional and must follow the field order
// of YeBook; as all fields are strings, a swapped pair would still compile.
const YeBook& BookOf(YeTable table) {
  static const YeBook km{kKmCaption,
                         kFuncKm,
                         QStringLiteral("GrYebKm"),
                         QStringLiteral("frmGrKmYe"),
                         QStringLiteral("个人往来_科目余额表"),
                         QStringLiteral("frmGrKmYeCond"),
                         QStringLiteral("GYK"),
                         QStringLiteral("个人科目明细账"),
                         QStringLiteral("frmGrkmmx"),
                         QStringLiteral("GL100201")};
  static const YeBook bm{kBmCaption,
                         kFuncBm,
                         QStringLiteral("GrYebBm"),
                         QStringLiteral("frmGrBmYe"),
                         QStringLiteral("个人往来_部门余额表"),
                         QStringLiteral("frmGrBmYeCond"),
                         QStringLiteral("GYB"),
                         QStringLiteral("个人部门明细账"),
                         QStringLiteral("frmGrBmmx"),
                         QStringLiteral("GL100202")};
  static const YeBook gr{kGrCaption,
                         kFuncGr,
                         QStringLiteral("GrYebGr"),
                         QStringLiteral("frmGrGrYe"),
                         QStringLiteral("个人余额表查询条件"),
                         QStringLiteral("frmGrGrYeCOnd"),
                         QStringLiteral("GYG"),
                         QStringLiteral("个人明细账"),
                         QStringLiteral("frmGrGrmx"),
                         QStringLiteral("GL100203")};
  static const YeBook sl{kSlCaption,
                         kFuncSl,
                         QStringLiteral("GrYebSl"),
                         QStringLiteral("frmGrSlYe"),
                         QStringLiteral("个人往来_三栏式余额表"),
                         QStringLiteral("frmGrSlYeCond"),
                         QStringLiteral("GYS"),
                         QStringLiteral("个人三栏明细账"),
                         QStringLiteral("frmGrmx"),
                         QStringLiteral("GL100204")};
  // Sl leaves the switch and shares the final return, so a value outside the four, such as one
  // cast from another kind, also gets the three-column book.
  switch (table) {
    case YeTable::Km:
      return km;
    case YeTable::Bm:
      return bm;
    case YeTable::Gr:
      return gr;
    case YeTable::Sl:
      break;
  }
  return sl;
}

// Reading stops at the first bad bound, so after a refused lower bound `upper` still holds
// whatever the caller had in it. With both read, 100 to 100 passes and 100 to -12 is a range
// error; with one bound empty no comparison is made.
CondCheck ParseRange(const QString& lowerText, const QString& upperText, std::optional<Money>& lower,
                     std::optional<Money>& upper) {
  if (!ReadBound(lowerText, lower) || !ReadBound(upperText, upper))
    return Refuse(QStringLiteral("余额必须是数字！"), kLower);
  if (lower && upper && *upper < *lower) return Refuse(QStringLiteral("余额范围错误！"), kLower);
  return {};
}

// The order of the tests decides which message a user sees when several things are wrong. The
// ledger is asked last, once the account, months and range have passed, and not at all when
// checkData is false.
CondCheck CheckKm(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData) {
  out = {};
  out.kind = basGrwl::YebKind::PersonsOfAccount;
  Common(in, out);
  out.account = CodeOf(in.accountText);
  out.accountText = in.accountText.trimmed();
  if (out.account.isEmpty()) return Refuse(QStringLiteral("科目不能为空！"), kAccount);
  if (CondCheck r = Months(in); !r.ok) return r;
  if (CondCheck r = ParseRange(in.lowerText, in.upperText, out.lower, out.upper); !r.ok) return r;
  // HasData answers -1 when there is something to show; every other answer is treated as no
  // movement.
  if (checkData && env.HasData(QStringLiteral("ccode"), 1, in.include, {out.account}) != -1)
    return Refuse(QStringLiteral("科目(") + out.accountText + QStringLiteral(")无发生，请重新选择！"),
                  kAccount);
  return {};
}

// The department is settled between the account and the months, because the ledger question at the
// end needs its code as well as the account's.
CondCheck CheckBm(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData) {
  out = {};
  out.kind = basGrwl::YebKind::PersonsOfDept;
  Common(in, out);
  out.account = CodeOf(in.accountText);
  out.accountText = in.accountText.trimmed();
  if (out.account.isEmpty()) return Refuse(QStringLiteral("科目不能为空！"), kAccount);
  if (CondCheck r = EndDept(env, in.deptText, out.dept, QStringLiteral("部门不能为空！"),
                            QStringLiteral("非法部门！"), QStringLiteral("部门必须是末级！"));
      !r.ok)
    return r;
  if (CondCheck r = Months(in); !r.ok) return r;
  if (CondCheck r = ParseRange(in.lowerText, in.upperText, out.lower, out.upper); !r.ok) return r;
  if (checkData &&
      env.HasData(QStringLiteral("ccode_dept"), 1, in.include, {out.account, out.dept.code}) != -1)
    return Refuse(QStringLiteral("部门(") + out.dept.code + QLatin1Char(' ') + out.dept.name +
                      QStringLiteral(")下的科目(") + out.accountText +
                      QStringLiteral(")无发生，请重新选择！"),
                  kAccount);
  return {};
}

// No account is read for this table, so out.account stays empty and goes empty into QueryOf.
CondCheck CheckGr(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData) {
  out = {};
  out.kind = basGrwl::YebKind::AccountsOfPerson;
  Common(in, out);
  if (CondCheck r = Person(env, in, out, kGrOk); !r.ok) return r;
  if (CondCheck r = Months(in); !r.ok) return r;
  if (CondCheck r = ParseRange(in.lowerText, in.upperText, out.lower, out.upper); !r.ok) return r;
  if (checkData &&
      env.HasData(QStringLiteral("person"), 1, in.include, {out.dept.code, out.person.code}) != -1)
    return Refuse(QStringLiteral("部门(") + out.dept.name + QStringLiteral(")下的个人(") + out.person.name +
                      QStringLiteral(")无发生，请重新选择！"),
                  kDept);
  return {};
}

// Only the department can refuse here. The account is stored even when empty, the months are not
// compared, and the bounds are kept as text with `lower` and `upper` left unset.
CondCheck CheckBmForSave(LedgerEnv& env, const YeInput& in, YeCond& out) {
  out = {};
  Common(in, out);
  out.account = CodeOf(in.accountText);
  out.accountText = in.accountText.trimmed();
  return EndDept(env, in.deptText, out.dept, QStringLiteral("部门为空，不能保存或增加！"),
                 QStringLiteral("部门非法，不能保存或增加！"),
                 QStringLiteral("部门不是末级，不能保存或增加！"));
}

// The months and bound texts are stored as given; only the department and person are checked.
CondCheck CheckGrForSave(LedgerEnv& env, const YeInput& in, YeCond& out) {
  out = {};
  Common(in, out);
  return Person(env, in, out, kGrSave);
}

// Common is not called, so the months, bounds and direction keep their defaults whatever the input
// holds.
CondCheck CheckSl(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData) {
  out = {};
  out.kind = basGrwl::YebKind::AccountsOfPerson;
  out.include = in.include;
  out.account = CodeOf(in.accountText);
  out.accountText = in.accountText.trimmed();
  if (out.account.isEmpty()) return Refuse(QStringLiteral("科目不能为空！"), kAccount);
  CondCheck r = Person(env, in, out, kGrOk);
  if (!r.ok) {
    // Person gives every refusal the department box. The mismatch is picked out by its text and
    // sent to the person box; the other refusals keep their focus.
    if (r.message == kGrOk.notOfDept) r.focus = kPerson;
    return r;
  }
  if (checkData && env.HasData(QStringLiteral("ccode_person"), 1, in.include,
                               {out.account, out.dept.code, out.person.code}) != -1)
    return Refuse(QStringLiteral("部门(") + out.dept.name + QStringLiteral(")下的个人(") + out.person.name +
                      QStringLiteral(")在科目(") + out.accountText +
                      QStringLiteral(")上无发生，请重新选择！"),
                  kAccount);
  return {};
}

// Unlike CheckSl, this accepts an empty account, and it asks the ledger nothing.
CondCheck CheckSlForSave(LedgerEnv& env, const YeInput& in, YeCond& out) {
  out = {};
  out.include = in.include;
  out.account = CodeOf(in.accountText);
  out.accountText = in.accountText.trimmed();
  CondCheck r = Person(env, in, out, kGrSave);
  if (!r.ok && r.message == kGrSave.notOfDept) r.focus = kPerson;
  return r;
}

// The stage takes a list of keys; this table asks for exactly one department and person pair. The
// months in `c` are not passed on.
books::BookResult LoadSl(LedgerEnv& env, const YeCond& c, std::vector<books::BookRow>& rows) {
  basGrwl::SlzzKeysQuery q;
  q.kind = basGrwl::SlzzKind::Person;
  q.code = c.account;
  q.keys = {basGrwl::SlzzKey{c.dept.code, c.person.code}};
  q.includeUnposted = c.include;
  return basGrwl::LoadSlzzKeys(env, q, rows);
}

// A key the table does not use goes in as an empty string. The kind must already be set, as the
// checks for confirming do.
basGrwl::YebQuery QueryOf(const YeCond& c) {
  basGrwl::YebQuery q;
  q.kind = c.kind;
  q.code = c.account;
  q.dept = c.dept.code;
  q.person = c.person.code;
  basGrwl::SetRange(q, c.m1, c.m2, c.include, c.lower, c.upper, c.direction);
  return q;
}

std::vector<basGrwl::AuxBalanceRow> Load(LedgerEnv& env, const YeCond& c) {
  return basGrwl::LoadYeb(env, QueryOf(c));
}

// The person part brings its own two leading spaces as a separator; the final trim removes them
// when there is no department before it.
QString KeysText(const YeCond& c) {
  QString keys;
  if (!c.dept.code.isEmpty()) keys = QStringLiteral("部门：") + c.dept.name;
  if (!c.person.code.isEmpty()) keys += QStringLiteral("  个人：") + c.person.name;
  return keys.trimmed();
}

// Only codes are compared, so a changed name under the same code counts as no change and is not
// stored.
bool TakeChoice(YeCond& c, const Choice& dept, const Choice& person, bool withPerson) {
  if (dept.code == c.dept.code && (!withPerson || person.code == c.person.code)) return false;
  c.dept = dept;
  if (withPerson) c.person = person;
  return true;
}

// The key cells are blanked before the label is written; the other way round the loop would wipe
// "合计". With two key columns a total row reads "合计", "", then its figures.
QStringList Cells(const basGrwl::AuxBalanceRow& row, basGrwl::YebKind kind, int quanDecimals) {
  QStringList cells = basGrwl::AuxCells(row, kind, quanDecimals);
  if (row.kind == basGrwl::AuxRowKind::Total) {
    for (int i = 0; i < basGrwl::KeyColumns(kind); ++i) cells[i].clear();
    cells[0] = QStringLiteral("合计");
  }
  return cells;
}

namespace {
using S = YeSaved;
constexpr CondFlag kTick = kCondOneZeroUnlessOff;
// Each entry ties an item number to an operator and a member. The account's operator is itself a
// member because it varies with the account; the others are fixed. Saved conditions are read back
// by these numbers, so renumbering would misread the stored ones.
const CondField<S> kKmFields[] = {{1, &S::accountOp, &S::account},
                                  {2, ">=", &S::month1},
                                  {3, "<=", &S::month2},
                                  {4, ">=", &S::yeStart},
                                  {5, "<=", &S::yeEnd},
                                  {6, "=", &S::direction},
                                  {7, nullptr, &S::include, nullptr, kTick}};
// The department takes number 2 here, which moves the months to 3 and 4. Item 2 is the start month
// in the table above, so items must be read with the table they were written with.
const CondField<S> kBmFields[] = {{1, &S::accountOp, &S::account}, {2, "=", &S::dept},
                                  {3, ">=", &S::month1},           {4, "<=", &S::month2},
                                  {5, ">=", &S::yeStart},          {6, "<=", &S::yeEnd},
                                  {7, "=", &S::direction},         {8, nullptr, &S::include, nullptr, kTick}};
const CondField<S> kGrFields[] = {{1, "=", &S::dept},      {2, "=", &S::person},
                                  {3, ">=", &S::month1},   {4, "<=", &S::month2},
                                  {5, ">=", &S::yeStart},  {6, "<=", &S::yeEnd},
                                  {7, "=", &S::direction}, {8, nullptr, &S::include, nullptr, kTick}};
const CondField<S> kSlFields[] = {{1, &S::accountOp, &S::account},
                                  {2, "=", &S::dept},
                                  {3, "=", &S::person},
                                  {4, nullptr, &S::include, nullptr, kTick}};

// The spans point into the constant arrays above, which last as long as the program.
std::span<const CondField<S>> TableOf(YeTable table) {
  switch (table) {
    case YeTable::Km:
      return kKmFields;
    case YeTable::Bm:
      return kBmFields;
    case YeTable::Gr:
      return kGrFields;
    case YeTable::Sl:
      break;
  }
  return kSlFields;
}
}  // namespace

QList<CondItem> YeItems(YeTable table, const YeSaved& s) { return CondItems(TableOf(table), s); }

// Starts from a default YeSaved, so a number missing from the items leaves -1 for a month, an
// empty text or an unticked box.
YeSaved YeFromItems(YeTable table, const QList<CondItem>& items) {
  YeSaved s;
  FromCondItems(TableOf(table), items, s);
  return s;
}

}  // namespace GrYe
