// Reads and writes of the comprehensive definitions; see ZhDef.h. Every
// value is bound; a definition's rows are written in one transaction.
#include "multicol/ZhDef.h"

#include <QHash>
#include <stdexcept>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace basSynDL {

namespace {

// A Null field reads as "", so the loaded definition does not tell Null from empty text. Int and
// Flag likewise read Null as 0 and false.
QString Text(const DbRecordset& rs, const char* name) {
  return rs.Fields(QString::fromLatin1(name)).toString();
}
int Int(const DbRecordset& rs, const char* name) { return rs.Fields(QString::fromLatin1(name)).toInt(); }
bool Flag(const DbRecordset& rs, const char* name) { return Int(rs, name) != 0; }

// Blanks only decide whether Null is stored; other text keeps its leading and trailing blanks. The
// Null is typed as a string so that it binds as a text value.
QVariant OrNull(const QString& text) {
  return text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// One query serves the three row kinds told apart by cType: 1 sub-columns, 2 operands of
// calculated columns, 3 listed user items. LoadSynDef relies on the ORDER BY, since it detects a
// new group by comparing neighbouring rows.
const QString kSelect = QStringLiteral(
    "SELECT cname, ctext, cAss, cClass, iGroupNum, cSubName, ccode, cDef, bye, iSubNum, bd_c, cCodes, "
    "cAss_Code, cDef_name, cnames, is_f, bSingle, bDouble FROM GL_bMultiGroup "
    "WHERE cname = ? AND cType = ? ORDER BY iGroupNum, iSubNum");

}  // namespace

QString AssText(SynAss a) {
  switch (a) {
    case SynAss::Dept:
      return QStringLiteral("部门核算");
    case SynAss::Project:
      return QStringLiteral("项目核算");
    case SynAss::Customer:
      return QStringLiteral("客户往来");
    case SynAss::Supplier:
      return QStringLiteral("供应商往来");
    case SynAss::Person:
      return QStringLiteral("个人往来");
    case SynAss::None:
      break;
  }
  return QStringLiteral("无");
}

// The texts are compared with AssText, so both directions share one table. A new kind must also be
// added to this list, or its stored text would read back as None.
SynAss AssOf(const QString& text) {
  for (SynAss a : {SynAss::Dept, SynAss::Project, SynAss::Customer, SynAss::Supplier, SynAss::Person})
    if (text.trimmed() == AssText(a)) return a;
  return SynAss::None;
}

// A stored number outside 0 to 3 falls back to Amount instead of being cast to a value the enum
// does not have.
basDLZ::DlOutput SynSubCol::Output() const {
  return is_f >= 0 && is_f <= 3 ? static_cast<basDLZ::DlOutput>(is_f) : basDLZ::DlOutput::Amount;
}

// Numbers need not match positions while a definition is being edited, hence the search. Groups
// marked bDeleted are found too.
int SynDef::GroupIndex(int groupNum) const {
  for (int i = 0; i < int(gGroups.size()); ++i)
    if (gGroups[i].iGroupNum == groupNum) return i;
  return -1;
}

void LoadUserDefNames(DbConnection& conn, std::array<QString, 10>& names) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cItem, cItemName FROM UserDef WHERE cID >= '01' AND cID <= '10' ORDER BY cID"),
      dbOpenForwardOnly);
  for (size_t pos = 0; !rs->Eof() && pos < names.size(); ++pos) {
    const QVariant given = rs->Fields(QStringLiteral("cItemName"));
    // Only a Null cItemName falls back to cItem; an empty one is taken as it is.
    names[pos] = given.isNull() ? Text(*rs, "cItem") : given.toString();
    rs->MoveNext();
  }
}

