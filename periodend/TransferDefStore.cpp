// Reads and writes of the transfer definitions. Blank auxiliary codes and
// formulas are stored as Null, never as empty texts, so that generation can
// tell "none" by one test.
#include "periodend/TransferDefStore.h"

#include <QRegularExpression>
#include <QVariant>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace TransferDef {

namespace {

// Keeps the transfer definitions in one table, GL_bautotran, where iType tells the kind, ctran_id
// the transfer and inid the line. Account roles and revaluation marks live apart from it, in the
// itrans and bexchange columns of the account table. Custom, corresponding and profit-and-loss
// definitions are saved by deleting their rows and inserting them anew, while the single-row kinds
// update row 1 of transfer '1' or insert it. The save methods wrap their statements in one
// DbTransaction and commit last, so rows and roles change together.
QVariant OrNull(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// The counterpart of OrNull: a Null column reads back as an empty text.
QString TextOf(const DbRecordset& rs, const char* name) { return rs.Fields(QString::fromLatin1(name)).toString(); }

// The 17 values are bound by position, so both callers must keep this column order. The two text
// columns differ by kind: a custom line puts the head's text in ctext and its own digest in
// cDigest, while a corresponding line puts the digest in ctext and the coefficient in cDigest.
const QString kInsertLine = QStringLiteral(
    "INSERT INTO GL_bautotran (iType, ctran_id, inid, cSign, ctext, cDigest, cCode, cDept_id, cPerson_id, "
    "ccus_id, csup_id, cItem_Class, cItem_id, bd_c, cformula, cformula_f, cformula_s) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Only gives the role. Other holders keep theirs, so callers clear the old ones first. An account
// has one itrans value, so a new role replaces whatever role it had.
void SetRole(DbConnection& conn, const QString& code, Role role) {
  if (code.trimmed().isEmpty()) return;
  // A code that names no account is passed over (no row changes).
  conn.Execute(QStringLiteral("UPDATE code SET itrans = ? WHERE ccode = ?"), {int(role), code.trimmed()});
}

// Roles a single-row kind owns: clearing its loaded accounts must not take
// a role another definition gave them meanwhile.
QList<int> RolesOf(Kind kind) {
  switch (kind) {
    case kCostOfSales:
      return {kStock, kRevenue, kCost};
    case kSellingPrice:
      return {kStock, kRevenue, kCost, kDifference};
    case kExchange:
      return {kExchangeEntry};
    default:
      return {};
  }
}

// For a kind that RolesOf gives no roles, the inner loop is empty and nothing changes.
void ClearRoles(DbConnection& conn, Kind kind, const QStringList& loaded) {
  const QList<int> roles = RolesOf(kind);
  for (const QString& code : loaded) {
    if (code.trimmed().isEmpty()) continue;
    for (int role : roles)
      conn.Execute(QStringLiteral("UPDATE code SET itrans = NULL WHERE ccode = ? AND itrans = ?"),
                   {code.trimmed(), role});
  }
}

// The same six values serve both statements, but the kind is bound last in the UPDATE and first in
// the INSERT. Blank fields overwrite stored ones with Null, so `def` must be complete.
void WriteSingleRow(DbConnection& conn, Kind kind, const SingleDef& def) {
  const QVariantList values{def.sign.trimmed(), OrNull(def.text), OrNull(def.digest), OrNull(def.formula),
                            OrNull(def.formulaF),  OrNull(def.formulaS)};
  const int changed = conn.Execute(QStringLiteral("UPDATE GL_bautotran SET cSign = ?, ctext = ?, cDigest = ?, "
                                                  "cformula = ?, cformula_f = ?, cformula_s = ? "
                                                  "WHERE iType = ? AND ctran_id = '1' AND inid = 1"),
                                   values + QVariantList{int(kind)});
  // No row was there to update, so this is the first save of the kind.
  if (changed == 0) {
    conn.Execute(QStringLiteral("INSERT INTO GL_bautotran (iType, ctran_id, inid, cSign, ctext, cDigest, cformula, "
                                "cformula_f, cformula_s) VALUES (?, '1', 1, ?, ?, ?, ?, ?, ?)"),
                 QVariantList{int(kind)} + values);
  }
}

// `sql` must have exactly one placeholder, for the kind, and return the columns under the aliases
// read below.
std::vector<CustomHead> ReadHeads(DbConnection& conn, const QString& sql) {
  std::vector<CustomHead> out;
  auto rs = conn.OpenRecordset(sql, 0, {int(kCustom)});
  while (!rs->Eof()) {
    CustomHead h;
    h.tranId = TextOf(*rs, "ctran_id");
    h.text = TextOf(*rs, "ctextd");
    h.sign = TextOf(*rs, "csign");
    h.signName = TextOf(*rs, "signname");
    out.push_back(h);
    rs->MoveNext();
  }
  return out;
}

CorrLine CorrLineOf(const DbRecordset& rs) {
  CorrLine l;
  l.code = TextOf(rs, "cCode");
  l.dept = TextOf(rs, "cDept_id");
  l.person = TextOf(rs, "cPerson_id");
  l.cus = TextOf(rs, "ccus_id");
  l.sup = TextOf(rs, "csup_id");
  l.itemClass = TextOf(rs, "cItem_Class");
  l.item = TextOf(rs, "cItem_id");
  l.coefficient = TextOf(rs, "cDigest");
  return l;
}

// The coefficient is passed apart from the line because the out line is always stored with "1",
// whatever its own field holds. Direction and formulas are not used by this kind and are written
// as 0 and Null.
void InsertCorrLine(DbConnection& conn, const CorrDef& def, int inid, const CorrLine& l, const QString& coefficient) {
  conn.Execute(kInsertLine, {int(kCorresponding), def.tranId, inid, def.sign.trimmed(), def.digest.trimmed(),
                             coefficient, OrNull(l.code), OrNull(l.dept), OrNull(l.person), OrNull(l.cus),
                             OrNull(l.sup), OrNull(l.itemClass), OrNull(l.item), 0, QVariant(QMetaType(QMetaType::QString)),
                             QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString))});
}

}  // namespace

