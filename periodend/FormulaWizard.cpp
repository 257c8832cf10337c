// Terms of the formula wizard. Every argument is written as the lookups
// return it (codes), so a reopened term composes to the same text again.
#include "periodend/FormulaWizard.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "outside/LedgerEnv.h"
#include "periodend/FormulaSources.h"
#include "periodend/TransferDefChecks.h"

namespace FormulaWizard {

namespace {

using TransferDef::AuxKind;

// Turns the wizard's argument fields into the bracketed text of a formula term and splits such
// text back into fields. A fixed table of functions drives it: the row selects the argument page,
// the head and, for debit and credit variants, the side. ComposeArgs dispatches by page, resolves
// what was typed to codes through the ledger environment and gives either text or a refusal
// message; RestoreArgs reads the same positions back, so the two must change together. TermStack
// collects heads and argument texts in parallel and joins them into the formula.
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");

// An empty head marks the constant, whose pattern becomes a single blank. `hasDirection` says the
// side takes a place in the text, while a non-empty `direction` fixes what is written there; the
// balance rows have the place but leave the side to the user.
Function Make(const char* name, const char* head, Page page, const QString& direction = {}, bool hasDirection = false) {
  const QString h = QString::fromLatin1(head);
  return Function{QString::fromUtf8(name), h.isEmpty() ? QStringLiteral(" ") : h + QStringLiteral("( )"), h, page,
                  direction, hasDirection};
}

// Row positions carry meaning: HelpText tests row numbers directly, and RowOfTerm expects the
// variants sharing a head to stand next to each other. Inserting or reordering rows means
// adjusting both. The array is built once, on first use.
const std::array<Function, kFunctionCount>& Table() {
  static const std::array<Function, kFunctionCount> rows = {
      Make("期初余额", "QC", Page::Balance, {}, true),
      Make("外币期初余额", "WQC", Page::Balance, {}, true),
      Make("数量期初余额", "SQC", Page::Balance, {}, true),
      Make("期末余额", "QM", Page::Balance, {}, true),
      Make("外币期末余额", "WQM", Page::Balance, {}, true),
      Make("数量期末余额", "SQM", Page::Balance, {}, true),
      Make("借方发生额", "FS", Page::Balance, kDebit, true),
      Make("贷方发生额", "FS", Page::Balance, kCredit, true),
      Make("外币借方发生额", "WFS", Page::Balance, kDebit, true),
      Make("外币贷方发生额", "WFS", Page::Balance, kCredit, true),
      Make("数量借方发生额", "SFS", Page::Balance, kDebit, true),
      Make("数量贷方发生额", "SFS", Page::Balance, kCredit, true),
      Make("累计借方发生额", "LFS", Page::Balance, kDebit, true),
      Make("累计贷方发生额", "LFS", Page::Balance, kCredit, true),
      Make("外币累计借方发生额", "WLFS", Page::Balance, kDebit, true),
      Make("外币累计贷方发生额", "WLFS", Page::Balance, kCredit, true),
      Make("数量累计借方发生额", "SLFS", Page::Balance, kDebit, true),
      Make("数量累计贷方发生额", "SLFS", Page::Balance, kCredit, true),
      Make("净发生额", "JE", Page::Balance),
      Make("外币净发生额", "WJE", Page::Balance),
      Make("数量净发生额", "SJE", Page::Balance),
      Make("通用转账函数", "TY", Page::Ty),
      Make("KVO报表取数函数", "KVO", Page::Kvo),
      Make("取对方科目计算结果", "JG", Page::AccountOnly),
      Make("取对方科目外币计算结果", "WJG", Page::AccountOnly),
      Make("取对方科目数量计算结果", "SJG", Page::AccountOnly),
      Make("借贷平衡差额", "CE", Page::NoArgs),
      Make("外币借贷平衡差额", "WCE", Page::NoArgs),
      Make("数量借贷平衡差额", "SCE", Page::NoArgs),
      Make("常数", "", Page::Constant),
  };
  return rows;
}

// The auxiliary items an account's kind writes, in formula order.
enum Item { kDept, kPerson, kCus, kSup, kItem };
// The list order is the order in which the codes are written and read back, so customer stands
// before department for CusDept.
struct KindItems {
  AuxKind kind;
  QList<Item> items;
};
QList<Item> ItemsOf(AuxKind kind) {
  static const KindItems table[] = {
      {AuxKind::Person, {kDept, kPerson}},  {AuxKind::CusItem, {kCus, kItem}}, {AuxKind::SupItem, {kSup, kItem}},
      {AuxKind::DeptItem, {kDept, kItem}},  {AuxKind::CusDept, {kCus, kDept}}, {AuxKind::SupDept, {kSup, kDept}},
      {AuxKind::CusOnly, {kCus}},           {AuxKind::SupOnly, {kSup}},        {AuxKind::DeptOnly, {kDept}},
      {AuxKind::ItemOnly, {kItem}},
  };
  for (const KindItems& k : table)
    if (k.kind == kind) return k.items;
  // A kind outside the table has no items, and ComposeBalance then writes no auxiliary part.
  return {};
}

// Gives a reference into `a`, so the same mapping serves reading while composing and assignment
// while restoring.
QString& Field(Args& a, Item item) {
  switch (item) {
    case kDept:
      return a.dept;
    case kPerson:
      return a.person;
    case kCus:
      return a.cus;
    case kSup:
      return a.sup;
    case kItem:
      break;
  }
  return a.item;
}

// The auxiliary boxes resolved to codes, or the first refusal.
QString ResolveAux(LedgerEnv& env, const QString& itemClass, Args& a) {
  if (!a.dept.trimmed().isEmpty()) {
    a.dept = env.FindBm(a.dept.trimmed(), 0);
    if (a.dept.isEmpty()) return QStringLiteral("部门不合法");
  }
  if (!a.person.trimmed().isEmpty()) {
    a.person = env.FindGr(a.person.trimmed(), 0);
    if (a.person.isEmpty()) return QStringLiteral("职员不合法");
    // Both values are codes by now, which the comparison needs; that is why the department is
    // resolved before the person. Without a department the person is accepted alone.
    if (!a.dept.isEmpty()) {
      GrInfo gr;
      if (!env.GetGrInfo(a.person, gr) || gr.DeptCode != a.dept) return QStringLiteral("职员不属于该部门");
    }
  }
  if (!a.cus.trimmed().isEmpty()) {
    a.cus = env.FindCus(a.cus.trimmed(), 0);
    if (a.cus.isEmpty()) return QStringLiteral("客户不合法");
  }
  if (!a.sup.trimmed().isEmpty()) {
    a.sup = env.FindVen(a.sup.trimmed(), 0);
    if (a.sup.isEmpty()) return QStringLiteral("供应商不合法");
  }
  if (!a.item.trimmed().isEmpty()) {
    // Items can be looked up only within an item class, so with no class a filled item box is
    // refused.
    a.item = itemClass.isEmpty() ? QString() : env.FindXm(itemClass, a.item.trimmed(), 0);
    if (a.item.isEmpty()) return QStringLiteral("项目不合法");
  }
  return {};
}

// `a` is a copy, so replacing typed text by codes leaves the caller's fields untouched. An empty
// result comes with the reason in `message`.
QString ComposeBalance(LedgerEnv& env, const Function& f, Args a, QString& message) {
  // A side fixed by the row wins over whatever the direction field holds.
  const QString side = f.direction.isEmpty() ? a.direction : f.direction;
  // Without an account there is no kind to order the items by, so the filled codes are written one
  // after another and RestoreArgs finds their boxes by lookup. The side's place is kept even when
  // empty: period 月, no side and department 01 give "(,月,,01)".
  if (a.account.trimmed().isEmpty()) {
    QString text = QStringLiteral("(,") + a.period;
    if (f.hasDirection) text += QLatin1Char(',') + side;
    message = ResolveAux(env, {}, a);
    if (!message.isEmpty()) return {};
    bool any = false;
    for (Item i : {kDept, kPerson, kCus, kSup, kItem}) {
      if (Field(a, i).isEmpty()) continue;
      text += QLatin1Char(',') + Field(a, i);
      any = true;
    }
    // The star is written only when no code was given; one star stands for all items here.
    if (!any && a.totals) text += QStringLiteral(",*");
    return text + QLatin1Char(')');
  }
  const QString code = env.FindKm(a.account.trimmed(), 2);
  KmInfo km;
  if (code.isEmpty() || !env.GetKmInfo(code, km)) {
    message = QStringLiteral("科目不合法");
    return {};
  }
  QString text = QLatin1Char('(') + code + QLatin1Char(',') + a.period;
  if (f.hasDirection) text += QLatin1Char(',') + side;
  message = ResolveAux(env, km.ItemClass, a);
  if (!message.isEmpty()) return {};
  const AuxKind kind = TransferDef::AuxKindOf(km);
  const QList<Item> items = ItemsOf(kind);
  const QString star = QStringLiteral("*");
  // For two items the second must stay in second place, so a missing first one leaves either a
  // star or an empty place before it.
  if (items.size() == 2) {
    const QString x = Field(a, items[0]);
    const QString y = Field(a, items[1]);
    // A person account with an item class can also be asked by project. The marker tells
    // RestoreArgs that the next value is a project and not a person: "(1221,月,借,^^^,P1)".
    if (kind == AuxKind::Person && x.isEmpty() && y.isEmpty() && !km.ItemClass.isEmpty() && !a.item.isEmpty()) {
      // Neither department nor person: the project alone, the department's
      // place marked.
      text += QStringLiteral(",^^^,") + a.item;
    } else if (!x.isEmpty() && !y.isEmpty()) {
      text += QLatin1Char(',') + x + QLatin1Char(',') + y;
    } else if (!x.isEmpty()) {
      text += QLatin1Char(',') + x + (a.totals ? QStringLiteral(",*") : QString());
    } else if (!y.isEmpty()) {
      // A person without a department keeps the first place empty even with totals ticked, as in
      // "(1221,月,借,,07)". For the other pairs totals put a star there.
      const bool personOnly = kind == AuxKind::Person;
      text += (a.totals && !personOnly ? QStringLiteral(",*,") : QStringLiteral(",,")) + y;
    } else if (a.totals) {
      text += QStringLiteral(",*,*");
    }
  } else if (items.size() == 1) {
    const QString x = Field(a, items[0]);
    if (!x.isEmpty())
      text += QLatin1Char(',') + x;
    else if (a.totals)
      text += QLatin1Char(',') + star;
  }
  // With no side and no items the text ends in the comma written for the side; "(1001,月," becomes
  // "(1001,月)".
  if (text.endsWith(QLatin1Char(','))) text.chop(1);
  return text + QLatin1Char(')');
}

// Serves two pages with the same fields: for KVO `table` is the page, `expr` the row and `cond`
// the column. The checks run in order and the first failure is the one reported.
QString ComposeFile(const Args& a, bool ty, QString& message) {
  const QString file = a.file.trimmed();
  if (file.isEmpty()) {
    message = ty ? QStringLiteral("通用函数的数据库名称不能为空") : QStringLiteral("KVO报表函数的文件名称不能为空");
    return {};
  }
  // The file is told by its contents, not its name.
  if (!QFileInfo::exists(file)) {
    message = ty ? QStringLiteral("指定的数据库不存在") : QStringLiteral("指定的KVO报表文件不存在");
    return {};
  }
  // Existence is tested before this, so a missing file is not reported as one of the wrong type.
  if (ty ? !FormulaSources::IsSqliteFile(file) : !FormulaSources::IsReportSheet(file)) {
    message = ty ? QStringLiteral("通用函数的数据库类型不对") : QStringLiteral("KVO报表函数的文件类型不对");
    return {};
  }
  if (ty) {
    if (a.table.trimmed().isEmpty()) {
      message = QStringLiteral("通用函数的表名称不能为空");
      return {};
    }
    if (a.expr.trimmed().isEmpty()) {
      message = QStringLiteral("计算表达式不能为空");
      return {};
    }
    QString text = QLatin1Char('(') + file + QLatin1Char(',') + a.table.trimmed() + QLatin1Char(',') + a.expr.trimmed();
    // A blank condition is left out together with its comma, so the text then has three arguments.
    if (!a.cond.trimmed().isEmpty()) text += QLatin1Char(',') + a.cond.trimmed();
    return text + QLatin1Char(')');
  }
  if (a.expr.trimmed().isEmpty()) {
    message = QStringLiteral("行号不能为空");
    return {};
  }
  if (a.cond.trimmed().isEmpty()) {
    message = QStringLiteral("列号不能为空");
    return {};
  }
  // All six places are written even when blank, so later values keep their positions: row 3,
  // column 2 and nothing else filled gives "(file,,3,2,,)".
  return QLatin1Char('(') + file + QLatin1Char(',') + a.table.trimmed() + QLatin1Char(',') + a.expr.trimmed() +
         QLatin1Char(',') + a.cond.trimmed() + QLatin1Char(',') + a.keyword + QLatin1Char(',') +
         a.keywordValue.trimmed() + QLatin1Char(')');
}

}  // namespace

// Out-of-range rows are clamped rather than refused: -1, as RowOfHead gives for an unknown head,
// yields the first function, and 30 yields the constant.
const Function& FunctionAt(int row) { return Table().at(std::clamp(row, 0, kFunctionCount - 1)); }

// An empty head matches the constant's row.
int RowOfHead(const QString& head) {
  for (int r = 0; r < kFunctionCount; ++r)
    if (Table()[r].head == head) return r;
  return -1;
}

int RowOfTerm(const QString& head, const QString& argText) {
  const int first = RowOfHead(head);
  // Heads whose first row has no fixed side have no variants, so the argument text need not be
  // looked at.
  if (first < 0 || FunctionAt(first).direction.isEmpty()) return first;
  QString text = argText;
  // A term followed by another one is stored with its operator at the end, which would otherwise
  // shift the closing bracket cut off below.
  if (!text.isEmpty() && QStringLiteral("+-*/").contains(text.back())) text.chop(1);
  // The side is the third argument: "(6001,月,贷)+" splits into 6001, 月 and 贷, and for head FS the
  // loop then moves from row 6 to row 7.
  const QString side = text.mid(1, text.size() - 2).split(QLatin1Char(',')).value(2);
  for (int r = first; r < kFunctionCount && Table()[r].head == head; ++r)
    if (Table()[r].direction == side) return r;
  // A side that matches no variant falls back to the first row, the debit one.
  return first;
}

QString HelpText(int row) {
  const Function& f = FunctionAt(row);
  const QString cr = QStringLiteral("\r");
  const QString indent11(11, QLatin1Char(' '));
  const QString call = f.name + QLatin1Char('[') + f.head + QStringLiteral("()]:");
  if (f.page == Page::Balance) {
    // Rows 8 to 17 put the description on a line of its own; the others continue on the first
    // line. The bounds are positions in Table().
    QString first = (row >= 8 && row <= 17) ? call + cr + indent11 + QStringLiteral("取指定科目和期间的") + f.name
                                            : call + QStringLiteral(" 取指定科目和期间的") + f.name;
    return first + cr + QStringLiteral("参数说明：所有参数均可缺省") + cr + indent11 +
           QStringLiteral("科目缺省取当前行科目, 月份缺省取结转月份");
  }
  const QString in4(4, QLatin1Char(' '));
  const QString in3(3, QLatin1Char(' '));
  switch (f.page) {
    case Page::Ty:
      return call + cr + in4 + QStringLiteral("参数说明：") + cr + in4 +
             QStringLiteral("[数据库文件名]、[表名]、[计算表达式] 不可缺省") + cr + in4 + QStringLiteral("[条件] 可缺省");
    case Page::Kvo:
      return call + cr + in4 + QStringLiteral("参数说明：") + cr + in4 +
             QStringLiteral("[KVO模板文件名] 不可缺省、[页号] 可缺省、") + cr + in4 +
             QStringLiteral("[行号]、[列号] 不可缺省");
    case Page::AccountOnly: {
      // Rows 23, 24 and 25 share one text and differ only in this word, picked by table position.
      const QString what = row == 23 ? QStringLiteral("金额") : row == 24 ? QStringLiteral("外币") : QStringLiteral("数量");
      return call + cr + in4 + QStringLiteral("参数说明：") + cr + in4 +
             QStringLiteral("[科目编码] 缺省则取对方所有科目的") + what + QStringLiteral("之和");
    }
    case Page::NoArgs: {
      // The same selection by position, for rows 26, 27 and 28.
      const QString what = row == 26 ? QStringLiteral("金额") : row == 27 ? QStringLiteral("外币") : QStringLiteral("数量");
      return f.name + QStringLiteral("公式[") + f.head + QStringLiteral("()]:") + cr + in3 + QStringLiteral("说明：") + cr +
             in3 + QStringLiteral("取当前转账凭证的借贷(贷借)") + what + QStringLiteral("之差");
    }
    default:
      return QStringLiteral("常数：") + cr + in3 + QStringLiteral("说明：") + cr + in3 + QStringLiteral("常量或表达式");
  }
}

OpenFields FieldsOf(LedgerEnv& env, const QString& account) {
  OpenFields open;
  // The defaults of OpenFields are all true, so returning at once leaves all five boxes open.
  if (account.trimmed().isEmpty()) return open;
  KmInfo km;
  env.GetKmInfo(env.FindKm(account.trimmed(), 2), km);
  const AuxKind kind = TransferDef::AuxKindOf(km);
  QList<Item> items = ItemsOf(kind);
  // The project box is opened in addition to department and person because ComposeBalance can
  // write the project alone for such an account.
  if (kind == AuxKind::Person && !km.ItemClass.isEmpty()) items << kItem;
  // Filled by position, so the order must follow the members of OpenFields.
  open = OpenFields{items.contains(kDept), items.contains(kPerson), items.contains(kCus), items.contains(kSup),
                    items.contains(kItem)};
  return open;
}

QString ComposeArgs(LedgerEnv& env, int row, const Args& args, QString& message) {
  // Cleared first because callers tell success by the message; an empty text is no sign of
  // failure, as an empty constant composes to one.
  message.clear();
  const Function& f = FunctionAt(row);
  switch (f.page) {
    case Page::Balance:
      return ComposeBalance(env, f, args, message);
    case Page::Ty:
      return ComposeFile(args, true, message);
    case Page::Kvo:
      return ComposeFile(args, false, message);
    case Page::AccountOnly: {
      // An empty account is allowed here and means all accounts of the other side.
      if (args.account.trimmed().isEmpty()) return QStringLiteral("()");
      const QString code = env.FindKm(args.account.trimmed(), 2);
      if (code.isEmpty()) {
        message = QStringLiteral("科目不合法");
        return {};
      }
      return QLatin1Char('(') + code + QLatin1Char(')');
    }
    case Page::NoArgs:
      return QStringLiteral("()");
    case Page::Constant:
      // Returned exactly as typed, without brackets or checks.
      return args.constant;
  }
  return {};
}

Args RestoreArgs(LedgerEnv& env, int row, const QString& argText) {
  Args a;
  QString text = argText;
  // One trailing operator is dropped before the page is looked at, so a constant stored as "100+"
  // comes back as "100".
  if (!text.isEmpty() && QStringLiteral("+-*/").contains(text.back())) text.chop(1);
  const Function& f = FunctionAt(row);
  if (f.page == Page::Constant) {
    a.constant = text;
    return a;
  }
  if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) text = text.mid(1, text.size() - 2);
  text.remove(QLatin1Char('"'));
  const QStringList v = text.split(QLatin1Char(','));
  switch (f.page) {
    case Page::Ty:
    case Page::Kvo:
      a.file = v.value(0);
      a.table = v.value(1);
      a.expr = v.value(2);
      a.cond = v.value(3);
      a.keyword = v.value(4);
      a.keywordValue = v.value(5);
      return a;
    case Page::AccountOnly:
      a.account = v.value(0);
      return a;
    case Page::Balance:
      break;
    default:
      return a;
  }
  a.account = v.value(0);
  // The default applies only when the argument is absent: "(1001)" gives 月, while an empty second
  // place stays empty.
  a.period = v.value(1, QStringLiteral("月"));
  int next = 2;
  // The side's place is skipped in either case, but its value is kept only when the row does not
  // fix it. For "(6001,月,贷,01)" on the credit row the direction stays empty and the items start at
  // 01.
  if (f.hasDirection) {
    a.direction = f.direction.isEmpty() ? v.value(2) : QString();
    next = 3;
  }
  const QStringList rest = v.mid(next);
  const QString star = QStringLiteral("*");
  // One star anywhere among the items restores the totals tick; `take` then turns the stars into
  // empty boxes.
  if (rest.contains(star)) a.totals = true;
  auto take = [&star](const QString& value) { return value == star ? QString() : value; };
  if (a.account.isEmpty()) {
    // Without an account the given codes stand in the order of the boxes:
    // each goes to the next box whose archive knows it (a code two archives
    // share goes to the earlier box).
    const QList<Item> order{kDept, kPerson, kCus, kSup, kItem};
    auto knows = [&env](Item box, const QString& code) {
      switch (box) {
        case kDept:
          return !env.FindBm(code, 1).isEmpty();
        case kPerson:
          return !env.FindGr(code, 1).isEmpty();
        case kCus:
          return !env.FindCus(code, 1).isEmpty();
        case kSup:
          return !env.FindVen(code, 1).isEmpty();
        case kItem:
          break;
      }
      // Projects cannot be looked up without an item class, so the last box accepts any code the
      // earlier ones did not know.
      return true;
    };
    // The position only moves forward, so each box takes at most one code and the written order is
    // respected. With 01 a department and C5 known only as a customer, 01 fills the first box, the
    // person box is passed over and C5 fills the customer box.
    int pos = 0;
    for (const QString& value : rest) {
      if (value.isEmpty() || value == star) continue;
      while (pos < order.size() && !knows(order[pos], value)) ++pos;
      // Codes left over once the boxes are used up are dropped.
      if (pos >= order.size()) break;
      Field(a, order[pos++]) = value;
    }
    return a;
  }
  KmInfo km;
  env.GetKmInfo(env.FindKm(a.account, 2), km);
  const AuxKind kind = TransferDef::AuxKindOf(km);
  const QList<Item> items = ItemsOf(kind);
  // Counterpart of the marker written by ComposeBalance; it must be tested before the positional
  // loop, which would take the marker for a department.
  if (kind == AuxKind::Person && rest.value(0) == QStringLiteral("^^^")) {
    a.item = rest.value(1);
    return a;
  }
  // Places are matched by the kind's own order, and the shorter list ends the loop, so omitted
  // trailing items stay empty. For a customer and item account ",*,P1" gives no customer and item
  // P1.
  for (int i = 0; i < items.size() && i < rest.size(); ++i) Field(a, items[i]) = take(rest[i]);
  return a;
}

// Index 0 of both lists holds a marker, so terms begin at 1. Without this call before the first
// push, the first term would land at index 0 and Join would leave it out.
void TermStack::Reset() {
  heads_ = QStringList{QStringLiteral("#BOF#")};
  args_ = QStringList{QStringLiteral("#BOF#")};
}

QString TermStack::Join() const {
  QString out;
  // Heads and texts are paired by index. "QM" and "JE" with "(1001,月)+" and "(1002,月)" join to
  // "QM(1001,月)+JE(1002,月)"; a head whose arguments are not confirmed yet is written alone.
  for (int i = 1; i < heads_.size(); ++i) out += heads_[i] + args_.value(i);
  return out;
}

QString OperatorText(int index) {
  static const QStringList ops = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")};
  // An index outside 0 to 3 gives "+". These four characters are the ones RowOfTerm and
  // RestoreArgs strip, so a new operator has to be added there too.
  return ops.value(index, ops[0]);
}

}  // namespace FormulaWizard