bool LoadSynDef(DbConnection& conn, const QString& name, SynDef& def) {
  // The arrays are emptied before the query, so a definition without rows cannot leave the
  // previous one's groups in def.
  def.gGroups.clear();
  def.gSubCols.clear();
  def.gCalcCols.clear();
  def.gCalcOps.clear();
  auto rs = conn.OpenRecordset(kSelect, dbOpenForwardOnly, {name, 1});
  if (rs->Eof()) return false;
  // The values common to the whole definition come from the first row, and must be read before the
  // loop moves on because the recordset only goes forward.
  def.name = Text(*rs, "cname");
  def.remark = Text(*rs, "ctext");
  def.ass = AssOf(Text(*rs, "cAss"));
  def.itemClass = Text(*rs, "cClass");
  // A group begins where the group name changes: names are unique within a
  // definition and the rows come by number, so a group's rows are together.
  QString last;
  // Without this flag a first group with an empty name would equal the empty `last` and never be
  // added.
  bool first = true;
  while (!rs->Eof()) {
    const QString groupName = Text(*rs, "cSubName");
    if (first || groupName != last) {
      SynGroup g;
      g.iGroupNum = Int(*rs, "iGroupNum");
      g.cSubName = groupName;
      g.cCode = Text(*rs, "ccode");
      g.cDef = Text(*rs, "cDef");
      g.bYe = Flag(*rs, "bye");
      def.gGroups.push_back(g);
    }
    SynSubCol s;
    s.iGroupNum = Int(*rs, "iGroupNum");
    s.cCodes = Text(*rs, "cCodes");
    s.iSubNum = Int(*rs, "iSubNum");
    s.cNames = Text(*rs, "cnames");
    s.bd_c = Flag(*rs, "bd_c");
    s.cAss_code = Text(*rs, "cAss_Code");
    s.cDef_name = Text(*rs, "cDef_name");
    s.is_f = Int(*rs, "is_f");
    s.bSingle = Flag(*rs, "bSingle");
    s.bDouble = Flag(*rs, "bDouble");
    def.gSubCols.push_back(s);
    first = false;
    last = groupName;
    rs->MoveNext();
  }

  rs = conn.OpenRecordset(kSelect, dbOpenForwardOnly, {name, 2});
  // `last` still holds the name of the last group here. Resetting the flag makes a calculated
  // column of the same name start its own entry.
  first = true;
  while (!rs->Eof()) {
    const QString calcName = Text(*rs, "cSubName");
    if (first || calcName != last) {
      SynGroup c;
      c.iGroupNum = Int(*rs, "iGroupNum");
      c.cSubName = calcName;
      def.gCalcCols.push_back(c);
    }
    SynSubCol op;
    op.iGroupNum = Int(*rs, "iGroupNum");
    op.iSubNum = Int(*rs, "iSubNum");
    op.cCodes = Text(*rs, "cCodes");
    op.cDef_name = Text(*rs, "cDef_name");
    op.cNames = Text(*rs, "cnames");
    op.is_f = Int(*rs, "is_f");
    def.gCalcOps.push_back(op);
    first = false;
    last = calcName;
    rs->MoveNext();
  }

  def.gUserDefShown.fill(false);
  rs = conn.OpenRecordset(kSelect, dbOpenForwardOnly, {name, 3});
  while (!rs->Eof()) {
    // The item number is stored as text, so "07" marks index 6. Text that is no number converts to
    // 0 and is skipped by the range test, which also keeps the index inside the array.
    const int item = Text(*rs, "cSubName").toInt();
    if (item >= 1 && item <= 10) def.gUserDefShown[item - 1] = true;
    rs->MoveNext();
  }
  return true;
}

// The copy carries over remark, kind, item class and listed items; only the four arrays are
// rebuilt. The argument is not touched, so a throw leaves the caller's definition whole.
SynDef Renumbered(const SynDef& def) {
  SynDef out = def;
  out.name = def.name.trimmed();
  out.gGroups.clear();
  out.gSubCols.clear();
  out.gCalcCols.clear();
  out.gCalcOps.clear();
  // Operands refer to groups by number, so they must follow the renumbering. With groups 1, 2
  // (deleted) and 3 the map holds 1 to 1 and 3 to 2: an operand on "3" becomes "2", and one on "2"
  // throws.
  QHash<int, int> groupNum;  // old number -> new
  for (const SynGroup& g : def.gGroups) {
    if (g.bDeleted) continue;
    SynGroup n = g;
    n.iGroupNum = int(out.gGroups.size()) + 1;
    n.cSubName = g.cSubName.trimmed();
    groupNum.insert(g.iGroupNum, n.iGroupNum);
    out.gGroups.push_back(n);
    int row = 0;
    // Sub-columns are picked by the old group number in their present order. The result is
    // therefore sorted by group and row even if the source array mixes groups, and sub-columns of
    // deleted groups drop out.
    for (const SynSubCol& s : def.gSubCols) {
      if (s.iGroupNum != g.iGroupNum) continue;
      SynSubCol c = s;
      c.iGroupNum = n.iGroupNum;
      c.iSubNum = ++row;
      c.cNames = LedgerEnv::LeftByWidth(s.cNames.trimmed(), kNameWidth);
      out.gSubCols.push_back(c);
    }
  }
  for (const SynGroup& cc : def.gCalcCols) {
    if (cc.bDeleted) continue;
    SynGroup n = cc;
    n.iGroupNum = int(out.gCalcCols.size()) + 1;
    n.cSubName = cc.cSubName.trimmed();
    out.gCalcCols.push_back(n);
    const size_t firstOp = out.gCalcOps.size();
    int pos = 0;
    for (const SynSubCol& op : def.gCalcOps) {
      if (op.iGroupNum != cc.iGroupNum) continue;
      const auto to = groupNum.constFind(op.cCodes.toInt());
      if (to == groupNum.constEnd())
        throw std::invalid_argument(QStringLiteral("计算栏引用了已删除的栏目组！").toStdString());
      SynSubCol o = op;
      o.iGroupNum = n.iGroupNum;
      o.iSubNum = ++pos;
      o.cCodes = QString::number(*to);
      out.gCalcOps.push_back(o);
    }
    // The last operand has nothing after it to combine with. The size test matters for a
    // calculated column without operands, where back() would be another column's operand or read
    // an empty vector.
    if (out.gCalcOps.size() > firstOp) out.gCalcOps.back().cDef_name.clear();
  }
  return out;
}

