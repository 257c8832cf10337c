// Auxiliary openings and opening detail lines; see QcDetail.h.
#include "opening/QcDetail.h"

#include "opening/QcDirection.h"
#include "opening/QcMod.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace Qc {

namespace {

// The whole set of columns that can tell one auxiliary row from another. Where tests every one of
// them, and SaveLine writes them in this order.
const char* const kKeyColumns[] = {"cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class", "citem_id"};
// True for a row whose opening, closing, debit and credit are zero in amount, foreign amount and
// quantity alike. A row with any one of these left is kept by the clean-up functions.
const char* const kZeroRow =
    "mb = 0 AND me = 0 AND md = 0 AND mc = 0 AND mb_f = 0 AND me_f = 0 AND md_f = 0 AND mc_f = 0 AND nb_s = 0 AND "
    "ne_s = 0 AND nd_s = 0 AND nc_s = 0";

// An auxiliary key: the named key columns with their values, every other
// key column null.
struct Key {
  QList<std::pair<QString, QString>> parts;
  // A key with a blank part would match the wrong rows, so the line's auxiliary rows are moved
  // only when this holds. A kind without a key has no parts and is not present either.
  bool Present() const {
    if (parts.isEmpty()) return false;
    for (const auto& p : parts)
      if (p.second.trimmed().isEmpty()) return false;
    return true;
  }
  bool operator==(const Key& o) const { return parts == o.parts; }
  // Appends its values in the order of its placeholders: the account first, then the named columns
  // in the order of kKeyColumns. For a department alone the text is ccode = ? AND cdept_id = ?
  // followed by IS NULL for the other five, which keeps rows of department and customer out.
  QString Where(QVariantList& values, const QString& code) const {
    QString w = QStringLiteral("ccode = ?");
    values << code;
    for (const char* col : kKeyColumns) {
      const QString c = QLatin1String(col);
      bool named = false;
      for (const auto& p : parts)
        if (p.first == c) {
          w += QStringLiteral(" AND %1 = ?").arg(c);
          values << p.second;
          named = true;
        }
      if (!named) w += QStringLiteral(" AND %1 IS NULL").arg(c);
    }
    return w;
  }
};

// Chooses the key columns from the account's kind. Code1 is a department for A, AD, UC and PC but
// an item class for UD and PD; Code2 is the person, customer or supplier. A person-and-project
// line (AD) names no item, because its items are kept as auxiliary rows of their own.
Key LineKey(const QString& kind, const WLRow& l) {
  const auto k = [](std::initializer_list<std::pair<const char*, QString>> list) {
    Key key;
    for (const auto& [c, v] : list) key.parts << std::pair{QString::fromLatin1(c), v};
    return key;
  };
  if (kind == QLatin1String("A") || kind == QLatin1String("AD")) return k({{"cdept_id", l.Code1}, {"cperson_id", l.Code2}});
  if (kind == QLatin1String("U")) return k({{"ccus_id", l.Code2}});
  if (kind == QLatin1String("P")) return k({{"csup_id", l.Code2}});
  if (kind == QLatin1String("UC")) return k({{"cdept_id", l.Code1}, {"ccus_id", l.Code2}});
  if (kind == QLatin1String("PC")) return k({{"cdept_id", l.Code1}, {"csup_id", l.Code2}});
  if (kind == QLatin1String("UD"))
    return k({{"ccus_id", l.Code2}, {"citem_class", l.Code1}, {"citem_id", l.ItemCode}});
  if (kind == QLatin1String("PD"))
    return k({{"csup_id", l.Code2}, {"citem_class", l.Code1}, {"citem_id", l.ItemCode}});
  return {};
}

// The key of a row typed in the auxiliary window, which is narrower than a line's key for the same
// account: UC gives the department alone and UD the item alone. Only CD names both department and
// item.
Key AuxKey(const QString& kind, const BmxmRow& r) {
  Key key;
  const bool dept = kind == QLatin1String("C") || kind == QLatin1String("UC") || kind == QLatin1String("PC") ||
                    kind == QLatin1String("CD");
  const bool item = kind == QLatin1String("D") || kind == QLatin1String("UD") || kind == QLatin1String("PD") ||
                    kind == QLatin1String("AD") || kind == QLatin1String("CD");
  if (dept) key.parts << std::pair{QStringLiteral("cdept_id"), r.DeptCode};
  if (item) key.parts << std::pair{QStringLiteral("citem_class"), r.ItemClass}
                      << std::pair{QStringLiteral("citem_id"), r.ItemCode};
  return key;
}

// Debit-signed contribution of a row.
struct Move {
  qint64 a = 0, f = 0;
  double q = 0;
  Move operator-() const { return {-a, -f, -q}; }
  Move operator-(const Move& o) const { return {a - o.a, f - o.f, q - o.q}; }
  bool IsZero() const { return a == 0 && f == 0 && q == 0; }
};
// A credit of 100 gives -100 and a debit of 100 gives +100. A negative amount on the credit side
// therefore counts as a debit.
Move MoveOf(bool debit, Money amount, Money fgn, Money quan) {
  const int s = debit ? 1 : -1;
  return {s * amount.Units(), s * fgn.Units(), s * quan.ToDouble()};
}

// Builds "(1), (2), ... (12)", the VALUES list against which CompleteKey finds the periods a key
// lacks.
QString Periods() {
  QString p;
  for (int i = 1; i <= 12; ++i) p += (i > 1 ? QStringLiteral(", (%1)") : QStringLiteral("(%1)")).arg(i);
  return p;
}

// Blank text is stored as null and not as an empty string, because Where looks for unused key
// columns with IS NULL. The null keeps its text type for the binding.
QVariant TextOrNull(const QString& s) {
  return s.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// Inserts the key's missing periods as zero rows.
void CompleteKey(DbConnection& conn, const QString& table, const QString& code, const QString& currency,
                 const Key& key) {
  // The parameters stand in a SELECT list, where the database cannot infer their type from a
  // column, hence the casts.
  QString cols = QStringLiteral("ccode, cexch_name");
  QString marks = QStringLiteral("CAST(? AS TEXT), CAST(? AS TEXT)");
  QVariantList v{code, TextOrNull(currency)};
  for (const auto& p : key.parts) {
    cols += QStringLiteral(", ") + p.first;
    marks += QStringLiteral(", CAST(? AS TEXT)");
    v << p.second;
  }
  QVariantList w;
  const QString where = table == QLatin1String("GL_accsum") ? QStringLiteral("ccode = ?") : key.Where(w, code);
  if (table == QLatin1String("GL_accsum")) w << code;
  // The SELECT list's placeholders come before those of the NOT EXISTS test, so the key's
  // condition values have to be appended last.
  v += w;
  // A key with no rows gets twelve, and one with twelve gets none. The new rows are marked level
  // on both sides; MoveRows gives them their amounts.
  conn.Execute(QStringLiteral("INSERT INTO %1 (%2, iperiod, cbegind_c, cbegind_c_engl, cendd_c, cendd_c_engl) "
                              "SELECT %3, v.column1, '平', '-', '平', '-' FROM (VALUES %4) AS v WHERE NOT EXISTS "
                              "(SELECT 1 FROM %1 s WHERE %5 AND s.iperiod = v.column1)")
                   .arg(table, cols, marks, Periods(), where),
               v);
}

// One balance, opening or closing, held debit-signed: amount, foreign amount and quantity.
struct Side {
  qint64 a = 0, f = 0;
  double q = 0;
};

// Writes one side of a row from debit-signed values: amount absolute beside
// its direction, twins against it.
void SideSql(const char* dir, const char* amt, const char* fgn, const char* qty, const Side& s, bool twins,
             QString& sql, QVariantList& v) {
  // The direction is taken from the rounded amount, so a remainder that rounds to zero is written
  // as level and not as a debit or credit of 0.00.
  const Money rounded = Money::FromUnits(s.a).Round(2);
  const DirPair d = DirOfDebitSigned(rounded.Units());
  // The row has one direction for all three values, and it is the amount's. With an amount of -200
  // and a foreign amount of -30 the row says credit, 200 and 30; a foreign amount of +30 would be
  // stored as -30 beside that credit.
  const int side = rounded.Units() < 0 ? -1 : 1;
  // Called twice for one UPDATE, so a comma is needed except directly after SET.
  if (!sql.endsWith(QLatin1String("SET "))) sql += QStringLiteral(", ");
  sql += QStringLiteral("%1 = ?, %1_engl = ?, %2 = ?").arg(QLatin1String(dir), QLatin1String(amt));
  v << d.cn << d.en << qlonglong(rounded.Abs().Units());
  // Without twins the foreign amount and quantity columns are left out of the statement and keep
  // what they hold.
  if (twins) {
    sql += QStringLiteral(", %1 = ?, %2 = ?").arg(QLatin1String(fgn), QLatin1String(qty));
    v << qlonglong(Money::FromUnits(s.f).Round(2).Units() * side) << s.q * side;
  }
}

struct BalanceRow {
  qint64 id = 0;
  int period = 0;
  Side begin, end;
  qint64 md = 0, mc = 0, mdF = 0, mcF = 0;
  double ndS = 0, ncS = 0;
};

// The reverse of SideSql: the stored direction's sign is put back on the amount, foreign amount
// and quantity. Rows outside periods 1 to 12 are not read.
QList<BalanceRow> ReadRows(DbConnection& conn, const QString& table, const QString& where, const QVariantList& values) {
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT i_id, iperiod, cbegind_c, mb, mb_f, nb_s, md, mc, md_f, mc_f, "
                                              "nd_s, nc_s, cendd_c, me, me_f, ne_s FROM %1 WHERE %2 AND iperiod "
                                              "BETWEEN 1 AND 12 ORDER BY iperiod")
                                   .arg(table, where),
                               dbOpenForwardOnly, values);
  QList<BalanceRow> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    BalanceRow r;
    r.id = rs->Int(QStringLiteral("i_id"));
    r.period = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
    const int b = SideOf(rs->Text(QStringLiteral("cbegind_c"))), e = SideOf(rs->Text(QStringLiteral("cendd_c")));
    r.begin = {b * rs->Int(QStringLiteral("mb")), b * rs->Int(QStringLiteral("mb_f")),
               b * rs->Fields(QStringLiteral("nb_s")).toDouble()};
    r.end = {e * rs->Int(QStringLiteral("me")), e * rs->Int(QStringLiteral("me_f")),
             e * rs->Fields(QStringLiteral("ne_s")).toDouble()};
    r.md = rs->Int(QStringLiteral("md"));
    r.mc = rs->Int(QStringLiteral("mc"));
    r.mdF = rs->Int(QStringLiteral("md_f"));
    r.mcF = rs->Int(QStringLiteral("mc_f"));
    r.ndS = rs->Fields(QStringLiteral("nd_s")).toDouble();
    r.ncS = rs->Fields(QStringLiteral("nc_s")).toDouble();
    out << r;
  }
  return out;
}

