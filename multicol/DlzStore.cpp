// Reads and writes of the multi-column definitions; see DlzStore.h. Every
// value is bound; a definition's rows are written in one transaction.
#include "multicol/DlzStore.h"

#include <QSet>
#include <algorithm>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace DlzStore {

namespace {

// A column caption keeps at most this many bytes (a double-width character 2).
constexpr int kCaptionWidth = 20;

QString Text(const DbRecordset& rs, const char* name) {
  return rs.Fields(QString::fromLatin1(name)).toString();
}
bool Flag(const DbRecordset& rs, const char* name) {
  return rs.Fields(QString::fromLatin1(name)).toInt() != 0;
}

// Blank or whitespace-only text is bound as a typed null string; other text is bound as it stands,
// outer spaces included.
QVariant OrNull(const QString& text) {
  return text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// The default row of -1 marks a refusal that concerns no grid row; Check passes the zero-based
// column index for the others.
Refusal Refuse(const char* message, Refusal::Focus focus, int row = -1) {
  return Refusal{QString::fromUtf8(message), focus, row};
}

}  // namespace

QString DirectionText(bool debit) { return debit ? QStringLiteral("借") : QStringLiteral("贷"); }
QString WayText(bool amount) { return amount ? QStringLiteral("金额") : QStringLiteral("余额"); }

// QuantityForeign leaves the switch for the final return, which also gives a value outside the
// enum a text.
QString OutFormatText(OutFormat out) {
  switch (out) {
    case OutFormat::Amount:
      return QStringLiteral("金额");
    case OutFormat::QuantityAmount:
      return QStringLiteral("数量金额");
    case OutFormat::ForeignAmount:
      return QStringLiteral("外币金额");
    case OutFormat::QuantityForeign:
      break;
  }
  return QStringLiteral("数量外币");
}

// Inverse of OutFormatText. Outer spaces are ignored, and an unknown or empty text falls back to
// QuantityForeign, as an out-of-range number does in Load.
OutFormat OutFormatOf(const QString& text) {
  const QString t = text.trimmed();
  if (t == QStringLiteral("金额")) return OutFormat::Amount;
  if (t == QStringLiteral("数量金额")) return OutFormat::QuantityAmount;
  if (t == QStringLiteral("外币金额")) return OutFormat::ForeignAmount;
  return OutFormat::QuantityForeign;
}

// Yields one entry per definition although the table holds one row per column. Ordering by cName
// makes rows of one name adjacent, so comparing with the previous name is enough, and the row with
// the lowest inid supplies the account and remark.
std::vector<ListEntry> List(DbConnection& conn) {
  std::vector<ListEntry> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cName, cCode, ctext FROM GL_bmulti ORDER BY cName, inid"), dbOpenForwardOnly);
  QString last;
  // A null QString equals an empty one, so without this flag a leading row with an empty name
  // would be dropped.
  bool first = true;
  while (!rs->Eof()) {
    const QString name = Text(*rs, "cName");
    if (first || name != last) out.push_back({name, Text(*rs, "cCode"), Text(*rs, "ctext")});
    first = false;
    last = name;
    rs->MoveNext();
  }
  // The sort must be stable: entries whose accounts differ only in case, or not at all, keep the
  // name order of the query.
  std::stable_sort(out.begin(), out.end(), [](const ListEntry& a, const ListEntry& b) {
    return a.account.compare(b.account, Qt::CaseInsensitive) < 0;
  });
  return out;
}

// The header values are repeated in every row, so they are read from the first one before the
// loop, which then starts on that same row to collect its column. Returns nullopt when no row has
// the name.
std::optional<Definition> Load(DbConnection& conn, const QString& name) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT i_id, cName, ctext, cCode, bb_e, bd, bC, Byex, cCodes, cNames, "
                     "bSingle, bd_c, is_f FROM GL_bmulti WHERE cName = ? ORDER BY inid"),
      dbOpenForwardOnly, {name.trimmed()});
  if (rs->Eof()) return std::nullopt;
  Definition def;
  def.name = Text(*rs, "cName");
  def.remark = Text(*rs, "ctext");
  def.account = Text(*rs, "cCode");
  def.inFront = Flag(*rs, "bb_e");
  // If both flags are set, bd wins.
  def.side = Flag(*rs, "bd") ? Side::Debit : Flag(*rs, "bC") ? Side::Credit : Side::None;
  def.outputBalance = Flag(*rs, "Byex");
  while (!rs->Eof()) {
    Column c;
    c.id = rs->Fields(QStringLiteral("i_id")).toLongLong();
    c.debit = Flag(*rs, "bd_c");
    c.code = Text(*rs, "cCodes");
    c.name = Text(*rs, "cNames");
    c.amount = Flag(*rs, "bSingle");
    const int f = rs->Fields(QStringLiteral("is_f")).toInt();
    // Only 0 to 3 may be cast to the enum; a stored 7 or -1 becomes QuantityForeign.
    c.out = f >= 0 && f <= 3 ? static_cast<OutFormat>(f) : OutFormat::QuantityForeign;
    def.columns.push_back(c);
    rs->MoveNext();
  }
  return def;
}

