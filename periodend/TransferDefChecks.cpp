// A custom line is checked cell by cell as it is typed and again as a whole
// when the cursor leaves it; the structure checks compare account subtrees
// read from the chart in code order.
#include "periodend/TransferDefChecks.h"

#include <QSet>
#include <QVariant>

#include "outside/CodeRules.h"
#include "outside/CyPzZy.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "periodend/basZZ.h"

namespace TransferDef {

namespace {

// CustomLineCells writes this word into the direction cell and CustomLineOf compares against it,
// so both directions of the conversion depend on the same constant.
const QString kDebit = QStringLiteral("借");

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

// Clears cells from through to, both ends included, and stops at the end of a short list instead
// of indexing past it.
void Empty(QStringList& cells, int from, int to) {
  for (int c = from; c <= to && c < cells.size(); ++c) cells[c].clear();
}

// The line's account record (the code cell resolved by code or name).
bool LineAccount(LedgerEnv& env, const QString& codeText, KmInfo& km) {
  // Mode 2 of FindKm yields the account code whichever way the account was typed, and an empty
  // result means nothing was found. In that case km is left as the caller passed it.
  const QString code = env.FindKm(codeText.trimmed(), 2);
  return !code.isEmpty() && env.GetKmInfo(code, km);
}

// The return value is the message, empty when the cell is accepted. Only an accepted formula is
// written back, trimmed, into text; a refused one stays as typed so the user can correct it. A
// blank optional formula passes without reaching the parser.
QString CheckFormulaCell(LedgerEnv& env, QString& text, const QString& prefix, bool required) {
  const QString f = text.trimmed();
  if (f.isEmpty()) return required ? QStringLiteral("金额公式不能为空") : QString();
  QString calls;
  const int code = basZZ::CheckFormula(env, f, calls);
  if (code != 0) return prefix + basZZ::GetFormulaErr(code);
  text = f;
  return {};
}

// One row of an account subtree, as the structure checks compare it.
struct CodeRow {
  QString code;
  int grade = 0;
  // The flags stay QVariant rather than bool so that a database Null remains distinct from 0.
  // SameFlag needs that distinction, while On folds Null into "off".
  QVariant end, cus, sup, person, dept, item;
  QString itemClass;
  QString measure;
};

// Reads the rows in code order because the structure checks pair subtrees by index: row i of one
// tree is compared with row i of another. Without the ORDER BY, equal trees could appear
// different. A blank code yields no rows and no query, and an account absent from the chart also
// yields an empty vector.
std::vector<CodeRow> Subtree(DbConnection& conn, const QString& code) {
  std::vector<CodeRow> out;
  const QString c = code.trimmed();
  if (c.isEmpty()) return out;
  const CodeRules::SqlPredicate subtree = CodeRules::CodeAndSubs(QStringLiteral("ccode"), c);
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, igrade, bend, bcus, bsup, bperson, bdept, bitem, "
                                              "cass_item, cmeasure FROM code WHERE ") +
                                   subtree.text + QStringLiteral(" ORDER BY ccode"),
                               0, subtree.params);
  while (!rs->Eof()) {
    CodeRow r;
    r.code = rs->Text(QStringLiteral("ccode"));
    r.grade = rs->Fields(QStringLiteral("igrade")).toInt();
    r.end = rs->Fields(QStringLiteral("bend"));
    r.cus = rs->Fields(QStringLiteral("bcus"));
    r.sup = rs->Fields(QStringLiteral("bsup"));
    r.person = rs->Fields(QStringLiteral("bperson"));
    r.dept = rs->Fields(QStringLiteral("bdept"));
    r.item = rs->Fields(QStringLiteral("bitem"));
    r.itemClass = rs->Text(QStringLiteral("cass_item")).trimmed();
    r.measure = rs->Text(QStringLiteral("cmeasure")).trimmed();
    out.push_back(r);
    rs->MoveNext();
  }
  return out;
}

// Null counts as off, and any nonzero number counts as on.
bool On(const QVariant& flag) { return !flag.isNull() && flag.toInt() != 0; }
bool IsLeaf(const CodeRow& r) { return On(r.end); }
bool HasPartner(const CodeRow& r) { return On(r.cus) || On(r.sup) || On(r.person); }
// A Null on either side is no difference.
bool SameFlag(const QVariant& a, const QVariant& b) { return a.isNull() || b.isNull() || On(a) == On(b); }
// Stricter than SameFlag about Null: here a Null equals 0, so Null against 1 is a difference,
// whereas SameFlag lets it pass. The flags are compared by on or off, so 1 and 2 would agree.
bool AllSame(const QList<QVariant>& flags) {
  for (const QVariant& f : flags)
    if (On(f) != On(flags.first())) return false;
  return true;
}
// Three outcomes: no class set anywhere agrees, a mixture of set and empty disagrees, and when all
// are set they must be the same text. So {"", "", ""} passes, {"01", "", "01"} fails and {"01",
// "01", "02"} fails.
bool SameClasses(const QStringList& classes) {
  bool anyEmpty = false, anySet = false;
  for (const QString& c : classes) (c.isEmpty() ? anyEmpty : anySet) = true;
  if (!anySet) return true;
  if (anyEmpty) return false;
  for (const QString& c : classes)
    if (c != classes.first()) return false;
  return true;
}

}  // namespace

// ---- auxiliary kinds -------------------------------------------------------------