// Moves rows by a contribution. periodOneSplit: period 1 keeps the year-start
// with the accumulated debit and credit (account rows of a ledger started
// after month 1): its closing moves and its opening follows.
// The amounts and foreign amounts are checked against what an opening of
// `code` (the rows' account) may carry: many rows of one account or key at
// the largest a cell takes would wrap the total otherwise.
void MoveRows(DbConnection& conn, const QString& table, const QString& where, const QVariantList& values,
              const Move& m, bool twins, bool periodOneSplit, const QString& code) {
  const QList<BalanceRow> rows = ReadRows(conn, table, where, values);
  // Exactly one row per period is needed. Fewer means the set was not completed first, more means
  // the condition matched several sets; in both cases the save stops before this call has written
  // anything.
  if (rows.size() != 12) throw DbError(-1, QStringLiteral("余额表%1的记录不全，期初余额没有保存").arg(table));
  const auto plus = [&](qint64 a, qint64 b) { return OpeningPlus(a, b, code); };
  const auto minus = [&](qint64 a, qint64 b) { return OpeningPlus(a, -b, code); };
  for (const BalanceRow& r : rows) {
    QString sql = QStringLiteral("UPDATE %1 SET ").arg(table);
    QVariantList v;
    if (periodOneSplit && r.period == 1) {
      // With a closing of 1000, a debit of 300 and a credit of 100, a move of +50 gives a closing
      // of 1050 and an opening of 1050 - 300 + 100 = 850. The accumulated debit and credit
      // themselves are not touched.
      const Side end{plus(r.end.a, m.a), plus(r.end.f, m.f), r.end.q + m.q};
      const Side begin{plus(minus(end.a, r.md), r.mc), plus(minus(end.f, r.mdF), r.mcF),
                       end.q - r.ndS + r.ncS};
      // Opening and closing are both handed to the check, since here they differ by the
      // accumulated debit and credit.
      CheckOpening(code, begin.a, end.a);
      CheckOpening(code, begin.f, end.f);
      SideSql("cendd_c", "me", "me_f", "ne_s", end, twins, sql, v);
      SideSql("cbegind_c", "mb", "mb_f", "nb_s", begin, twins, sql, v);
    } else {
      // Closing is set equal to the new opening, which is right only for a period without
      // movements of its own. Both save functions call RefuseOncePosted before they get here.
      const Side s{plus(r.begin.a, m.a), plus(r.begin.f, m.f), r.begin.q + m.q};
      CheckOpening(code, s.a, s.a);
      CheckOpening(code, s.f, s.f);
      SideSql("cbegind_c", "mb", "mb_f", "nb_s", s, twins, sql, v);
      SideSql("cendd_c", "me", "me_f", "ne_s", s, twins, sql, v);
    }
    sql += QStringLiteral(" WHERE i_id = ?");
    v << r.id;
    conn.Execute(sql, v);
  }
}