// Pads to at least four digits: "7" and "00007" both become "0007", and "12345" stays as it is.
// Anything but one to nine digits gives an empty text, which callers must treat as no number.
QString FormatTranId(const QString& typed) {
  static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
  const QString t = typed.trimmed();
  if (!digits.match(t).hasMatch()) return {};
  return QStringLiteral("%1").arg(t.toLongLong(), 4, 10, QLatin1Char('0'));
}

// The account table is tested first, so when both tables are empty the message about accounts is
// shown.
QString LauncherRefusal(DbConnection& conn) {
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM code"))) return QStringLiteral("没设置会计科目，请先设置会计科目");
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM dsign"))) return QStringLiteral("没设置凭证类别，请先设置凭证类别");
  return {};
}

QStringList VoucherTypeItems(DbConnection& conn) {
  QStringList out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT csign, ctext FROM dsign ORDER BY isignseq"));
  while (!rs->Eof()) {
    out << TextOf(*rs, "csign").trimmed() + QLatin1Char(' ') + TextOf(*rs, "ctext").trimmed();
    rs->MoveNext();
  }
  return out;
}

// Undoes the join made in VoucherTypeItems: the sign is what stands before the first space.
QString SignOfItem(const QString& item) { return item.section(QLatin1Char(' '), 0, 0).trimmed(); }

// ---- custom -------------------------------------------------------------------

std::vector<CustomHead> ListCustom(DbConnection& conn) {
  // The inner join leaves out transfers whose voucher type is no longer in dsign. Grouping folds
  // the lines of a transfer into one head, which works because the save writes the same number,
  // text and sign on each line.
  return ReadHeads(conn, QStringLiteral("SELECT a.ctran_id, a.ctext AS ctextd, a.cSign AS csign, d.ctext AS signname "
                                        "FROM dsign d INNER JOIN GL_bautotran a ON a.cSign = d.csign "
                                        "WHERE a.iType = ? GROUP BY a.ctran_id, a.ctext, a.cSign, d.ctext "
                                        "ORDER BY a.ctran_id"));
}

std::vector<CustomHead> ListCustomForGeneration(DbConnection& conn) {
  // Without the join to dsign, transfers of an unknown voucher type are listed too, with an empty
  // type name.
  return ReadHeads(conn, QStringLiteral("SELECT ctran_id, ctext AS ctextd, cSign AS csign, '' AS signname "
                                        "FROM GL_bautotran WHERE iType = ? GROUP BY ctran_id, ctext, cSign "
                                        "ORDER BY ctran_id"));
}