AuxKind AuxKindOf(const KmInfo& km) {
  // An account without auxiliary accounting is None whatever its other flags say, so the flags
  // below are only consulted when HasAss is set.
  if (!km.HasAss) return AuxKind::None;
  const bool item = !km.ItemClass.isEmpty();
  // The order of these tests decides accounts with several flags. Person wins over everything
  // else, and an account keeping customer, department and item is taken as CusDept because that
  // test precedes the two item tests.
  if (km.IsPerson) return AuxKind::Person;
  if (km.IsCus && km.IsDept) return AuxKind::CusDept;
  if (km.IsCus && item) return AuxKind::CusItem;
  if (km.IsSup && item) return AuxKind::SupItem;
  if (km.IsDept && item) return AuxKind::DeptItem;
  if (km.IsSup && km.IsDept) return AuxKind::SupDept;
  // The single kinds demand that the other flags are off. An account with both customer and
  // supplier but neither department nor item therefore matches none of them and ends as Other.
  if (km.IsDept && !km.IsCus && !km.IsSup && !item) return AuxKind::DeptOnly;
  if (km.IsCus && !km.IsSup && !km.IsDept && !item) return AuxKind::CusOnly;
  if (item && !km.IsCus && !km.IsSup && !km.IsDept) return AuxKind::ItemOnly;
  if (km.IsSup && !km.IsCus && !km.IsDept && !item) return AuxKind::SupOnly;
  return AuxKind::Other;
}

// Gives the display name of the auxiliary kind, empty when there is none. The two-part names are
// tested before the single ones; otherwise an account kept by customer and item would already be
// named as customer only.
QString GetFzhsName(const KmInfo& km) {
  if (!km.HasAss) return {};
  const bool item = !km.ItemClass.isEmpty();
  if (km.IsPerson) return QStringLiteral("个人往来");
  if (km.IsCus && item) return QStringLiteral("客户项目");
  if (km.IsSup && item) return QStringLiteral("供应商项目");
  if (km.IsDept && item) return QStringLiteral("部门项目");
  if (km.IsCus && km.IsDept) return QStringLiteral("客户部门");
  if (km.IsSup && km.IsDept) return QStringLiteral("供应商部门");
  if (km.IsCus) return QStringLiteral("客户往来");
  if (km.IsSup) return QStringLiteral("供应商往来");
  if (km.IsDept) return QStringLiteral("部门核算");
  if (item) return QStringLiteral("项目核算");
  return {};
}

// Blanks the name and code cells that the account does not keep, so values left from a previously
// entered account cannot remain in the line. The numbers follow the cell order that
// CustomLineCells produces: 2 and 3 department, 4 and 5 person, 6 and 7 customer, 8 and 9
// supplier, 10 and 11 item, name before code. The padding makes every index valid.
void ClearUnusedCells(QStringList& cells, const KmInfo& km) {
  while (cells.size() < kCustomCols) cells << QString();
  switch (AuxKindOf(km)) {
    case AuxKind::None:
      Empty(cells, 2, 11);
      break;
    case AuxKind::Person:
      // The department cells 2 and 3 survive for a person account, since CheckCustomCell checks
      // the person against the department. The item cells survive only if the account also has an
      // item class.
      Empty(cells, 6, 9);
      if (km.ItemClass.isEmpty()) Empty(cells, 10, 11);
      break;
    case AuxKind::CusDept:
      Empty(cells, 4, 5);
      Empty(cells, 8, 11);
      break;
    case AuxKind::CusItem:
      Empty(cells, 2, 5);
      Empty(cells, 8, 9);
      break;
    case AuxKind::SupItem:
      Empty(cells, 2, 7);
      break;
    case AuxKind::DeptItem:
      Empty(cells, 4, 9);
      break;
    case AuxKind::SupDept:
      Empty(cells, 4, 7);
      Empty(cells, 10, 11);
      break;
    case AuxKind::DeptOnly:
      Empty(cells, 4, 11);
      break;
    case AuxKind::CusOnly:
      Empty(cells, 2, 5);
      Empty(cells, 8, 11);
      break;
    case AuxKind::ItemOnly:
      Empty(cells, 2, 9);
      break;
    case AuxKind::SupOnly:
      Empty(cells, 2, 7);
      Empty(cells, 10, 11);
      break;
    // A combination outside the named kinds keeps all its auxiliary cells, as there is no telling
    // from the kind which of them are unused.
    case AuxKind::Other:
      break;
  }
  // Independent of the auxiliary kind: a foreign currency formula needs an account with a
  // currency, and a quantity formula needs one with a unit of measure.
  if (km.CurrencyName.isEmpty()) cells[kColFormulaF].clear();
  if (km.Measure.isEmpty()) cells[kColFormulaS].clear();
}

// ---- custom cells and lines -----------------------------------------------------------