// The account rows of the account (with foreign amount and quantity) and of
// its ancestors (amounts only).
void MoveAccountRows(LedgerEnv& env, const Layout& layout, const QString& code, const Move& m) {
  // An edit that changes only text, such as the digest, nets to zero and leaves the account rows
  // alone.
  if (m.IsZero()) return;
  DbConnection& conn = env.Conn();
  const QStringList chain = ChainOf(env, code);
  for (const QString& c : chain) {
    CompleteRows(env, c);
    // The account's own rows alone take the foreign amount and quantity. Ancestors gather accounts
    // with different currencies and measures, whose sums would mean nothing. Rows are completed
    // first because MoveRows insists on twelve.
    MoveRows(conn, QStringLiteral("GL_accsum"), QStringLiteral("ccode = ?"), {c}, m, c == code,
             layout.HasFirstMon(), c);
  }
}

// Account rows that hold nothing go, from the account up, as long as no
// auxiliary row and no other account below keeps them.
void DropEmptyAccountRows(LedgerEnv& env, const QString& code) {
  DbConnection& conn = env.Conn();
  if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accass WHERE ccode = ?"), {code})) return;
  QStringList chain = ChainOf(env, code);
  // The chain runs from the top account down to this one, so counting backwards climbs from the
  // account to its ancestors.
  for (int i = static_cast<int>(chain.size()) - 1; i >= 0; --i) {
    const QString& c = chain[i];
    const qint64 zero = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = ? AND iperiod BETWEEN 1 "
                                                   "AND 12 AND ") +
                                        QLatin1String(kZeroRow),
                                    {c})
                            .toLongLong();
    // Anything but twelve zero rows ends the climb: either this account still carries something,
    // or its set is not whole. Its ancestors are then left as they are too.
    if (zero != 12) return;
    const CodeRules::SqlPredicate subs = CodeRules::CodeAndSubs(QStringLiteral("ccode"), c);
    // An ancestor may net to zero because the accounts below it cancel out, for example a debit of
    // 100 against a credit of 100. It keeps its rows while any account below still has some. The
    // account itself is exempt from this test.
    if (c != code && conn.Exists(QStringLiteral("SELECT 1 FROM GL_accsum WHERE ") + subs.text +
                                     QStringLiteral(" AND ccode <> ?"),
                                 subs.params + QVariantList{c}))
      return;
    conn.Execute(QStringLiteral("DELETE FROM GL_accsum WHERE ccode = ? AND iperiod BETWEEN 1 AND 12 AND ") +
                     QLatin1String(kZeroRow),
                 {c});
  }
}