std::vector<CustomLine> ReadCustomLines(DbConnection& conn, const QString& tranId) {
  std::vector<CustomLine> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT inid, cDigest, cCode, cDept_id, cPerson_id, ccus_id, csup_id, cItem_Class, cItem_id, "
                     "bd_c, cformula, cformula_s, cformula_f, cSign FROM GL_bautotran "
                     "WHERE iType = ? AND ctran_id = ? ORDER BY inid"),
      0, {int(kCustom), tranId});
  while (!rs->Eof()) {
    CustomLine l;
    l.digest = TextOf(*rs, "cDigest");
    l.code = TextOf(*rs, "cCode");
    l.dept = TextOf(*rs, "cDept_id");
    l.person = TextOf(*rs, "cPerson_id");
    l.cus = TextOf(*rs, "ccus_id");
    l.sup = TextOf(*rs, "csup_id");
    l.itemClass = TextOf(*rs, "cItem_Class");
    l.item = TextOf(*rs, "cItem_id");
    l.debit = rs->Fields(QStringLiteral("bd_c")).toInt() != 0;
    l.formula = TextOf(*rs, "cformula");
    l.formulaF = TextOf(*rs, "cformula_f");
    l.formulaS = TextOf(*rs, "cformula_s");
    out.push_back(l);
    rs->MoveNext();
  }
  return out;
}

// A text that is no valid number counts as not taken, so the caller has to refuse it separately.
// `except` lets a transfer keep its own number and is compared as exact stored text, not by value.
bool CustomNumberTaken(DbConnection& conn, const QString& typed, const QString& except) {
  const QString wanted = FormatTranId(typed);
  if (wanted.isEmpty()) return false;
  // Numbers are compared by value, so "7" and "0007" are one transfer; the
  // rows of every voucher type count, listed or not.
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT DISTINCT ctran_id FROM GL_bautotran WHERE iType = ?"), 0,
                               {int(kCustom)});
  while (!rs->Eof()) {
    const QString stored = TextOf(*rs, "ctran_id");
    if (stored != except && FormatTranId(stored) == wanted) return true;
    rs->MoveNext();
  }
  return false;
}

// `head.tranId` is used as given, without formatting. With no lines only the delete takes effect,
// and the transfer is gone, since its head exists only on its lines.
void SaveCustom(DbConnection& conn, const CustomHead& head, const std::vector<CustomLine>& lines) {
  DbTransaction tx(conn);
  conn.Execute(QStringLiteral("DELETE FROM GL_bautotran WHERE iType = ? AND ctran_id = ?"),
               {int(kCustom), head.tranId});
  int inid = 0;
  for (const CustomLine& l : lines) {
    // Lines are numbered from 1 in the order given, and ReadCustomLines returns them in that
    // order.
    ++inid;
    // A project class without a project is dropped, so a stored class always comes with a project
    // code.
    conn.Execute(kInsertLine, {int(kCustom), head.tranId, inid, head.sign, head.text, l.digest, OrNull(l.code),
                               OrNull(l.dept), OrNull(l.person), OrNull(l.cus), OrNull(l.sup),
                               l.item.trimmed().isEmpty() ? OrNull({}) : OrNull(l.itemClass), OrNull(l.item),
                               l.debit ? 1 : 0, OrNull(l.formula), OrNull(l.formulaF), OrNull(l.formulaS)});
  }
  tx.Commit();
}

bool ChangeCustomHead(DbConnection& conn, const QString& oldTranId, const CustomHead& head) {
  DbTransaction tx(conn);
  // The test runs inside the transaction and before the update; on a clash nothing has been
  // written yet.
  if (CustomNumberTaken(conn, head.tranId, oldTranId)) return false;
  // Number, text and sign are repeated on each line, so the update covers all lines of the
  // transfer, not just the first.
  conn.Execute(QStringLiteral("UPDATE GL_bautotran SET ctran_id = ?, ctext = ?, cSign = ? "
                              "WHERE iType = ? AND ctran_id = ?"),
               {head.tranId, head.text, head.sign, int(kCustom), oldTranId});
  tx.Commit();
  return true;
}

void DeleteCustom(DbConnection& conn, const QString& tranId) {
  conn.Execute(QStringLiteral("DELETE FROM GL_bautotran WHERE iType = ? AND ctran_id = ?"), {int(kCustom), tranId});
}

// ---- corresponding ---------------------------------------------------------------