// Returns the first failure found, with the place to put the focus, or nullopt when the definition
// can be saved. It writes nothing. An empty loadedName always leads to the lookup of the name,
// since the name is known to be non-empty by then.
std::optional<Refusal> Check(DbConnection& conn, const Definition& def, const QString& loadedName) {
  using F = Refusal::Focus;
  if (def.columns.empty()) return Refuse("必须输入多栏账栏目信息，否则按[取消]键退出！", F::AddButton);
  const QString name = def.name.trimmed();
  if (name.isEmpty()) return Refuse("多栏账名称必须输入！", F::Name);
  // A modified definition may keep its own name, and no other: the name
  // names the definition, whatever its account.
  if (name != loadedName.trimmed() &&
      conn.Exists(QStringLiteral("SELECT 1 FROM GL_bmulti WHERE cName = ?"), {name}))
    return Refuse("多栏账名称不能相同！", F::Name);
  // Codes are compared trimmed and the later occurrence is reported: 1001, 1002, 1001 is refused
  // at row 2.
  QSet<QString> codes;
  for (int i = 0; i < int(def.columns.size()); ++i) {
    const Column& c = def.columns[i];
    const QString code = c.code.trimmed();
    if (code.isEmpty()) return Refuse("科目编码必须输入！", F::Grid, i);
    if (c.name.trimmed().isEmpty()) return Refuse("栏目名称必须输入！", F::Grid, i);
    if (!conn.Exists(QStringLiteral("SELECT 1 FROM code WHERE ccode = ?"), {code}))
      return Refuse("科目编码输入错误！", F::Grid, i);
    if (codes.contains(code)) return Refuse("不能定义重复栏目编码！", F::Grid, i);
    codes.insert(code);
  }
  // When not in front, all columns must match the first in direction and amount flag, and each
  // must output Amount. Row 0 matches itself, so it can fail only on its output format.
  if (!def.inFront) {
    const Column& first = def.columns.front();
    for (int i = 0; i < int(def.columns.size()); ++i) {
      const Column& c = def.columns[i];
      if (c.debit != first.debit || c.amount != first.amount || c.out != OutFormat::Amount)
        return Refuse("方向和分析方式必须一致且输出方式必须均为金额，才可设为后置式！", F::Grid, i);
    }
  }
  return std::nullopt;
}