// A key's twelve all-zero rows go once no opening line names the key.
void DropEmptyKey(DbConnection& conn, const QString& code, const Key& key, bool lines) {
  QVariantList v;
  const QString where = key.Where(v, code);
  if (lines && conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ") + where + QStringLiteral(" AND iperiod = 0"), v))
    return;
  const qint64 zero = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE ") + where +
                                      QStringLiteral(" AND iperiod BETWEEN 1 AND 12 AND ") + QLatin1String(kZeroRow),
                                  v)
                          .toLongLong();
  if (zero == 12)
    conn.Execute(QStringLiteral("DELETE FROM GL_accass WHERE ") + where + QStringLiteral(" AND ") +
                     QLatin1String(kZeroRow),
                 v);
}

// Completes the key's twelve rows and then moves them. Auxiliary rows take foreign amount and
// quantity too, and their period 1 is treated like the other periods, with its closing equal to
// its opening.
void MoveKey(DbConnection& conn, const DetailAccount& account, const Key& key, const Move& m) {
  CompleteKey(conn, QStringLiteral("GL_accass"), account.code, account.currency, key);
  QVariantList v;
  const QString where = key.Where(v, account.code);
  MoveRows(conn, QStringLiteral("GL_accass"), where, v, m, true, false, account.code);
}

// Two locks must be held by this station: the account's own and that of its first-grade account.
// With a first grade of 4 digits, 100201 asks for 1002 and 100201. For a first-grade account the
// same code is tested twice.
void VerifyLocks(LedgerEnv& env, const QString& code) {
  for (const QString& held : {code.left(env.GradeLen(0)), code})
    if (!env.HoldsKm(held)) throw Refusal(QStringLiteral("科目[%1]没有被本站锁定，期初余额没有保存！").arg(held));
}

// An empty code, or one that is not found, gives an empty name, so a line whose customer has been
// deleted still loads. Any kind other than dept, person and cus is looked up as a supplier.
QString Name(LedgerEnv& env, const char* what, const QString& code) {
  if (code.isEmpty()) return {};
  const QString w = QLatin1String(what);
  if (w == QLatin1String("dept")) {
    BmInfo b;
    return env.GetBmInfo(code, b) ? b.DeptName : QString();
  }
  if (w == QLatin1String("person")) {
    GrInfo g;
    return env.GetGrInfo(code, g) ? g.PersonName : QString();
  }
  if (w == QLatin1String("cus")) {
    CusInfo c;
    return env.GetCusInfo(code, c) ? c.CusName : QString();
  }
  VenInfo v;
  return env.GetVenInfo(code, v) ? v.VenName : QString();
}

QString ItemName(LedgerEnv& env, const QString& itemClass, const QString& code) {
  if (itemClass.isEmpty() || code.isEmpty()) return {};
  XmInfo x;
  try {
    return env.GetXmInfo(itemClass, code, x) ? x.ItemName : QString();
  } catch (const DbError&) {
    return {};  // a class without an item table names no item
  }
}

QString ClassName(DbConnection& conn, const QString& itemClass) {
  return conn.Scalar(QStringLiteral("SELECT citem_text FROM fitem WHERE citem_class = ?"), {itemClass}).toString();
}

bool Is(const QString& kind, std::initializer_list<const char*> kinds) {
  for (const char* k : kinds)
    if (kind == QLatin1String(k)) return true;
  return false;
}

}  // namespace

DetailAccount ReadDetailAccount(LedgerEnv& env, const QString& code, const QString& kind) {
  DetailAccount a;
  a.code = code;
  a.kind = kind;
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT bproperty, cexch_name, cmeasure, cass_item FROM code WHERE ccode = ?"), dbOpenForwardOnly,
      {code});
  // An unknown account comes back with its code and kind and the defaults for everything else; it
  // is not reported as an error.
  if (rs->Eof()) return a;
  a.bproperty = rs->Int(QStringLiteral("bproperty")) != 0;
  a.currency = rs->Text(QStringLiteral("cexch_name")).trimmed();
  a.measure = rs->Text(QStringLiteral("cmeasure")).trimmed();
  a.itemClass = rs->Text(QStringLiteral("cass_item")).trimmed();
  return a;
}

// Tells whether the account's openings are typed as detail lines or as balances. Persons (A)
// always use lines, person-and-project accounts by personLines, customer and supplier kinds by
// their own flag. Kinds such as C, D and CD have no lines.
bool UsesLineWindow(const QString& kind, bool ctlStlCust, bool ctlStlProvid, bool personLines) {
  if (kind == QLatin1String("A")) return true;
  if (kind == QLatin1String("AD")) return personLines;
  if (Is(kind, {"U", "UC", "UD"})) return ctlStlCust;
  if (Is(kind, {"P", "PC", "PD"})) return ctlStlProvid;
  return false;
}