std::vector<CorrDef> ReadCorresponding(DbConnection& conn) {
  std::vector<CorrDef> out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM GL_bautotran WHERE iType = ? ORDER BY ctran_id, inid"),
                               0, {int(kCorresponding)});
  while (!rs->Eof()) {
    const QString id = TextOf(*rs, "ctran_id");
    // The sort by number and line keeps a transfer's rows together, so a changed number starts the
    // next one. Sign and digest are taken from its first row.
    if (out.empty() || out.back().tranId != id) {
      CorrDef d;
      d.tranId = id;
      d.sign = TextOf(*rs, "cSign");
      d.digest = TextOf(*rs, "ctext");
      out.push_back(d);
    }
    if (rs->Fields(QStringLiteral("inid")).toInt() == 1) {
      out.back().out = CorrLineOf(*rs);
    } else {
      out.back().ins.push_back(CorrLineOf(*rs));
    }
    rs->MoveNext();
  }
  return out;
}

bool CorrespondingExists(DbConnection& conn, const QString& tranId) {
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_bautotran WHERE iType = ? AND ctran_id = ?"),
                     {int(kCorresponding), tranId});
}

QString FormatCoefficient(const QString& typed) {
  // A coefficient is a ratio, not an amount: five places are kept.
  static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
  // Forms such as "5.", ".5" and "-2" are accepted; "+2", "1e3", "1,5" and an empty text are not,
  // and become "1".
  const QString t = typed.trimmed();
  if (!number.match(t).hasMatch()) return QStringLiteral("1");
  // The loop below strips trailing zeros but leaves two decimals: "0.5" becomes "0.50000" and then
  // "0.50", while "1.23456" stays whole.
  QString text = QString::number(t.toDouble(), 'f', 5);
  while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 3) text.chop(1);
  // Tested after rounding, so that "0.000001", which rounds to "0.00", also becomes "1" and no
  // zero coefficient is stored.
  if (text.toDouble() == 0.0) return QStringLiteral("1");
  return text;
}

void SaveCorresponding(DbConnection& conn, const CorrDef& def) {
  DbTransaction tx(conn);
  conn.Execute(QStringLiteral("DELETE FROM GL_bautotran WHERE ctran_id = ? AND iType = ?"),
               {def.tranId, int(kCorresponding)});
  InsertCorrLine(conn, def, 1, def.out, QStringLiteral("1"));
  // The out side holds number 1, so the first in line gets 2.
  int inid = 1;
  for (const CorrLine& l : def.ins) InsertCorrLine(conn, def, ++inid, l, FormatCoefficient(l.coefficient));
  tx.Commit();
}

void DeleteCorresponding(DbConnection& conn, const QString& tranId) {
  conn.Execute(QStringLiteral("DELETE FROM GL_bautotran WHERE ctran_id = ? AND iType = ?"),
               {tranId, int(kCorresponding)});
}

void DeleteCorrespondingLine(DbConnection& conn, const QString& tranId, int inid) {
  conn.Execute(QStringLiteral("DELETE FROM GL_bautotran WHERE ctran_id = ? AND iType = ? AND inid = ?"),
               {tranId, int(kCorresponding), inid});
}

// ---- period profit and loss ----------------------------------------------------------

std::vector<PlPair> ReadProfitLoss(DbConnection& conn, QString& sign) {
  std::vector<PlPair> out;
  sign.clear();
  // Sorted by i_id rather than ctran_id, because the pair numbers are unpadded texts, among which
  // "10" sorts before "2".
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ctran_id, inid, cCode, cSign FROM GL_bautotran "
                                              "WHERE iType = ? ORDER BY i_id"),
                               0, {int(kProfitLoss)});
  QString lastId;
  while (!rs->Eof()) {
    const QString id = TextOf(*rs, "ctran_id");
    if (sign.isEmpty()) sign = TextOf(*rs, "cSign");
    // The empty test is needed beside the comparison: `lastId` starts empty, so a first row with a
    // blank number would otherwise reach back() on an empty vector.
    if (out.empty() || id != lastId) out.push_back(PlPair{});
    lastId = id;
    if (rs->Fields(QStringLiteral("inid")).toInt() == 1) {
      out.back().code = TextOf(*rs, "cCode");
    } else {
      out.back().profitCode = TextOf(*rs, "cCode");
    }
    rs->MoveNext();
  }
  return out;
}