QString CheckCustomCell(LedgerEnv& env, QStringList& cells, int col, QString& text, bool allowParent) {
  while (cells.size() < kCustomCols) cells << QString();
  // The checked cell's new value goes back through text and is not stored in cells here, whereas
  // the hidden code cells are written to cells directly. A returned message means neither was
  // changed, apart from the padding above, so a refused entry leaves the earlier code in place.
  const QString t = text.trimmed();
  switch (col) {
    case kColDigest: {
      if (t.isEmpty()) return QStringLiteral("摘要不能为空");
      // The typed text may be the key of a stored digest, in which case the stored text replaces
      // it. The table is tested for first because the lookup would have nothing to query without
      // it; with no match the trimmed text is kept.
      const QString digest = env.Conn().TableExists(QStringLiteral("GL_bdigest"))
                                 ? CyPzZy::DigestText(env.Conn(), t)
                                 : QString();
      text = digest.isEmpty() ? t : digest;
      return {};
    }
    case kColCode: {
      if (t.isEmpty()) return QStringLiteral("科目不能为空");
      const QString code = env.FindKm(t, 2);
      KmInfo km;
      if (code.isEmpty() || !env.GetKmInfo(code, km)) return QStringLiteral("科目不合法");
      if (!km.IsLeaf && !allowParent) return QStringLiteral("科目必须是末级");
      // Only a leaf account determines which auxiliary cells apply. For a parent account the cells
      // are kept, and ExpandCustomLine clears them later for each leaf chosen.
      if (km.IsLeaf) ClearUnusedCells(cells, km);
      text = code;
      return {};
    }
    case kColDept: {
      if (t.isEmpty()) {
        // Emptying the name must also empty the hidden code beside it, or the line would still
        // carry a department the user no longer sees.
        cells[kColDeptCode].clear();
        text = t;
        return {};
      }
      const QString code = env.FindBm(t, 0);
      if (code.isEmpty()) return QStringLiteral("部门非法");
      BmInfo bm;
      if (!env.GetBmInfo(code, bm) || !bm.IsEnd) return QStringLiteral("不是末级部门");
      // Department and person restrict each other, so the check is made from whichever side is
      // typed second. The person is looked up by the stored code, not by the displayed name.
      if (!Blank(cells[kColPerson])) {
        GrInfo gr;
        if (!env.GetGrInfo(cells[kColPersonCode].trimmed(), gr) || gr.DeptCode != code)
          return QStringLiteral("当前的个人不属于该部门");
      }
      // FindBm is called in two modes: 0 turns the typed text into a code, 1 turns the code into
      // the name shown in the cell. The person, customer, supplier and item cases use the same
      // pair of modes.
      cells[kColDeptCode] = code;
      text = env.FindBm(code, 1);
      return {};
    }
    case kColPerson: {
      if (t.isEmpty()) {
        cells[kColPersonCode].clear();
        text = t;
        return {};
      }
      const QString code = env.FindGr(t, 0);
      if (code.isEmpty()) return QStringLiteral("职员非法");
      // The counterpart of the test in the department case: a filled department must be the one
      // the person belongs to. With a blank department any person found is accepted, and the
      // department cell is not filled in.
      if (!Blank(cells[kColDept])) {
        GrInfo gr;
        if (!env.GetGrInfo(code, gr) || gr.DeptCode != cells[kColDeptCode].trimmed())
          return QStringLiteral("该个人不属于当前部门");
      }
      cells[kColPersonCode] = code;
      text = env.FindGr(code, 1);
      return {};
    }
    case kColCus:
    case kColSup: {
      // The code cell lies directly to the right of its name cell, which lets customer and
      // supplier share this branch.
      const int codeCol = col + 1;
      if (t.isEmpty()) {
        cells[codeCol].clear();
        text = t;
        return {};
      }
      const bool cus = col == kColCus;
      const QString code = cus ? env.FindCus(t, 0) : env.FindVen(t, 0);
      if (code.isEmpty()) return cus ? QStringLiteral("客户非法") : QStringLiteral("供应商非法");
      cells[codeCol] = code;
      text = cus ? env.FindCus(code, 1) : env.FindVen(code, 1);
      return {};
    }
    case kColItem: {
      if (t.isEmpty()) {
        cells[kColItemCode].clear();
        text = t;
        return {};
      }
      // Items are looked up within the item class of the line's account, so the account must be
      // entered first.
      if (Blank(cells[kColCode])) return QStringLiteral("请先输入科目");
      KmInfo km;
      LineAccount(env, cells[kColCode], km);
      // An account without an item class cannot carry an item. The entry is dropped silently, with
      // no message, and both cells become empty.
      if (km.ItemClass.isEmpty()) {
        cells[kColItemCode].clear();
        text.clear();
        return {};
      }
      QString code = env.FindXm(km.ItemClass, t, 0);
      if (!code.isEmpty()) {
        cells[kColItemCode] = code;
        text = env.FindXm(km.ItemClass, code, 1);
        return {};
      }
      // A single item is tried first and an item category second, so text matching both is taken
      // as the item. Both kinds of code are stored in the same cell.
      code = env.FindXmFl(km.ItemClass, t, 0);
      if (code.isEmpty()) return QStringLiteral("项目或项目分类非法");
      cells[kColItemCode] = code;
      text = env.FindXmFl(km.ItemClass, code, 1);
      return {};
    }
    case kColDir:
      if (t.isEmpty()) return QStringLiteral("方向没选择");
      text = t;
      return {};
    case kColFormula:
      return CheckFormulaCell(env, text, QStringLiteral("金额公式不合法:"), true);
    case kColFormulaF:
      return CheckFormulaCell(env, text, QStringLiteral("外币公式不合法:"), false);
    case kColFormulaS:
      return CheckFormulaCell(env, text, QStringLiteral("数量公式不合法:"), false);
    default:
      return {};
  }
}