// Reads the account's period 0 vouchers that fit its kind and turns each into a grid line. The
// condition mirrors the key columns LineKey uses, and a kind without lines gives an empty list
// without a query.
QList<WLRow> LoadLines(LedgerEnv& env, const DetailAccount& account) {
  const QString& k = account.kind;
  QString cond, order;
  QVariantList v{account.code};
  if (Is(k, {"A", "AD"})) {
    cond = QStringLiteral("cdept_id IS NOT NULL AND cperson_id IS NOT NULL");
    order = QStringLiteral("cdept_id, cperson_id");
  } else if (Is(k, {"U", "P"})) {
    const QString col = k == QLatin1String("U") ? QStringLiteral("ccus_id") : QStringLiteral("csup_id");
    cond = col + QStringLiteral(" IS NOT NULL AND cdept_id IS NULL AND citem_id IS NULL AND citem_class IS NULL");
    order = col;
  } else if (Is(k, {"UC", "PC"})) {
    const QString col = k == QLatin1String("UC") ? QStringLiteral("ccus_id") : QStringLiteral("csup_id");
    cond = col + QStringLiteral(" IS NOT NULL AND cdept_id IS NOT NULL");
    order = QStringLiteral("cdept_id, ") + col;
  } else if (Is(k, {"UD", "PD"})) {
    const QString col = k == QLatin1String("UD") ? QStringLiteral("ccus_id") : QStringLiteral("csup_id");
    cond = col + QStringLiteral(" IS NOT NULL AND citem_id IS NOT NULL AND citem_class = ?");
    // Bound after the account code, as its placeholder comes later in the statement.
    v << account.itemClass;
    order = QStringLiteral("citem_class, citem_id, ") + col;
  } else {
    return {};
  }
  // The id ends the sort, so lines alike in key, date and voucher number keep the same order at
  // every load.
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT * FROM GL_accvouch WHERE ccode = ? AND iperiod = 0 AND ") + cond +
          QStringLiteral(" ORDER BY ") + order + QStringLiteral(", dbill_date, csign, ino_id, i_id"),
      dbOpenForwardOnly, v);
  QList<WLRow> out;
  const QString classText = Is(k, {"UD", "PD"}) ? ClassName(env.Conn(), account.itemClass) : QString();
  for (; !rs->Eof(); rs->MoveNext()) {
    WLRow l;
    // "Y" marks a line that exists in the table. SaveLine takes the old values out of the balances
    // only for such lines, and refuses to delete others.
    l.State = QStringLiteral("Y");
    l.id = rs->Int(QStringLiteral("i_id"));
    l.DocDate = rs->Fields(QStringLiteral("dbill_date")).toDate();
    const QString sign = rs->Text(QStringLiteral("csign")).trimmed();
    const qint64 no = rs->Int(QStringLiteral("ino_id"));
    // The type "记" with number 12 shows as "记-12", a number without a type as "12", and a type
    // without a number as "记". SplitPzNo takes this text apart again on saving.
    l.PzNo = sign + (no != 0 ? (sign.isEmpty() ? QString() : QStringLiteral("-")) + QString::number(no) : QString());
    const QString dept = rs->Text(QStringLiteral("cdept_id")), person = rs->Text(QStringLiteral("cperson_id"));
    const QString cus = rs->Text(QStringLiteral("ccus_id")), sup = rs->Text(QStringLiteral("csup_id"));
    if (Is(k, {"A", "AD"})) {
      l.Code1 = dept, l.Name1 = Name(env, "dept", dept);
      l.Code2 = person, l.Name2 = Name(env, "person", person);
    } else {
      const bool customer = k.startsWith(QLatin1Char('U'));
      l.Code2 = customer ? cus : sup;
      l.Name2 = Name(env, customer ? "cus" : "sup", l.Code2);
      if (Is(k, {"UC", "PC"})) l.Code1 = dept, l.Name1 = Name(env, "dept", dept);
      if (Is(k, {"UD", "PD"})) {
        l.Code1 = rs->Text(QStringLiteral("citem_class"));
        l.Name1 = classText;
        l.ItemCode = rs->Text(QStringLiteral("citem_id"));
        l.ItemName = ItemName(env, l.Code1, l.ItemCode);
      }
      l.BusName = rs->Text(QStringLiteral("cname"));
      l.BillNo = rs->Text(QStringLiteral("cn_id"));
      const QDate bill = rs->Fields(QStringLiteral("dt_date")).toDate();
      // 1899-12-30 is day zero of the OLE date type, which a date column can hold when no date was
      // given. It is treated as no bill date.
      if (bill.isValid() && bill != QDate(1899, 12, 30)) l.BillDate = bill;
    }
    l.Digest = rs->Text(QStringLiteral("cdigest"));
    const Money md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    // The side is read from which amount is filled. The foreign amount and quantity below are then
    // taken from the same side, so the three belong together.
    l.IsDebit = !md.IsZero();
    l.Amount = l.IsDebit ? md : Money::FromDb(rs->Fields(QStringLiteral("mc")));
    if (!rs->Text(QStringLiteral("cexch_name")).trimmed().isEmpty())
      l.FgnMoney = Money::FromDb(rs->Fields(l.IsDebit ? QStringLiteral("md_f") : QStringLiteral("mc_f")));
    // An account without a measure keeps a zero quantity, whatever the table holds.
    if (!account.measure.isEmpty())
      l.Quan = Money::FromDouble(rs->Fields(l.IsDebit ? QStringLiteral("nd_s") : QStringLiteral("nc_s")).toDouble(), 4);
    out << l;
  }
  return out;
}