void SaveSynDef(DbConnection& conn, SynDef& def, const QString& loadedName) {
  // Renumbering comes before the transaction, so an operand on a removed group throws before any
  // row is deleted. All work below is done on n.
  SynDef n = Renumbered(def);
  const QVariant ass =
      n.ass == SynAss::None ? QVariant(QMetaType(QMetaType::QString)) : QVariant(AssText(n.ass));
  // The item class is stored only with the project kind; a class left over from another choice
  // becomes Null.
  const QVariant cls =
      n.ass == SynAss::Project ? OrNull(n.itemClass) : QVariant(QMetaType(QMetaType::QString));
  // The three inserts below share this statement, so each must pass nineteen values in exactly
  // this column order.
  const QString insert = QStringLiteral(
      "INSERT INTO GL_bMultiGroup (cname, ctext, cAss, cClass, cType, iGroupNum, cSubName, ccode, cDef, bye, "
      "iSubNum, bd_c, cCodes, cAss_Code, cDef_name, cnames, is_f, bSingle, bDouble) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Leaving the function by an exception before Commit discards the delete together with the
  // inserts, so the old definition survives a failed save.
  DbTransaction tx(conn);
  // The old rows are found by the loaded name, not the new one, so renaming "A" to "B" leaves no
  // rows under "A". A new definition has nothing to delete.
  if (!loadedName.trimmed().isEmpty())
    conn.Execute(QStringLiteral("DELETE FROM GL_bMultiGroup WHERE cname = ?"), {loadedName.trimmed()});
  // Groups have no rows of their own: their data is repeated on each sub-column row, so a group
  // without sub-columns is not stored. The GroupIndex lookup always succeeds because Renumbered
  // keeps only sub-columns of kept groups.
  for (const SynSubCol& s : n.gSubCols) {
    const SynGroup& g = n.gGroups[n.GroupIndex(s.iGroupNum)];
    // The bDouble field is written as the opposite of bSingle; the member bDouble is not
    // consulted.
    conn.Execute(
        insert, {n.name, OrNull(n.remark), ass, cls, 1, g.iGroupNum, g.cSubName, g.cCode, OrNull(g.cDef),
                 g.bYe ? 1 : 0, s.iSubNum, s.bd_c ? 1 : 0, s.cCodes, OrNull(s.cAss_code), OrNull(s.cDef_name),
                 s.cNames, s.is_f, s.bSingle ? 1 : 0, s.bSingle ? 0 : 1});
  }
  for (const SynSubCol& op : n.gCalcOps) {
    // The search always finds a column, since Renumbered emits operands only under a calculated
    // column it keeps. As with groups, a calculated column is stored only through its operand
    // rows.
    const SynGroup* cc = nullptr;
    for (const SynGroup& c : n.gCalcCols)
      if (c.iGroupNum == op.iGroupNum) cc = &c;
    conn.Execute(insert, {n.name, OrNull(n.remark), ass, cls, 2, op.iGroupNum, cc->cSubName,
                          QStringLiteral("2"), OrNull(QString()), 0, op.iSubNum, 0, op.cCodes,
                          OrNull(QString()), OrNull(op.cDef_name), op.cNames, op.is_f, 0, 0});
  }
  int listed = 0;
  for (int item = 1; item <= 10; ++item) {
    if (!n.gUserDefShown[item - 1]) continue;
    const QString three = QStringLiteral("3");
    // The group number is a running count and the item itself goes into cSubName. Items 2 and 10
    // give rows 1 with "02" and 2 with "10". LoadSynDef reads only cSubName from these rows.
    conn.Execute(insert, {n.name, OrNull(n.remark), ass, cls, 3, ++listed,
                          QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0')), three, OrNull(QString()),
                          0, 3, 0, three, OrNull(QString()), OrNull(QString()), three, 3, 0, 0});
  }
  tx.Commit();
  // The caller's definition is replaced only after the commit, so a failed save can be repeated
  // with the same def and loadedName.
  def = std::move(n);
}

int DeleteSynDef(DbConnection& conn, const QString& name) {
  DbTransaction tx(conn);
  // There is no cType condition, so sub-columns, operands and listed items go together. The count
  // is of rows, not definitions, and is 0 when the name is unknown.
  const int n = conn.Execute(QStringLiteral("DELETE FROM GL_bMultiGroup WHERE cname = ?"), {name.trimmed()});
  tx.Commit();
  return n;
}

bool SynDefExists(DbConnection& conn, const QString& name) {
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_bMultiGroup WHERE cname = ? AND cType = 1 AND "
                                    "iGroupNum = 1 AND iSubNum = 1"),
                     {name});
}

}  // namespace basSynDL