// Reruns the cell checks on a copy and reports the first failure with its column; the caller's
// line is never changed. An empty message means the line is accepted, and leaves may then still be
// filled for a parent account.
LineVerdict CheckCustomLine(LedgerEnv& env, const QStringList& line) {
  LineVerdict v;
  QStringList cells = line;
  while (cells.size() < kCustomCols) cells << QString();
  // The account comes before the auxiliary cells because a leaf account clears the cells it does
  // not use, so leftovers there are not checked. The normalised text is not put back into the
  // copy, which is why later steps resolve the account cell again.
  for (int col : {kColDigest, kColCode, kColDept, kColPerson, kColCus, kColSup, kColItem, kColDir, kColFormula,
                  kColFormulaF, kColFormulaS}) {
    QString text = cells[col];
    // Parent accounts are allowed at this point, because a whole line may name one and be expanded
    // to its leaves. The stricter leaf rule for JG and CE follows below.
    v.message = CheckCustomCell(env, cells, col, text, true);
    if (!v.message.isEmpty()) {
      v.column = col;
      return v;
    }
  }
  // Upper case makes the function search below independent of how the user typed the names.
  const QString amount = cells[kColFormula].toUpper();
  const QString foreign = cells[kColFormulaF].toUpper();
  const QString quantity = cells[kColFormulaS].toUpper();
  struct Rule {
    const char* call;
    const QString& other;
    const char* message;
    int column;
  };
  const Rule rules[] = {
      {"CE(", foreign, "金额公式没差额函数,外币公式中不能有差额函数", kColFormulaF},
      {"CE(", quantity, "金额公式没差额函数,数量公式中不能有差额函数", kColFormulaS},
      {"JG(", foreign, "金额公式没结果函数,外币公式中不能有结果函数", kColFormulaF},
      {"JG(", quantity, "金额公式没结果函数,数量公式中不能有结果函数", kColFormulaS},
  };
  // The foreign currency and quantity formulas may use CE or JG only if the amount formula uses
  // the same function. An amount with CE( and a foreign formula with JG( is refused by the third
  // rule, since the amount lacks JG(.
  for (const Rule& r : rules) {
    const QString call = QString::fromLatin1(r.call);
    if (!amount.contains(call) && r.other.contains(call)) {
      v.message = QString::fromUtf8(r.message);
      v.column = r.column;
      return v;
    }
  }
  KmInfo km;
  const QString code = env.FindKm(cells[kColCode].trimmed(), 2);
  const bool known = !code.isEmpty() && env.GetKmInfo(code, km);
  // A line whose amount is a difference or a result must land on one definite account and key, so
  // it needs a leaf account here and filled auxiliary cells below.
  if (amount.contains(QStringLiteral("JG(")) || amount.contains(QStringLiteral("CE("))) {
    if (!known || !km.IsLeaf) {
      v.message = QStringLiteral("金额公式有差额函数或结果函数,当前行科目必须是末级");
      v.column = kColCode;
      return v;
    }
    struct Need {
      AuxKind kind;
      int column;
      const char* message;
    };
    const Need needs[] = {
        {AuxKind::Person, kColPerson, "差额或结果函数的个人科目的个人不能为空"},
        {AuxKind::CusDept, kColDept, "差额或结果函数的客户部门科目的部门不能为空"},
        {AuxKind::CusDept, kColCus, "差额或结果函数的客户部门科目的客户不能为空"},
        {AuxKind::CusItem, kColCus, "差额或结果函数的客户项目科目的客户不能为空"},
        {AuxKind::CusItem, kColItem, "差额或结果函数的客户项目科目的项目不能为空"},
        {AuxKind::SupItem, kColSup, "差额或结果函数的供应商项目科目的供应商不能为空"},
        {AuxKind::SupItem, kColItem, "差额或结果函数的供应商项目科目的项目不能为空"},
        {AuxKind::DeptItem, kColDept, "差额或结果函数的部门项目科目的部门不能为空"},
        {AuxKind::DeptItem, kColItem, "差额或结果函数的部门项目科目的项目不能为空"},
        {AuxKind::SupDept, kColDept, "差额或结果函数的供应商部门科目的部门不能为空"},
        {AuxKind::SupDept, kColSup, "差额或结果函数的供应商部门科目的供应商不能为空"},
        {AuxKind::DeptOnly, kColDept, "差额或结果函数的部门科目的部门不能为空"},
        {AuxKind::CusOnly, kColCus, "差额或结果函数的客户科目的客户不能为空"},
        {AuxKind::ItemOnly, kColItem, "差额或结果函数的项目科目的项目不能为空"},
        {AuxKind::SupOnly, kColSup, "差额或结果函数的供应商科目的供应商不能为空"},
    };
    const AuxKind kind = AuxKindOf(km);
    // A kind made of two parts has two entries, and the first blank one is reported. For a CusDept
    // account with both cells empty the message and column are those of the department. Kinds
    // without an entry, None and Other, require nothing.
    for (const Need& n : needs) {
      if (n.kind == kind && Blank(cells[n.column])) {
        v.message = QString::fromUtf8(n.message);
        v.column = n.column;
        return v;
      }
    }
  }
  // Lines on a parent account with JG or CE have already returned, so only other formulas get this
  // far. The leaf codes go back in the verdict for the caller to choose from, and the chosen ones
  // are what ExpandCustomLine takes.
  if (known && !km.IsLeaf) {
    const CodeRules::SqlPredicate subtree = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT ccode FROM code WHERE ") + subtree.text + QStringLiteral(" AND bend = 1 ORDER BY ccode"),
        0, subtree.params);
    while (!rs->Eof()) {
      v.leaves << rs->Text(QStringLiteral("ccode"));
      rs->MoveNext();
    }
    // A parent with no leaf below it has nothing the line could be expanded to, so it is refused
    // on the account column.
    if (v.leaves.isEmpty()) {
      v.message = QStringLiteral("该科目为非末级科目且没有下级科目");
      v.column = kColCode;
    }
  }
  return v;
}