// Shows each key once by reading period 1 alone, and skips keys whose opening is zero in amount,
// foreign amount and quantity. SaveAuxRow uses the same test for duplicates, so a key the user
// cannot see does not block a new row.
QList<BmxmRow> LoadAuxRows(LedgerEnv& env, const DetailAccount& account) {
  const QString& k = account.kind;
  QString cond, order;
  QVariantList v{account.code};
  if (Is(k, {"C", "UC", "PC"})) {
    // An account of kind UC also has rows by department and customer, which come from its lines.
    // The null tests keep those out, so that the same money is not listed twice.
    cond = QStringLiteral("cdept_id IS NOT NULL AND cperson_id IS NULL AND csup_id IS NULL AND ccus_id IS NULL AND "
                          "citem_class IS NULL AND citem_id IS NULL");
    order = QStringLiteral("cdept_id, i_id");
  } else if (Is(k, {"D", "UD", "PD", "AD"})) {
    cond = QStringLiteral("citem_class = ? AND citem_id IS NOT NULL AND csup_id IS NULL AND ccus_id IS NULL AND "
                          "cdept_id IS NULL AND cperson_id IS NULL");
    v << account.itemClass;
    order = QStringLiteral("citem_class, citem_id, i_id");
  } else if (k == QLatin1String("CD")) {
    cond = QStringLiteral("citem_class = ? AND citem_id IS NOT NULL AND cdept_id IS NOT NULL");
    v << account.itemClass;
    order = QStringLiteral("cdept_id, citem_class, citem_id, i_id");
  } else {
    return {};
  }
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT * FROM GL_accass WHERE ccode = ? AND iperiod = 1 AND (mb "
                                                    "<> 0 OR mb_f <> 0 OR nb_s <> 0) AND ") +
                                         cond + QStringLiteral(" ORDER BY ") + order,
                                     dbOpenForwardOnly, v);
  QList<BmxmRow> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    BmxmRow r;
    r.State = QStringLiteral("Y");
    r.DeptCode = rs->Text(QStringLiteral("cdept_id"));
    r.DeptName = Name(env, "dept", r.DeptCode);
    r.ItemClass = rs->Text(QStringLiteral("citem_class"));
    r.ItemCode = rs->Text(QStringLiteral("citem_id"));
    r.ItemName = ItemName(env, r.ItemClass, r.ItemCode);
    r.IsDebit = account.bproperty;
    // The amount is shown on the account's own side: a debit account with a credit opening of 50
    // shows -50. SaveAuxRow undoes this by passing bproperty to MoveOf, so the two must stay in
    // step.
    const int s = DirSign(rs->Text(QStringLiteral("cbegind_c")), account.bproperty);
    r.Amount = Money::FromDb(rs->Fields(QStringLiteral("mb"))) * s;
    r.FgnMoney = Money::FromDb(rs->Fields(QStringLiteral("mb_f"))) * s;
    r.Quan = Money::FromDouble(rs->Fields(QStringLiteral("nb_s")).toDouble() * s, 4);
    out << r;
  }
  return out;
}

// Answers the first failing check, or an empty text when the line may be stored. column receives
// the heading of the cell at fault, and is cleared on success.
QString LineRefusal(const DetailAccount& account, const WLRow& l, QString& column) {
  const QString& k = account.kind;
  const auto refuse = [&](const char* col, const char* text) {
    column = QString::fromUtf8(col);
    return QString::fromUtf8(text);
  };
  if (!l.DocDate.isValid()) return refuse("日期", "日期不能为空！");
  if (l.Digest.trimmed().isEmpty()) return refuse("摘要", "摘要不能为空！");
  // Code1 and Code2 change their meaning with the kind, so each test names the kinds it applies to
  // and the message fits the column the user sees.
  if (Is(k, {"P", "PC", "PD"}) && l.Code2.isEmpty()) return refuse("供应商", "供应商不能为空！");
  if (Is(k, {"U", "UC", "UD"}) && l.Code2.isEmpty()) return refuse("客户", "客户不能为空！");
  if (Is(k, {"A", "AD", "UC", "PC"}) && l.Code1.isEmpty()) return refuse("部门", "部门不能为空！");
  if (Is(k, {"UD", "PD"}) && l.ItemCode.isEmpty()) return refuse("项目", "项目不能为空！");
  if (Is(k, {"A", "AD"}) && l.Code2.isEmpty()) return refuse("个人", "个人不能为空！");
  if (l.Amount.IsZero()) return refuse("金额", "金额不能为0！");
  QString type, number;
  // Tested last. SaveLine splits the number again without looking at the answer, and relies on
  // this check having passed.
  if (!SplitPzNo(l.PzNo, type, number))
    return refuse("凭证号", "凭证号必须按 类别-编号 格式输入！(编号>0) \r凭证号不能超过32766！");
  column.clear();
  return {};
}