void SaveProfitLoss(DbConnection& conn, const QString& sign, const std::vector<PlPair>& pairs,
                    const QString& profitCode) {
  DbTransaction tx(conn);
  conn.Execute(QStringLiteral("DELETE FROM GL_bautotran WHERE iType = ?"), {int(kProfitLoss)});
  int number = 0;
  for (const PlPair& p : pairs) {
    // Half-filled pairs are skipped before the number is drawn, so the numbers have no gaps: if
    // the second of three pairs has no profit account, the others become "1" and "2".
    if (p.profitCode.trimmed().isEmpty() || p.code.trimmed().isEmpty()) continue;
    const QString id = QString::number(++number);
    const QString insert = QStringLiteral("INSERT INTO GL_bautotran (iType, ctran_id, inid, cSign, cCode) "
                                          "VALUES (?, ?, ?, ?, ?)");
    conn.Execute(insert, {int(kProfitLoss), id, 1, sign.trimmed(), p.code.trimmed()});
    conn.Execute(insert, {int(kProfitLoss), id, 2, sign.trimmed(), p.profitCode.trimmed()});
  }
  // The role is taken from every holder before the new one gets it, so one account holds it at
  // most. With a blank `profitCode` none does.
  conn.Execute(QStringLiteral("UPDATE code SET itrans = NULL WHERE itrans = ?"), {int(kProfit)});
  SetRole(conn, profitCode, kProfit);
  tx.Commit();
}

// ---- single-row kinds ----------------------------------------------------------------------

SingleDef ReadSingle(DbConnection& conn, Kind kind) {
  SingleDef d;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cSign, ctext, cDigest, cformula, cformula_f, cformula_s "
                                              "FROM GL_bautotran WHERE iType = ? AND ctran_id = '1' AND inid = 1"),
                               0, {int(kind)});
  // Without a stored row the default values go back; `exists` is set to true only past this point.
  if (rs->Eof()) return d;
  d.exists = true;
  d.sign = TextOf(*rs, "cSign");
  d.text = TextOf(*rs, "ctext");
  d.digest = TextOf(*rs, "cDigest");
  d.formula = TextOf(*rs, "cformula");
  d.formulaF = TextOf(*rs, "cformula_f");
  d.formulaS = TextOf(*rs, "cformula_s");
  return d;
}

QStringList AccountsWithRole(DbConnection& conn, Role role) {
  QStringList out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code WHERE itrans = ? ORDER BY ccode"), 0,
                               {int(role)});
  while (!rs->Eof()) {
    out << TextOf(*rs, "ccode");
    rs->MoveNext();
  }
  return out;
}

QStringList ExchangeAccounts(DbConnection& conn) {
  QStringList out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code WHERE bexchange = 1 ORDER BY ccode"));
  while (!rs->Eof()) {
    out << TextOf(*rs, "ccode");
    rs->MoveNext();
  }
  return out;
}

// `loaded` names the accounts whose roles of this kind are to be given up, `roles` those that
// receive them.
void SaveSingle(DbConnection& conn, Kind kind, const SingleDef& def, const QStringList& loaded,
                const std::vector<RoleChoice>& roles) {
  DbTransaction tx(conn);
  // Clearing must come first: an account that is both loaded and chosen again would otherwise lose
  // the role it had just been given.
  ClearRoles(conn, kind, loaded);
  for (const RoleChoice& r : roles) SetRole(conn, r.code, r.role);
  WriteSingleRow(conn, kind, def);
  tx.Commit();
}

void RemoveSingle(DbConnection& conn, Kind kind, const QStringList& loaded) {
  DbTransaction tx(conn);
  ClearRoles(conn, kind, loaded);
  // Deletes by kind alone, whatever the transfer or line number.
  conn.Execute(QStringLiteral("DELETE FROM GL_bautotran WHERE iType = ?"), {int(kind)});
  tx.Commit();
}

void SaveExchange(DbConnection& conn, const QString& sign, const QString& entryCode, const QStringList& listed,
                  const QStringList& ticked) {
  DbTransaction tx(conn);
  // Here the role is cleared from all accounts, not from a loaded list, so no earlier entry
  // account has to be passed in.
  conn.Execute(QStringLiteral("UPDATE code SET itrans = NULL WHERE itrans = ?"), {int(kExchangeEntry)});
  SetRole(conn, entryCode, kExchangeEntry);
  // Only listed accounts are touched: a listed account that is not ticked loses its mark, one
  // outside the list keeps it, and a ticked code missing from the list has no effect.
  for (const QString& code : listed)
    conn.Execute(QStringLiteral("UPDATE code SET bexchange = ? WHERE ccode = ?"), {ticked.contains(code) ? 1 : 0, code});
  // This kind stores only the voucher type in its row; the other fields stay blank and are written
  // as Null.
  SingleDef row;
  row.sign = sign;
  WriteSingleRow(conn, kExchange, row);
  tx.Commit();
}

}  // namespace TransferDef