// Makes one copy of the line per chosen code, in the order given, differing in the account and in
// the cells that account does not keep. No codes give no lines. A code whose record cannot be read
// still gets its line, with all cells kept.
std::vector<QStringList> ExpandCustomLine(LedgerEnv& env, const QStringList& cells, const QStringList& chosen) {
  std::vector<QStringList> out;
  for (const QString& code : chosen) {
    QStringList line = cells;
    while (line.size() < kCustomCols) line << QString();
    line[kColCode] = code;
    KmInfo km;
    if (env.GetKmInfo(code, km)) ClearUnusedCells(line, km);
    out.push_back(line);
  }
  return out;
}

// Checks the transfer across its lines: at most one CE line, all JG lines on one side, and CE on
// the same side as JG. Two JG lines on the debit side pass; one debit and one credit are refused
// at the second. ceDebit and jgDebit mean something only once their seen flag is set.
QString CheckCustomTransfer(const std::vector<CustomLine>& lines) {
  bool seenCe = false, seenJg = false;
  bool ceDebit = false, jgDebit = false;
  for (const CustomLine& l : lines) {
    const QString amount = l.formula.toUpper();
    if (amount.contains(QStringLiteral("CE("))) {
      if (seenCe) return QStringLiteral("只能定义一个差额函数");
      seenCe = true;
      ceDebit = l.debit;
    }
    if (amount.contains(QStringLiteral("JG("))) {
      if (seenJg && l.debit != jgDebit) return QStringLiteral("结果函数必须同是借方或贷方");
      seenJg = true;
      jgDebit = l.debit;
    }
    // Tested after every line rather than after the loop, so the clash is found whichever of the
    // two functions comes first.
    if (seenCe && seenJg && ceDebit != jgDebit) return QStringLiteral("差额函数和结果函数必须同是借方或贷方");
  }
  return {};
}

// Builds the sixteen cells in fixed order, names looked up from the stored codes. ClearUnusedCells
// and CustomLineOf rely on this order, so a cell inserted here would shift what they read.
QStringList CustomLineCells(LedgerEnv& env, const CustomLine& l) {
  QStringList c;
  c << l.digest << l.code;
  c << (l.dept.isEmpty() ? QString() : env.FindBm(l.dept, 1)) << l.dept;
  c << (l.person.isEmpty() ? QString() : env.FindGr(l.person, 1)) << l.person;
  c << (l.cus.isEmpty() ? QString() : env.FindCus(l.cus, 1)) << l.cus;
  c << (l.sup.isEmpty() ? QString() : env.FindVen(l.sup, 1)) << l.sup;
  QString item;
  if (!l.itemClass.isEmpty() && !l.item.isEmpty()) {
    // The stored code may be an item or an item category, so the name is sought in the same order
    // as when the cell was typed.
    item = env.FindXm(l.itemClass, l.item, 1);
    if (item.isEmpty()) item = env.FindXmFl(l.itemClass, l.item, 1);
  }
  c << item << l.item;
  c << (l.debit ? kDebit : QStringLiteral("贷"));
  c << l.formula << l.formulaF << l.formulaS;
  return c;
}

CustomLine CustomLineOf(LedgerEnv& env, const QStringList& cells) {
  // The visible name decides: if it is blank, the code beside it is ignored even when one is still
  // there. value() returns an empty string past the end, so a short list is accepted.
  auto pair = [&cells](int nameCol) {
    return Blank(cells.value(nameCol)) ? QString() : cells.value(nameCol + 1).trimmed();
  };
  CustomLine l;
  l.digest = cells.value(kColDigest);
  l.code = cells.value(kColCode).trimmed();
  l.dept = pair(kColDept);
  l.person = pair(kColPerson);
  l.cus = pair(kColCus);
  l.sup = pair(kColSup);
  l.item = pair(kColItem);
  // The item class is not a cell of its own. It is taken from the account, and only when an item
  // is set.
  if (!l.item.isEmpty()) {
    KmInfo km;
    if (env.GetKmInfo(l.code, km)) l.itemClass = km.ItemClass;
  }
  // Any text other than the debit word, a blank included, gives a credit line.
  l.debit = cells.value(kColDir).trimmed() == kDebit;
  l.formula = cells.value(kColFormula).trimmed();
  l.formulaF = cells.value(kColFormulaF).trimmed();
  l.formulaS = cells.value(kColFormulaS).trimmed();
  return l;
}

// ---- structure checks ------------------------------------------------------------------