// Stores, changes or removes one line and carries its effect into the auxiliary rows, the account
// and its ancestors, in one transaction. stored is the line as last loaded or saved, pending the
// one typed. The returned line should replace the caller's copy, because its id may be new and the
// next save subtracts its values.
WLRow SaveLine(LedgerEnv& env, const Layout& layout, const DetailAccount& account, const WLRow& stored,
               const WLRow& pending, bool remove, bool verifyLocks) {
  DbConnection& conn = env.Conn();
  // A line never stored has nothing to delete.
  if (remove && stored.State != QLatin1String("Y")) return stored;
  WLRow out = pending;
  if (!remove) {
    // A line without a typed date keeps the one it was stored with; a new line without a date is
    // then refused.
    if (!out.DocDate.isValid()) out.DocDate = stored.DocDate;
    QString column;
    const QString refusal = LineRefusal(account, out, column);
    if (!refusal.isEmpty()) throw Refusal(refusal);
  }
  DbTransaction trans(conn);
  // Checked inside the transaction and before the first write, together with the locks, so a
  // refusal leaves the tables as they were.
  RefuseOncePosted(conn);
  if (verifyLocks) VerifyLocks(env, account.code);
  const bool wasStored = stored.State == QLatin1String("Y");
  if (remove) {
    // The account and period are part of the condition besides the id, so this statement cannot
    // remove a voucher of another account or of a later period.
    conn.Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE i_id = ? AND ccode = ? AND iperiod = 0"),
                 {stored.id, account.code});
  } else {
    QString type, number;
    SplitPzNo(out.PzNo, type, number);
    const Key key = LineKey(account.kind, out);
    // The order of the values must match the placeholders of the column text built below: eleven
    // heading values, six amounts, then the key columns. A column added to one has to be added at
    // the same place in the other.
    QVariantList values{1, env.User().UserName, out.DocDate, TextOrNull(type),
                        number.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(number.toInt()),
                        out.Digest, account.code, TextOrNull(account.currency), TextOrNull(out.BillNo),
                        TextOrNull(out.BusName),
                        out.BillDate.isValid() ? QVariant(out.BillDate) : QVariant(QMetaType::fromType<QDate>())};
    const Money zero;
    // Debit amount, foreign amount and quantity come first, then the credit ones. The side the
    // line is not on is written as zero, which clears the old side when a line changes from debit
    // to credit.
    values << (out.IsDebit ? out.Amount : zero) << (out.IsDebit ? out.FgnMoney : zero)
           << (out.IsDebit ? out.Quan : zero).ToDouble() << (out.IsDebit ? zero : out.Amount)
           << (out.IsDebit ? zero : out.FgnMoney) << (out.IsDebit ? zero : out.Quan).ToDouble();
    QString keyCols;
    for (const char* col : kKeyColumns) {
      // A key column the kind does not use stays empty here and is written as null, which is what
      // Where expects when DropEmptyKey looks for lines still naming a key.
      QString v;
      for (const auto& p : key.parts)
        if (p.first == QLatin1String(col)) v = p.second;
      keyCols += QStringLiteral(", %1 = ?").arg(QLatin1String(col));
      values << TextOrNull(v);
    }
    const QString set = QStringLiteral(
        "iperiod = 0, idoc = 0, ibook = ?, inid = 1, cbook = ?, dbill_date = ?, csign = ?, ino_id = ?, cdigest = ?, "
        "ccode = ?, cexch_name = ?, cn_id = ?, cname = ?, dt_date = ?, md = ?, md_f = ?, nd_s = ?, mc = ?, mc_f = ?, "
        "nc_s = ?") + keyCols;
    int changed = 0;
    if (stored.id > 0)
      changed = conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ") + set +
                                 QStringLiteral(" WHERE i_id = ? AND iperiod = 0"),
                             values + QVariantList{stored.id});
    if (changed == 0) {
      // A new line, or one that is gone: it is written anew and the grid
      // takes its new id.
      QString cols, marks;
      // The UPDATE text is reused to build the INSERT: "ibook = ?" gives the column ibook and the
      // value ?, "iperiod = 0" gives iperiod and 0. Placeholders keep their order, so the same
      // values fit. No part of the text may contain a comma and space of its own.
      for (const QString& part : set.split(QStringLiteral(", "))) {
        const QString col = part.section(QLatin1Char(' '), 0, 0);
        const QString val = part.section(QStringLiteral(" = "), 1);
        cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + col;
        marks += (marks.isEmpty() ? QString() : QStringLiteral(", ")) + val;
      }
      conn.Execute(QStringLiteral("INSERT INTO GL_accvouch (%1) VALUES (%2)").arg(cols, marks), values);
      out.id = conn.Scalar(QStringLiteral("SELECT MAX(i_id) FROM GL_accvouch WHERE ccode = ? AND iperiod = 0"),
                           {account.code})
                   .toLongLong();
    } else {
      out.id = stored.id;
    }
  }
  // The auxiliary rows: the stored values leave the stored key, the new
  // ones join the new key.
  const Move before = wasStored ? MoveOf(stored.IsDebit, stored.Amount, stored.FgnMoney, stored.Quan) : Move{};
  const Move after = remove ? Move{} : MoveOf(out.IsDebit, out.Amount, out.FgnMoney, out.Quan);
  const Key oldKey = LineKey(account.kind, stored), newKey = LineKey(account.kind, out);
  if (wasStored && oldKey.Present()) {
    MoveKey(conn, account, oldKey, -before);
    // The line has already been deleted above, so the search for lines naming this key finds only
    // others.
    if (remove) DropEmptyKey(conn, account.code, oldKey, true);
  }
  if (!remove && newKey.Present()) MoveKey(conn, account, newKey, after);
  MoveAccountRows(env, layout, account.code, after - before);
  // Runs last, when both the auxiliary and the account rows have their final values. A removal, or
  // an edit that makes the account's lines cancel out, can leave twelve zero rows behind.
  DropEmptyAccountRows(env, account.code);
  trans.Commit();
  out.State = QStringLiteral("Y");
  return out;
}