// Replaces the rows listed in loadedIds with one row per column. Deleting by id rather than by
// name also removes the old rows after a rename. Expects a definition that passed Check, because
// reading back the new ids relies on the name being unique.
void Save(DbConnection& conn, Definition& def, std::vector<qint64>& loadedIds) {
  const QString name = def.name.trimmed();
  // The side is stored only when not in front, and Byex is then forced to 1. An in-front
  // definition with Side::Debit is written with bd = 0 and so loads back as Side::None.
  const bool after = !def.inFront;
  std::vector<qint64> ids;
  DbTransaction tx(conn);
  for (qint64 id : loadedIds) conn.Execute(QStringLiteral("DELETE FROM GL_bmulti WHERE i_id = ?"), {id});
  // Positions are renumbered from 1 in vector order; Load sorts by them to restore that order.
  int inid = 0;
  for (const Column& c : def.columns) {
    ++inid;
    conn.Execute(
        QStringLiteral(
            "INSERT INTO GL_bmulti (cName, inid, ctext, cCode, bb_e, bd, bC, Byex, cCodes, "
            "cNames, bSingle, bDouble, bd_c, is_f) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {name, inid, OrNull(def.remark), def.account.trimmed(), def.inFront ? 1 : 0,
         after && def.side == Side::Debit ? 1 : 0, after && def.side == Side::Credit ? 1 : 0,
         after || def.outputBalance ? 1 : 0, c.code, LedgerEnv::LeftByWidth(c.name.trimmed(), kCaptionWidth),
         c.amount ? 1 : 0, c.amount ? 0 : 1, c.debit ? 1 : 0, static_cast<int>(c.out)});
    // The name and position are unique, so they find the row just added on
    // either engine.
    ids.push_back(
        conn.Scalar(QStringLiteral("SELECT i_id FROM GL_bmulti WHERE cName = ? AND inid = ?"), {name, inid})
            .toLongLong());
  }
  tx.Commit();
  // The caller's ids change only after the commit, so an exception before it leaves them as they
  // were. The vector ids holds one entry per column in the same order, which the index loop
  // depends on.
  loadedIds = ids;
  for (size_t i = 0; i < def.columns.size(); ++i) def.columns[i].id = ids[i];
}

// Removes all rows of the trimmed name and returns the result of Execute.
int Delete(DbConnection& conn, const QString& name) {
  DbTransaction tx(conn);
  const int n = conn.Execute(QStringLiteral("DELETE FROM GL_bmulti WHERE cName = ?"), {name.trimmed()});
  tx.Commit();
  return n;
}

// Each item is the code, one space and the name, in code order.
QStringList ParentAccountItems(DbConnection& conn) {
  QStringList out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, ccode_name FROM code WHERE bend = 0 ORDER BY ccode"), dbOpenForwardOnly);
  while (!rs->Eof()) {
    out << Text(*rs, "ccode") + QLatin1Char(' ') + Text(*rs, "ccode_name");
    rs->MoveNext();
  }
  return out;
}

// Proposes columns for the accounts exactly one grade below the given one: for an account of grade
// 1, those of grade 2. Returns an empty list if the account is not found or has no such
// sub-accounts; in the latter case no column for the account itself is added either.
std::vector<Column> AutoColumns(LedgerEnv& env, const QString& account, const QString& accountName,
                                bool inFront, Side side) {
  KmInfo km;
  if (!env.GetKmInfo(account, km)) return {};
  const CodeRules::SqlPredicate subs = CodeRules::CodeAndSubs(QStringLiteral("ccode"), account);
  // The predicate's parameters must come before the grade, matching the order of the placeholders
  // in the text.
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT ccode, ccode_name, ccode_engl FROM code WHERE ") +
                                         subs.text + QStringLiteral(" AND igrade = ? ORDER BY ccode"),
                                     dbOpenForwardOnly, subs.params + QVariantList{km.Grade + 1});
  // The account's own direction applies unless the layout is not in front and a side is chosen. In
  // front, side is ignored: a debit account gets debit sub-account columns, preceded by a credit
  // column on itself.
  bool debit = km.IsDebit;
  if (!inFront && side != Side::None) debit = side == Side::Debit;
  std::vector<Column> out;
  while (!rs->Eof()) {
    Column c;
    c.debit = debit;
    c.code = Text(*rs, "ccode");
    c.name = Text(*rs, env.Language() == 1 ? "ccode_name" : "ccode_engl");
    out.push_back(c);
    rs->MoveNext();
  }
  // In front of the sub-accounts, a column on the account itself takes the
  // opposite side's lines, which the amount columns of the sub-accounts
  // leave to their nearest ancestor.
  if (inFront && !out.empty()) out.insert(out.begin(), Column{0, !km.IsDebit, account, accountName, true});
  return out;
}

}  // namespace DlzStore