QString CheckDyKm(LedgerEnv& env, const QString& outCode, const QString& inCode) {
  const std::vector<CodeRow> outs = Subtree(env.Conn(), outCode);
  const std::vector<CodeRow> ins = Subtree(env.Conn(), inCode);
  // The closing bracket is left off on purpose of the texts appended later, each of which begins
  // with it.
  const QString pairText = QStringLiteral("转出科目 [") + outCode + QStringLiteral("] ,转入科目 [") + inCode;
  if (outs.size() != ins.size()) return pairText + QStringLiteral("] 的科目结构不同");
  if (outs.empty()) return {};
  // The two accounts may sit at different depths; only the shape below them must match. With the
  // out account at grade 1 and the in account at grade 2 the offset is -1, so an in row of grade 3
  // must face an out row of grade 2.
  const int offset = outs.front().grade - ins.front().grade;
  const bool cus = env.Options().CtlStlCust();
  const bool sup = env.Options().CtlStlProvid();
  for (size_t i = 0; i < outs.size(); ++i) {
    const CodeRow& o = outs[i];
    const CodeRow& n = ins[i];
    // Auxiliary settings are compared only where both rows are leaves. Customer and supplier flags
    // count only when the matching ledger option is on, and a Null flag passes through SameFlag.
    if (IsLeaf(o) && IsLeaf(n)) {
      const QString leafText = QStringLiteral("末级转出科目 [") + o.code + QStringLiteral("] ,转入科目 [") + n.code;
      if (!SameFlag(o.item, n.item) || !SameFlag(o.person, n.person) || !SameFlag(o.dept, n.dept) ||
          (cus && !SameFlag(o.cus, n.cus)) || (sup && !SameFlag(o.sup, n.sup)))
        return leafText + QStringLiteral("] 的科目辅助账类不同");
      if (o.itemClass != n.itemClass) return leafText + QStringLiteral("] 的项目核算大类不同");
    }
    if (n.grade + offset != o.grade) return pairText + QStringLiteral("] 的科目级次结构不同");
  }
  return {};
}

QString CheckSyKm(LedgerEnv& env, const QString& plCode, const QString& profitCode, const QString& profitKindName) {
  KmInfo pl, profit;
  env.GetKmInfo(plCode, pl);
  env.GetKmInfo(profitCode, profit);
  if (!pl.IsLeaf) return QStringLiteral("损益科目 [") + plCode + QStringLiteral("] 不是末级");
  if (!profit.IsLeaf) return QStringLiteral("利润科目 [") + profitCode + QStringLiteral("] 不是末级");
  // Without a profit kind name the check ends after the two leaf tests, and the auxiliary settings
  // are not compared.
  if (profitKindName.isEmpty()) return {};
  const QString pairText =
      QStringLiteral("损益科目 [") + plCode + QStringLiteral("] 与利润科目 [") + profitCode + QStringLiteral("] ");
  if (pl.IsPerson != profit.IsPerson || pl.IsDept != profit.IsDept ||
      (env.Options().CtlStlCust() && pl.IsCus != profit.IsCus) ||
      (env.Options().CtlStlProvid() && pl.IsSup != profit.IsSup) || pl.ItemClass != profit.ItemClass)
    return pairText + QStringLiteral("核算账类不对应");
  if (pl.CassItem != profit.CassItem) return pairText + QStringLiteral("项目核算大类不对应");
  return {};
}

QString XsCheck(LedgerEnv& env, const QString& stock, const QString& revenue, const QString& cost) {
  const QString structure = QStringLiteral("库存商品科目、商品销售收入科目、商品销售成本科目的科目结构不同");
  const std::vector<CodeRow> s = Subtree(env.Conn(), stock);
  const std::vector<CodeRow> r = Subtree(env.Conn(), revenue);
  const std::vector<CodeRow> c = Subtree(env.Conn(), cost);
  if (s.size() != r.size() || s.size() != c.size()) return structure;
  if (s.empty()) return {};
  // Grade differences between the three top rows, which every later row must repeat. With stock at
  // grade 2 and the others at grade 1, sr and sc are 1 and rc is 0.
  const int sr = s[0].grade - r[0].grade, sc = s[0].grade - c[0].grade, rc = r[0].grade - c[0].grade;
  const QString partner = QStringLiteral(")不能有往来(客户，供应商，职员)辅助核算");
  const QString measure = QStringLiteral(")必须定义数量核算");
  for (size_t i = 0; i < s.size(); ++i) {
    const CodeRow& S = s[i];
    const CodeRow& R = r[i];
    const CodeRow& C = c[i];
    // Stock and revenue leaves must keep quantities and may not be kept by customer, supplier or
    // person. The cost leaf is held only to the second of these, so it needs no unit of measure.
    if (IsLeaf(S)) {
      if (HasPartner(S)) return QStringLiteral("库存商品科目(") + S.code + partner;
      if (S.measure.isEmpty()) return QStringLiteral("库存商品科目(") + S.code + measure;
    }
    if (IsLeaf(R)) {
      if (HasPartner(R)) return QStringLiteral("商品销售收入科目(") + R.code + partner;
      if (R.measure.isEmpty()) return QStringLiteral("商品销售收入科目(") + R.code + measure;
    }
    if (IsLeaf(C) && HasPartner(C)) return QStringLiteral("商品销售成本科目(") + C.code + partner;
    // Department and item settings are compared only when all three rows are leaves.
    if (IsLeaf(S) && IsLeaf(R) && IsLeaf(C)) {
      const QString head = QStringLiteral("库存商品科目(") + S.code + QStringLiteral(")，商品销售收入科目(") + R.code +
                           QStringLiteral(")，商品销售成本科目(") + C.code;
      if (!AllSame({S.dept, R.dept, C.dept})) return head + QStringLiteral(")的末级科目部门核算性质应相同");
      if (!AllSame({S.item, R.item, C.item})) return head + QStringLiteral(")的末级科目项目核算性质应相同");
      if (!SameClasses({S.itemClass, R.itemClass, C.itemClass}))
        return head + QStringLiteral(")的末级科目项目核算大类应相同");
    }
    if (R.grade + sr != S.grade || C.grade + sc != S.grade || C.grade + rc != R.grade) return structure;
  }
  return {};
}