// The counterpart of SaveLine for balances typed directly by department or item. There is no
// detail line to write, so the auxiliary rows are themselves the record, and identity is the key
// and not an id.
BmxmRow SaveAuxRow(LedgerEnv& env, const Layout& layout, const DetailAccount& account, const BmxmRow& stored,
                   const BmxmRow& pending, bool remove, bool verifyLocks) {
  DbConnection& conn = env.Conn();
  if (remove && stored.State != QLatin1String("Y")) return stored;
  BmxmRow out = pending;
  out.IsDebit = account.bproperty;
  // The class comes from the account and not from the typed row. It has to be set before newKey is
  // built from it.
  if (!remove && Is(account.kind, {"D", "UD", "PD", "AD", "CD"})) out.ItemClass = account.itemClass;
  const Key oldKey = AuxKey(account.kind, stored), newKey = AuxKey(account.kind, out);
  const bool wasStored = stored.State == QLatin1String("Y");
  if (!remove) {
    if (Is(account.kind, {"C", "UC", "PC", "CD"}) && out.DeptCode.isEmpty()) throw Refusal(QStringLiteral("部门不能为空！"));
    if (Is(account.kind, {"D", "UD", "PD", "AD", "CD"}) && out.ItemCode.isEmpty())
      throw Refusal(QStringLiteral("项目不能为空！"));
    if (out.Amount.IsZero()) throw Refusal(QStringLiteral("金额不能为0！"));
  }
  DbTransaction trans(conn);
  RefuseOncePosted(conn);
  if (verifyLocks) VerifyLocks(env, account.code);
  // A stored row that keeps its key is not tested, as it would find itself and be refused.
  if (!remove && !(wasStored && oldKey == newKey)) {
    // One row per key: a key another row already holds is refused.
    QVariantList v;
    const QString where = newKey.Where(v, account.code);
    if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accass WHERE ") + where +
                        QStringLiteral(" AND iperiod = 1 AND (mb <> 0 OR mb_f <> 0 OR nb_s <> 0)"),
                    v))
      throw Refusal(account.kind == QLatin1String("CD") ? QStringLiteral("部门、项目不能完全相同！")
                    : Is(account.kind, {"C", "UC", "PC"}) ? QStringLiteral("部门不能相同！")
                                                           : QStringLiteral("项目不能相同！"));
  }
  // Amounts are held on the account's own side, so for a credit account a typed 50 moves the rows
  // by -50, and a typed -50 by +50.
  const auto signedMove = [&](const BmxmRow& r) { return MoveOf(account.bproperty, r.Amount, r.FgnMoney, r.Quan); };
  const Move before = wasStored ? signedMove(stored) : Move{};
  const Move after = remove ? Move{} : signedMove(out);
  if (wasStored && oldKey.Present()) {
    MoveKey(conn, account, oldKey, -before);
    // The old key's rows go when nothing is left in them, even if the row keeps its key. For a
    // change from 100 to 150 they drop to zero and are deleted, and MoveKey below creates them
    // anew with 150.
    DropEmptyKey(conn, account.code, oldKey, false);
  }
  if (!remove) MoveKey(conn, account, newKey, after);
  // A person-and-project account's account rows follow its person lines.
  if (account.kind != QLatin1String("AD")) {
    MoveAccountRows(env, layout, account.code, after - before);
    DropEmptyAccountRows(env, account.code);
  }
  trans.Commit();
  out.State = QStringLiteral("Y");
  return out;
}

// Debits less credits, turned to the account's side: credits of 500 on a credit account give -500
// * -1 = 500. An aggregate without grouping returns one row even when there are no lines, and
// COALESCE makes that row zero, so no end test is needed.
Totals LineTotals(DbConnection& conn, const DetailAccount& account) {
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT COALESCE(SUM(md), 0) - COALESCE(SUM(mc), 0), COALESCE(SUM(md_f), "
                                              "0) - COALESCE(SUM(mc_f), 0), COALESCE(SUM(nd_s), 0) - COALESCE(SUM(nc_s), "
                                              "0) FROM GL_accvouch WHERE ccode = ? AND iperiod = 0"),
                               dbOpenForwardOnly, {account.code});
  const int s = account.bproperty ? 1 : -1;
  return {Money::FromDb(rs->Fields(0)) * s, Money::FromDb(rs->Fields(1)) * s,
          Money::FromDouble(rs->Fields(2).toDouble() * s, 4)};
}

// Sums the balances typed by department or item, turned to the account's side as in LineTotals.
// The filter keeps out rows that come from detail lines, which would count the money twice. For a
// kind not listed the filter stays empty and the account's auxiliary rows are summed without it.
Totals AuxTotals(DbConnection& conn, const DetailAccount& account, const Layout& layout) {
  const QString& k = account.kind;
  QString filter;
  if (Is(k, {"C", "PC", "UC"}))
    filter = QStringLiteral(" AND cdept_id IS NOT NULL AND cperson_id IS NULL AND csup_id IS NULL AND ccus_id IS NULL "
                            "AND citem_id IS NULL AND citem_class IS NULL");
  else if (Is(k, {"D", "PD", "UD", "AD"}))
    filter = QStringLiteral(" AND citem_id IS NOT NULL AND citem_class IS NOT NULL AND csup_id IS NULL AND ccus_id IS "
                            "NULL AND cdept_id IS NULL");
  else if (k == QLatin1String("CD"))
    filter = QStringLiteral(" AND cdept_id IS NOT NULL AND citem_id IS NOT NULL AND citem_class IS NOT NULL");
  // Amounts are stored without their direction, so rows marked Cr are subtracted; level rows fall
  // to the ELSE branch.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT COALESCE(SUM(CASE WHEN cbegind_c_engl = 'Cr' THEN -mb ELSE mb END), 0), "
                     "COALESCE(SUM(CASE WHEN cbegind_c_engl = 'Cr' THEN -mb_f ELSE mb_f END), 0), "
                     "COALESCE(SUM(CASE WHEN cbegind_c_engl = 'Cr' THEN -nb_s ELSE nb_s END), 0) FROM GL_accass "
                     "WHERE iperiod = ? AND ccode = ?") +
          filter,
      dbOpenForwardOnly, {layout.currentPeriod, account.code});
  const int s = account.bproperty ? 1 : -1;
  return {Money::FromDb(rs->Fields(0)) * s, Money::FromDb(rs->Fields(1)) * s,
          Money::FromDouble(rs->Fields(2).toDouble() * s, 4)};
}

// Lets the user type a digest's code in place of its text. What matches no code is taken as the
// digest itself.
QString DigestText(DbConnection& conn, const QString& text) {
  const QVariant found =
      conn.Scalar(QStringLiteral("SELECT ctext FROM GL_bdigest WHERE cid = ? ORDER BY cid"), {text});
  return found.isNull() ? text : found.toString();
}

}  // namespace Qc