QString CheckCostOfSalesBoxes(LedgerEnv& env, QStringList& boxes, int& focus) {
  while (boxes.size() < 3) boxes << QString();
  const char* words[3] = {"库存商品科目", "商品销售收入科目", "商品销售成本科目"};
  for (int i = 0; i < 3; ++i) {
    // focus is set before each test, so on any return it already points at the box the message is
    // about.
    focus = i;
    const QString word = QString::fromUtf8(words[i]);
    if (boxes[i].trimmed().isEmpty()) return word + QStringLiteral("不能为空");
    const QString code = env.FindKm(boxes[i].trimmed(), 2);
    if (code.isEmpty()) return word + QStringLiteral("不合法");
    // The box takes the resolved code, which makes the equality tests below reliable: the same
    // account typed once by code and once by name is still recognised as a duplicate.
    boxes[i] = code;
  }
  focus = 1;
  if (boxes[0] == boxes[1]) return QStringLiteral("库存商品科目与商品销售收入科目不能相同");
  focus = 2;
  if (boxes[0] == boxes[2]) return QStringLiteral("库存商品科目与商品销售成本科目不能相同");
  if (boxes[1] == boxes[2]) return QStringLiteral("商品销售收入科目与商品销售成本科目不能相同");
  focus = 0;
  return XsCheck(env, boxes[0], boxes[1], boxes[2]);
}

QString CheckSellingPriceBoxes(LedgerEnv& env, bool salePrice, QStringList& boxes, int& focus) {
  while (boxes.size() < 4) boxes << QString();
  const char* words[4] = {"库存商品科目", "商品销售收入科目", "商品销售成本科目", "差异科目"};
  for (int i = 0; i < 4; ++i) {
    // The revenue box is used only under the sale price. Otherwise it is neither checked nor
    // resolved, and it is left out of the duplicate test too.
    if (i == 1 && !salePrice) continue;
    focus = i;
    const QString word = QString::fromUtf8(words[i]);
    boxes[i] = boxes[i].trimmed();
    if (boxes[i].isEmpty()) return word + QStringLiteral("不能为空");
    const QString code = env.FindKm(boxes[i], 2);
    if (code.isEmpty()) return word + QStringLiteral("不合法");
    boxes[i] = code;
  }
  focus = 0;
  QStringList used{boxes[0], boxes[2], boxes[3]};
  if (salePrice) used << boxes[1];
  // A set drops duplicates, so a smaller size means at least two boxes hold the same account.
  // Three boxes with stock and cost equal give a set of 2 against 3.
  if (QSet<QString>(used.begin(), used.end()).size() != used.size())
    return salePrice ? QStringLiteral("库存商品科目，商品销售收入科目，商品销售成本科目，差异科目两两不能相同")
                     : QStringLiteral("库存商品科目，商品销售成本科目，差异科目两两不能相同");
  return SjXsCheck(env, salePrice, boxes[0], boxes[1], boxes[2], boxes[3]);
}

// Items 0 and 1 are the operands of one side, 2 and 3 those of the other. The second operand of a
// side may be blank, the first may not, and a side may not combine an item with itself.
QString CheckDifferenceFormula(const QStringList& items) {
  if (items.value(0).isEmpty() || items.value(2).isEmpty())
    return QStringLiteral("差异率计算公式定义错误，运算符左边的选项不能为空");
  if (items.value(0) == items.value(1) || items.value(2) == items.value(3))
    return QStringLiteral("差异率计算公式定义错误，运算符两边的选项不能相同");
  return {};
}

void SplitSide(const QString& side, QString& first, QString& op, QString& second) {
  // The minus is searched for before the plus, wherever each stands. "A-B" gives A, - and B; a
  // side without an operator becomes the first operand with + and an empty second.
  int at = side.indexOf(QLatin1Char('-'));
  if (at < 0) at = side.indexOf(QLatin1Char('+'));
  if (at < 0) {
    first = side;
    op = QStringLiteral("+");
    second.clear();
    return;
  }
  first = side.left(at);
  op = side.mid(at, 1);
  second = side.mid(at + 1);
}

// Compares only whether each item is filled on both lines, not its value: department 01 against
// department 02 agrees, department 01 against blank does not.
bool AuxItemsAgree(const CorrLine& out, const CorrLine& in) {
  const QString CorrLine::*items[] = {&CorrLine::person, &CorrLine::cus,       &CorrLine::sup,
                                      &CorrLine::dept,   &CorrLine::itemClass, &CorrLine::item};
  for (const auto item : items)
    if (Blank(out.*item) != Blank(in.*item)) return false;
  return true;
}

QString CheckCorresponding(LedgerEnv& env, CorrDef& def, int& line) {
  // -1 marks a message about the transfer itself, while a value from 0 up is the index of the in
  // line at fault. It is reset to -1 on success.
  line = -1;
  if (def.tranId.trimmed().isEmpty()) return QStringLiteral("编号不能为空");
  if (def.digest.trimmed().isEmpty()) return QStringLiteral("摘要不能为空");
  const QString out = env.FindKm(def.out.code.trimmed(), 2);
  if (out.isEmpty()) return QStringLiteral("转出科目非法");
  // The resolved code replaces the typed one in the caller's definition, and this happens even if
  // a later test refuses the transfer.
  def.out.code = out;
  if (def.ins.empty()) return QStringLiteral("请输入[转入科目]");
  for (size_t i = 0; i < def.ins.size(); ++i) {
    line = int(i);
    CorrLine& in = def.ins[i];
    if (in.code.trimmed().isEmpty()) return QStringLiteral("转入科目不能为空");
    if (in.code.trimmed() == out) return QStringLiteral("转出与转入科目不能相同");
    const QString structure = CheckDyKm(env, out, in.code.trimmed());
    if (!structure.isEmpty()) return structure;
    // Items on one side only cannot be carried: the save is refused, not
    // passed over as if it had been stored.
    if (!AuxItemsAgree(def.out, in)) return QStringLiteral("转出、转入辅助项不对应");
  }
  line = -1;
  return {};
}

QString SjXsCheck(LedgerEnv& env, bool salePrice, const QString& stock, const QString& revenue, const QString& cost,
                  const QString& difference) {
  const QString structure = salePrice
                                ? QStringLiteral("库存商品科目，商品销售收入科目，商品销售成本科目，差异科目结构不相同")
                                : QStringLiteral("库存商品科目，商品销售成本科目，差异科目结构不相同");
  // The roles in use, stock first; the revenue only under the sale price.
  std::vector<std::vector<CodeRow>> trees{Subtree(env.Conn(), stock)};
  if (salePrice) trees.push_back(Subtree(env.Conn(), revenue));
  trees.push_back(Subtree(env.Conn(), cost));
  trees.push_back(Subtree(env.Conn(), difference));
  for (const auto& t : trees)
    if (t.empty()) return QStringLiteral("科目不存在");
  for (const auto& t : trees)
    if (t.size() != trees[0].size()) return structure;
  const size_t roles = trees.size();
  // The position of each role depends on the mode: stock, revenue, cost, difference under the sale
  // price, and stock, cost, difference otherwise. The rev value without a sale price is no valid
  // index, so trees[rev] may be read only under salePrice.
  const size_t rev = salePrice ? 1 : size_t(-1);
  const size_t costAt = salePrice ? 2 : 1;
  const size_t diffAt = roles - 1;
  const QString partner = QStringLiteral(")不能有往来(客户，供应商，个人)辅助核算");
  const QString measure = QStringLiteral(")必须定义数量核算");
  for (size_t i = 0; i < trees[0].size(); ++i) {
    const CodeRow& S = trees[0][i];
    if (IsLeaf(S) && HasPartner(S)) return QStringLiteral("库存商品科目的末级科目(") + S.code + partner;
    if (IsLeaf(S) && S.measure.isEmpty()) return QStringLiteral("库存商品科目的末级科目(") + S.code + measure;
    if (salePrice) {
      const CodeRow& R = trees[rev][i];
      if (IsLeaf(R) && HasPartner(R)) return QStringLiteral("商品销售收入科目的末级科目(") + R.code + partner;
      if (IsLeaf(R) && R.measure.isEmpty()) return QStringLiteral("商品销售收入科目的末级科目(") + R.code + measure;
    }
    const CodeRow& C = trees[costAt][i];
    const CodeRow& D = trees[diffAt][i];
    if (IsLeaf(C) && HasPartner(C)) return QStringLiteral("商品销售成本科目的末级科目(") + C.code + partner;
    if (IsLeaf(D) && HasPartner(D)) return QStringLiteral("差异科目的末级科目(") + D.code + partner;
    // Every pair of roles must keep the grade difference of its top rows: six pairs with four
    // roles, three with three.
    for (size_t a = 0; a < roles; ++a)
      for (size_t b = a + 1; b < roles; ++b)
        if (trees[b][i].grade + (trees[a][0].grade - trees[b][0].grade) != trees[a][i].grade) return structure;
    bool allLeaves = true;
    QList<QVariant> depts, items;
    QStringList classes;
    for (const auto& t : trees) {
      allLeaves = allLeaves && IsLeaf(t[i]);
      depts << t[i].dept;
      items << t[i].item;
      classes << t[i].itemClass;
    }
    // The department and item comparisons below apply to leaf rows only, so a row where any role
    // is a parent is finished here.
    if (!allLeaves) continue;
    QString head = QStringLiteral("库存商品科目(") + S.code;
    if (salePrice) head += QStringLiteral(")，商品销售收入科目(") + trees[rev][i].code;
    head += QStringLiteral(")，商品销售成本科目(") + C.code + QStringLiteral(")，差异科目(") + D.code;
    if (!AllSame(depts)) return head + QStringLiteral(")的末级科目部门核算性质应相同");
    if (!AllSame(items)) return head + QStringLiteral(")的末级科目项目核算性质应相同");
    if (!SameClasses(classes)) return head + QStringLiteral(")的末级科目项目核算大类性质应相同");
  }
  return {};
}

}  // namespace TransferDef
