// Opening balance rows and their storage; see QcStore.h.
#include "opening/QcStore.h"

#include <QHash>
#include <QSet>

#include "opening/QcMod.h"
#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace Qc {

namespace {

// Loads the opening balances of all accounts as grid rows and writes edited ones back to
// GL_accsum, keeping the amounts of the parent accounts in step. StoredOf turns a database row
// into debit-signed values, FiguresOf turns those to the account's normal side, and the write
// helpers turn them back into absolute amounts with a direction text. The Layout decides what
// period 1 holds: just the opening, or the way from the year start to the opening. SaveOpenings
// checks and writes in one transaction, while MoveAncestors relies on its caller for that.
const QString kCredit = QStringLiteral("贷");

// Period-1 (or any period's) row, every side turned to the debit side.
struct Stored {
  bool exists = false;
  // Amounts and foreign amounts are whole Money units, signed on the debit side; quantities are
  // doubles signed the same way.
  qint64 beginA = 0, beginF = 0, endA = 0, endF = 0;
  double beginQ = 0, endQ = 0;
  // The movements are plain debit and credit totals, so no direction is applied to them.
  qint64 md = 0, mc = 0, mdF = 0, mcF = 0;
  double ndS = 0, ncS = 0;
};

const char* const kRowColumns =
    "ccode, cbegind_c, mb, mb_f, nb_s, md, mc, md_f, mc_f, nd_s, nc_s, cendd_c, me, me_f, ne_s";

Stored StoredOf(DbRecordset& rs) {
  Stored s;
  s.exists = true;
  // One direction text governs the amount, the foreign amount and the quantity of its side. With
  // 贷, mb 500 and mb_f -20, the row reads as beginA -500 and beginF 20, so a foreign amount may
  // lie on the other side than the amount.
  const int b = SideOf(rs.Text(QStringLiteral("cbegind_c")));
  const int e = SideOf(rs.Text(QStringLiteral("cendd_c")));
  s.beginA = b * rs.Int(QStringLiteral("mb"));
  s.beginF = b * rs.Int(QStringLiteral("mb_f"));
  s.beginQ = b * rs.Fields(QStringLiteral("nb_s")).toDouble();
  s.endA = e * rs.Int(QStringLiteral("me"));
  s.endF = e * rs.Int(QStringLiteral("me_f"));
  s.endQ = e * rs.Fields(QStringLiteral("ne_s")).toDouble();
  s.md = rs.Int(QStringLiteral("md"));
  s.mc = rs.Int(QStringLiteral("mc"));
  s.mdF = rs.Int(QStringLiteral("md_f"));
  s.mcF = rs.Int(QStringLiteral("mc_f"));
  s.ndS = rs.Fields(QStringLiteral("nd_s")).toDouble();
  s.ncS = rs.Fields(QStringLiteral("nc_s")).toDouble();
  return s;
}

Stored ReadStored(DbConnection& conn, const QString& code) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT %1 FROM GL_accsum WHERE ccode = ? AND iperiod = 1").arg(QLatin1String(kRowColumns)),
      dbOpenForwardOnly, {code});
  // An account without a period 1 row reads as all zeros, the same as one whose figures are zero.
  return rs->Eof() ? Stored{} : StoredOf(*rs);
}

// Quantities are rounded to four decimals here, whatever number of decimals the grid shows.
Money Qty(double q) { return Money::FromDouble(q, 4); }

// "科目[1599]的期初余额超出范围：…": an opening of `code` past what one account
// carries (AmountLimits::kOpeningMaxUnits for its balances, the months'
// limit for what it accumulated before the start month).
QString RoomText(const QString& code, const QString& what, const QString& limit) {
  return QStringLiteral(
             "科目[%1]的%2超出范围：一个科目的%2（含下级科目的合计）不能超过%3，期初余额没有保存！")
      .arg(code, what, limit);
}

Refusal OpeningRoom(const QString& code) {
  return Refusal(RoomText(code, QStringLiteral("期初余额"), AmountLimits::OpeningLimitText()));
}

// a - b in the figures of `code`, checked as OpeningPlus is.
qint64 Minus(qint64 a, qint64 b, const QString& code) {
  qint64 r = 0;
  // The built-in answers true when the result does not fit into 64 bits; the wrapped value in r is
  // then dropped and the account is refused.
  if (__builtin_sub_overflow(a, b, &r)) throw OpeningRoom(code);
  return r;
}

// Refuses figures of `code` (debit-signed balances, plain accumulated
// debit and credit) that leave no room for a year of months: balances past
// the opening's limit, accumulations past the months before the start.
void CheckRoom(const QString& code, const Layout& layout, qint64 yearStart, qint64 debit, qint64 credit,
               qint64 opening) {
  CheckOpening(code, yearStart, opening);
  const qint64 months = layout.currentPeriod - 1;
  // The room grows with the months before the start: a start in month 4 allows three times the
  // monthly limit on each side. A start in month 1 gives a cap of 0, so accumulated debit and
  // credit must both be zero there.
  const qint64 cap = months * AmountLimits::kMonthMaxUnits;
  const QString monthsText = Money::FromUnits(cap).Format(2);
  // Accumulated figures may be negative, down to the same distance from zero.
  if (debit < -cap || debit > cap) throw Refusal(RoomText(code, QStringLiteral("累计借方"), monthsText));
  if (credit < -cap || credit > cap) throw Refusal(RoomText(code, QStringLiteral("累计贷方"), monthsText));
}

// The figures of one kind, signed on the normal side. With a start in
// month 1 the opening is period 1's opening side: its closing side moves
// once January is posted. From month 2 on, period 1 closes on the start
// month's opening and posting never touches it.
Figures FiguresOf(const Stored& s, RowKind kind, bool bproperty, bool hasFirstMon) {
  // Turns debit-signed values to the normal side: a credit account stored as 贷 800 has beginA
  // -800, and -1 times that shows as an opening of 800.
  const int sign = bproperty ? 1 : -1;
  Figures f;
  switch (kind) {
    case RowKind::Amount:
      f.opening = Money::FromUnits(sign * (hasFirstMon ? s.endA : s.beginA));
      if (hasFirstMon) f.cumDebit = Money::FromUnits(s.md), f.cumCredit = Money::FromUnits(s.mc);
      break;
    case RowKind::Foreign:
      f.opening = Money::FromUnits(sign * (hasFirstMon ? s.endF : s.beginF));
      if (hasFirstMon) f.cumDebit = Money::FromUnits(s.mdF), f.cumCredit = Money::FromUnits(s.mcF);
      break;
    case RowKind::Quantity:
      f.opening = Qty(sign * (hasFirstMon ? s.endQ : s.beginQ));
      if (hasFirstMon) f.cumDebit = Qty(s.ndS), f.cumCredit = Qty(s.ncS);
      break;
  }
  // The year start is worked out from the other three figures and not read from the stored opening
  // side, so the four figures shown agree with each other. Without earlier months both
  // accumulations are zero and it equals the opening.
  f.yearStart = YearStartOf(f.opening, f.cumDebit, f.cumCredit, bproperty);
  return f;
}

struct Account {
  // Stays false when the chart has no such code; the other fields then hold their defaults and say
  // nothing about an account.
  bool known = false;
  bool bproperty = true;
  bool isEnd = false;
  QString currency;
  QString kind;
};

const char* const kAccountColumns = "ccode, bproperty, bend, cexch_name, bperson, bcus, bsup, bdept, bitem";

Account AccountOf(DbRecordset& rs) {
  Account a;
  a.known = true;
  a.bproperty = rs.Int(QStringLiteral("bproperty")) != 0;
  a.isEnd = rs.Int(QStringLiteral("bend")) != 0;
  // Trimmed, so a currency of blanks counts as none.
  a.currency = rs.Text(QStringLiteral("cexch_name")).trimmed();
  a.kind = FzhsType(rs.Int(QStringLiteral("bperson")) != 0, rs.Int(QStringLiteral("bcus")) != 0,
                    rs.Int(QStringLiteral("bsup")) != 0, rs.Int(QStringLiteral("bdept")) != 0,
                    rs.Int(QStringLiteral("bitem")) != 0);
  return a;
}

Account ReadAccount(DbConnection& conn, const QString& code) {
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT %1 FROM code WHERE ccode = ?").arg(QLatin1String(kAccountColumns)),
                               dbOpenForwardOnly, {code});
  return rs->Eof() ? Account{} : AccountOf(*rs);
}

// "1" when the stored side of `dirColumn` is credit: the twins of a side
// are negated when the side's direction moves between credit and not.
QString TwinFlip(const char* dirColumn, const char* twin) {
  // SQL evaluates the right-hand sides of an UPDATE on the old row, so %1 is still the old
  // direction even though the same statement sets a new one. With mb_f 20 under 借 and a new credit
  // amount, 0 differs from 1 and mb_f becomes -20; StoredOf then reads -1 times -20, which is 20
  // as before. 平 counts as not credit, just as SideOf takes it.
  return QStringLiteral("%2 = CASE WHEN (CASE WHEN %1 = '贷' THEN 1 ELSE 0 END) <> CAST(? AS INTEGER) THEN -%2 ELSE %2 END")
      .arg(QLatin1String(dirColumn), QLatin1String(twin));
}

// Writes the amount side(s) of a period group from debit-signed values.
// begin and end are the new debit-signed amounts; the row's foreign amounts
// and quantities keep their true sides (on the edited account only).
void WriteAmounts(DbConnection& conn, const QString& code, const QString& periods, qint64 begin, qint64 end,
                  const qint64* md, const qint64* mc, bool keepTwins) {
  QString sql = QStringLiteral("UPDATE GL_accsum SET ");
  QVariantList v;
  // Zero gives 0, in line with the 平 that DirOfDebitSigned writes for it.
  const int beginCredit = begin < 0 ? 1 : 0, endCredit = end < 0 ? 1 : 0;
  if (keepTwins) {
    sql += TwinFlip("cbegind_c", "mb_f") + QStringLiteral(", ") + TwinFlip("cbegind_c", "nb_s") +
           QStringLiteral(", ") + TwinFlip("cendd_c", "me_f") + QStringLiteral(", ") + TwinFlip("cendd_c", "ne_s") +
           QStringLiteral(", ");
    // The flags are bound first because their placeholders come first in the statement, in the
    // order begin, begin, end, end.
    v << beginCredit << beginCredit << endCredit << endCredit;
  }
  const DirPair b = DirOfDebitSigned(begin), e = DirOfDebitSigned(end);
  sql += QStringLiteral("cbegind_c = ?, cbegind_c_engl = ?, mb = ?, cendd_c = ?, cendd_c_engl = ?, me = ?");
  v << b.cn << b.en << (begin < 0 ? -begin : begin) << e.cn << e.en << (end < 0 ? -end : end);
  // Without md the movement columns keep what they hold. The two pointers go together: mc is read
  // whenever md is given.
  if (md) {
    sql += QStringLiteral(", md = ?, mc = ?");
    v << *md << *mc;
  }
  sql += QStringLiteral(" WHERE ccode = ? AND ") + periods;
  v << code;
  conn.Execute(sql, v);
}

const QString kAllPeriods = QStringLiteral("iperiod BETWEEN 1 AND 12");
const QString kPeriodOne = QStringLiteral("iperiod = 1");
const QString kLaterPeriods = QStringLiteral("iperiod BETWEEN 2 AND 12");

// Writes one account's amount figures (debit-signed) in the layout.
void WriteAmountFigures(DbConnection& conn, const Layout& layout, const QString& code, qint64 yearStart,
                        qint64 debit, qint64 credit, qint64 opening, bool keepTwins) {
  // With a start in month 1 all twelve periods open and close on the opening. The year start,
  // debit and credit passed in are not written.
  if (!layout.HasFirstMon()) {
    WriteAmounts(conn, code, kAllPeriods, opening, opening, nullptr, nullptr, keepTwins);
    return;
  }
  // For a start in month 4 with year start 1000, debit 300, credit 100 and opening 1200, period 1
  // goes from 1000 to 1200 with those movements, and periods 2 to 12 open and close on 1200.
  WriteAmounts(conn, code, kPeriodOne, yearStart, opening, &debit, &credit, keepTwins);
  WriteAmounts(conn, code, kLaterPeriods, opening, opening, nullptr, nullptr, keepTwins);
}

// Writes the foreign or quantity twins of the edited account, each against
// the direction text of its row's amount on the same side.
void WriteTwins(DbConnection& conn, const Layout& layout, const QString& code, RowKind kind, const Figures& f,
                bool bproperty) {
  const bool quantity = kind == RowKind::Quantity;
  const char* b = quantity ? "nb_s" : "mb_f";
  const char* e = quantity ? "ne_s" : "me_f";
  const int sign = bproperty ? 1 : -1;
  // A side's twin is stored against the side's direction: negated where
  // the amount lies on the credit side.
  const QString cast = quantity ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("BIGINT");
  // Quantities are bound as floating-point numbers and foreign amounts as whole units, matching
  // the type in the CAST.
  const auto bind = [&](Money m) -> QVariant { return quantity ? QVariant(m.ToDouble()) : QVariant(qlonglong(m.Units())); };
  // Gives the two values in the order of the CASE: the credit branch first, then the other. For a
  // credit account with a foreign opening of 50, m * sign is -50, so a 贷 row stores 50 and any
  // other row stores -50. StoredOf reads both as -50.
  const auto twin = [&](Money m) { return QVariantList{bind(-(m * sign)), bind(m * sign)}; };
  const QString sideB = QStringLiteral("%1 = CASE WHEN cbegind_c = '贷' THEN CAST(? AS %2) ELSE CAST(? AS %2) END")
                            .arg(QLatin1String(b), cast);
  const QString sideE = QStringLiteral("%1 = CASE WHEN cendd_c = '贷' THEN CAST(? AS %2) ELSE CAST(? AS %2) END")
                            .arg(QLatin1String(e), cast);
  const auto plain = [&](Money m) { return bind(m); };
  const QString where = QStringLiteral(" WHERE ccode = ? AND ");
  if (!layout.HasFirstMon()) {
    // The direction is read from each stored row and not changed, so the rows must exist
    // beforehand. A later amount write that changes the direction corrects these values through
    // TwinFlip.
    conn.Execute(QStringLiteral("UPDATE GL_accsum SET ") + sideB + QStringLiteral(", ") + sideE + where + kAllPeriods,
                 twin(f.opening) + twin(f.opening) + QVariantList{code});
    return;
  }
  // Accumulated debit and credit have their own columns and are stored without any turn of sign.
  const QString moves = quantity ? QStringLiteral(", nd_s = ?, nc_s = ?") : QStringLiteral(", md_f = ?, mc_f = ?");
  conn.Execute(QStringLiteral("UPDATE GL_accsum SET ") + sideB + QStringLiteral(", ") + sideE + moves + where +
                   kPeriodOne,
               twin(f.yearStart) + twin(f.opening) + QVariantList{plain(f.cumDebit), plain(f.cumCredit), code});
  conn.Execute(QStringLiteral("UPDATE GL_accsum SET ") + sideB + QStringLiteral(", ") + sideE + where + kLaterPeriods,
               twin(f.opening) + twin(f.opening) + QVariantList{code});
}

void CompleteRowsOn(DbConnection& conn, const QString& code, const QString& currency) {
  // One statement inserts whichever of the twelve periods are missing.
  QString periods;
  // Builds "(1), (2), ... (12)", the list of rows the statement selects from.
  for (int p = 1; p <= 12; ++p) periods += (p > 1 ? QStringLiteral(", (%1)") : QStringLiteral("(%1)")).arg(p);
  // Periods already there are left untouched by NOT EXISTS, so calling this again does no harm.
  // New rows start with the neutral direction. An empty currency is bound as a null of text type
  // and not as an empty text.
  conn.Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, cexch_name, iperiod, cbegind_c, cbegind_c_engl, "
                              "cendd_c, cendd_c_engl) SELECT CAST(? AS TEXT), CAST(? AS TEXT), v.column1, '平', '-', "
                              "'平', '-' FROM (VALUES %1) AS v WHERE NOT EXISTS (SELECT 1 FROM GL_accsum s WHERE "
                              "s.ccode = ? AND s.iperiod = v.column1)")
                   .arg(periods),
               {code, currency.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(currency), code});
}

// The twelve rows of an account that has none, written with their figures
// at once (debit-signed amounts).
void InsertAmountRows(DbConnection& conn, const Layout& layout, const QString& code, const QString& currency,
                      qint64 yearStart, qint64 debit, qint64 credit, qint64 opening) {
  // Here periods is a list of numbers split at the commas, not a condition as in WriteAmounts.
  // Nothing tests for existing rows, so the caller must know that the account has none in these
  // periods.
  const auto insert = [&](const QString& periods, qint64 begin, qint64 end, qint64 md, qint64 mc) {
    QString values;
    for (const QString& p : periods.split(QLatin1Char(',')))
      values += (values.isEmpty() ? QStringLiteral("(") : QStringLiteral(", (")) + p + QLatin1Char(')');
    const DirPair b = DirOfDebitSigned(begin), e = DirOfDebitSigned(end);
    conn.Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, cexch_name, iperiod, cbegind_c, cbegind_c_engl, mb, md, mc, "
                                "cendd_c, cendd_c_engl, me) SELECT CAST(? AS TEXT), CAST(? AS TEXT), v.column1, "
                                "CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS "
                                "BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS BIGINT) FROM (VALUES %1) AS v")
                     .arg(values),
                 {code, currency.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(currency), b.cn, b.en,
                  qlonglong(begin < 0 ? -begin : begin), qlonglong(md), qlonglong(mc), e.cn, e.en,
                  qlonglong(end < 0 ? -end : end)});
  };
  if (!layout.HasFirstMon()) {
    insert(QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"), opening, opening, 0, 0);
    return;
  }
  // Period 1 alone carries the accumulated debit and credit; the later periods get zero movements
  // and the opening on both sides, the same picture WriteAmountFigures leaves.
  insert(QStringLiteral("1"), yearStart, opening, debit, credit);
  insert(QStringLiteral("2,3,4,5,6,7,8,9,10,11,12"), opening, opening, 0, 0);
}

}  // namespace

qint64 OpeningPlus(qint64 a, qint64 b, const QString& code) {
  qint64 r = 0;
  // The sum is checked before it is used, so a total that would wrap around ends as a refusal
  // naming the account and not as a wrong balance.
  if (__builtin_add_overflow(a, b, &r)) throw OpeningRoom(code);
  return r;
}

void CheckOpening(const QString& code, qint64 yearStart, qint64 opening) {
  const auto fits = [](qint64 v) { return AmountLimits::FitsOpening(Money::FromUnits(v)); };
  // The opening is judged first, so when both figures are too large the message speaks of the
  // opening.
  if (!fits(opening)) throw OpeningRoom(code);
  if (!fits(yearStart))
    throw Refusal(RoomText(code, QStringLiteral("年初余额"), AmountLimits::OpeningLimitText()));
}

void RefuseOncePosted(DbConnection& conn) {
  // Lines of months 1 to 12 block the openings only once they are posted; unposted ones do not.
  // SaveOpenings asks this inside its transaction, before it reads or writes any figure.
  if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND ibook = 1")))
    throw Refusal(QStringLiteral("当前账套已有已记账凭证，期初余额不能修改！"));
}

Layout LayoutOf(LedgerEnv& env) {
  Layout l;
  // The start month matters only in the year the books were started. In other years, or with a
  // start period below 1, the layout keeps its default period.
  if (env.StartDate().StartYear == env.LoginDate().Year && env.StartDate().StartPeriod >= 1)
    l.currentPeriod = env.StartDate().StartPeriod;
  return l;
}

Money YearStartOf(Money opening, Money cumDebit, Money cumCredit, bool bproperty) {
  // Undoes the movements before the start. With opening 1200, debit 300 and credit 100, a debit
  // account began the year at 1000 and a credit account at 1400.
  return bproperty ? opening + cumCredit - cumDebit : opening + cumDebit - cumCredit;
}

bool OpeningFromDetail(const QString& kind, bool ctlStlCust, bool ctlStlProvid) {
  if (kind.isEmpty()) return false;
  // Plain customer and supplier accounts depend on an option each. The combined kinds such as "UC"
  // or "PD" do not match here and fall through to true.
  if (kind == QLatin1String("U")) return ctlStlCust;
  if (kind == QLatin1String("P")) return ctlStlProvid;
  return true;
}

bool CellEditable(const GridRow& row, int column, const Layout& layout, bool ctlStlCust, bool ctlStlProvid) {
  // Parents are closed in every column, because their figures come from the accounts below them.
  if (!row.isEnd) return false;
  // These two columns need months before the start; a detail-kept account may still edit them,
  // unlike column 6.
  if (column == 4 || column == 5) return layout.HasFirstMon();
  if (column == 6) return !OpeningFromDetail(row.kind, ctlStlCust, ctlStlProvid);
  return false;
}

QStringList ChainOf(LedgerEnv& env, const QString& code) {
  QStringList out;
  for (const QString& c : env.GetUpperCodes(code))
    if (c == code || env.Conn().Exists(QStringLiteral("SELECT 1 FROM code WHERE ccode = ?"), {c})) out << c;
  return out;
}

void CompleteRows(LedgerEnv& env, const QString& code) {
  CompleteRowsOn(env.Conn(), code, ReadAccount(env.Conn(), code).currency);
}

Figures ReadFigures(LedgerEnv& env, const Layout& layout, const QString& code, RowKind kind) {
  const Account a = ReadAccount(env.Conn(), code);
  // An unknown code is read as a debit account with zero figures, not reported as an error.
  return FiguresOf(ReadStored(env.Conn(), code), kind, a.bproperty, layout.HasFirstMon());
}

QList<GridRow> LoadRows(LedgerEnv& env, const Layout& layout) {
  DbConnection& conn = env.Conn();
  // The stored rows: period 1 holds every figure in both layouts; the
  // current period tells whether the account had its rows.
  QHash<QString, Stored> stored;
  {
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT %1 FROM GL_accsum WHERE iperiod = 1").arg(QLatin1String(kRowColumns)), dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) stored.insert(rs->Text(QStringLiteral("ccode")), StoredOf(*rs));
  }
  QSet<QString> hasCurrent;
  {
    // When the current period is 1 this finds the same rows as above; otherwise an account can
    // have one of the two rows without the other.
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM GL_accsum WHERE iperiod = ?"), dbOpenForwardOnly,
                                 {layout.currentPeriod});
    for (; !rs->Eof(); rs->MoveNext()) hasCurrent.insert(rs->Fields(0).toString());
  }
  QList<GridRow> rows;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, ccode_name, ccode_engl, bproperty, igrade, bend, cexch_name, cmeasure, bperson, "
                     "bcus, bsup, bdept, bitem, cass_item FROM code ORDER BY ") +
          conn.NameOrder(QStringLiteral("ccode")),
      dbOpenForwardOnly);
  // Index of the foreign and quantity rows of each account code, for the
  // sums shown on non-leaf rows.
  QHash<QString, int> foreignRow, quantityRow;
  for (; !rs->Eof(); rs->MoveNext()) {
    GridRow r;
    r.code = rs->Text(QStringLiteral("ccode"));
    const QString cn = rs->Text(QStringLiteral("ccode_name")), en = rs->Text(QStringLiteral("ccode_engl"));
    // Each name stands in for the other when one is empty.
    r.name = cn.isEmpty() ? en : cn;
    r.engName = en.isEmpty() ? cn : en;
    r.bProperty = rs->Int(QStringLiteral("bproperty")) != 0;
    r.grade = static_cast<int>(rs->Int(QStringLiteral("igrade")));
    r.isEnd = rs->Int(QStringLiteral("bend")) != 0;
    r.kind = FzhsType(rs->Int(QStringLiteral("bperson")) != 0, rs->Int(QStringLiteral("bcus")) != 0,
                      rs->Int(QStringLiteral("bsup")) != 0, rs->Int(QStringLiteral("bdept")) != 0,
                      rs->Int(QStringLiteral("bitem")) != 0);
    r.cass = rs->Text(QStringLiteral("cass_item")).trimmed();
    r.hasSum = hasCurrent.contains(r.code);
    // An account without a row in the current period shows zeros, even if its period 1 row holds
    // figures.
    const Stored s = r.hasSum ? stored.value(r.code) : Stored{};
    r.unit = env.Options().CurName();
    r.values = FiguresOf(s, RowKind::Amount, r.bProperty, layout.HasFirstMon());
    // The account is remembered by index, because appending to the list may move its rows in
    // memory.
    const int account = static_cast<int>(rows.size());
    rows << r;
    const QString currency = rs->Text(QStringLiteral("cexch_name")).trimmed();
    const QString measure = rs->Text(QStringLiteral("cmeasure")).trimmed();
    const auto addSub = [&](RowKind kind, const QString& unit, int decimals, QHash<QString, int>& index) {
      GridRow sub = r;
      sub.rowKind = kind;
      sub.unit = unit;
      sub.decimals = decimals;
      sub.values = FiguresOf(s, kind, r.bProperty, layout.HasFirstMon());
      sub.link1 = account;
      sub.link2 = -1;
      const int at = static_cast<int>(rows.size());
      // Links the rows of one account to each other. With the amount at 10, foreign at 11 and
      // quantity at 12, the amount links to 11 and 12, the foreign row to 10 and 12, and the
      // quantity row to 10 and 11. With only one extra row, link2 stays -1 on that row.
      if (rows[account].link1 < 0)
        rows[account].link1 = at;
      else {
        rows[account].link2 = at;
        rows[rows[account].link1].link2 = at;
        sub.link2 = rows[account].link1;
      }
      rows << sub;
      index.insert(r.code, at);
      // A leaf's figures show on the same kind of row of each ancestor.
      if (!r.isEnd) return;
      const QStringList chain = env.GetUpperCodes(r.code);
      // Starts at the entry before the last, since the last one is the account itself, and climbs
      // towards the top.
      for (int c = static_cast<int>(chain.size()) - 2; c >= 0; --c) {
        // An ancestor is found only if its row was added earlier, so this rests on parents coming
        // before their sub-accounts in the query order. One without a row of this kind is skipped
        // and the climb goes on above it.
        const int up = index.value(chain[c], -1);
        if (up < 0) continue;
        GridRow& u = rows[up];
        // Openings are signed on each account's own normal side: a credit leaf with 100 lowers a
        // debit ancestor by 100. Accumulated debit and credit have fixed sides and are added as
        // they are.
        const int turn = u.bProperty == r.bProperty ? 1 : -1;
        u.values.opening += sub.values.opening * turn;
        u.values.cumDebit += sub.values.cumDebit;
        u.values.cumCredit += sub.values.cumCredit;
        // Worked out again from the new sums, so the ancestor's four figures stay consistent.
        u.values.yearStart = YearStartOf(u.values.opening, u.values.cumDebit, u.values.cumCredit, u.bProperty);
      }
    };
    if (!currency.isEmpty()) addSub(RowKind::Foreign, currency, 2, foreignRow);
    if (!measure.isEmpty()) addSub(RowKind::Quantity, measure, env.Options().QuanDecDgt(), quantityRow);
  }
  return rows;
}

AmountChange StoredAmounts(LedgerEnv& env, const QString& code) {
  const Stored s = ReadStored(env.Conn(), code);
  // The stored figures as they are, signed on the debit side; all are zero when the account has no
  // period 1 row.
  return {s.beginA, s.md, s.mc, s.endA};
}

void MoveAncestors(LedgerEnv& env, const Layout& layout, const QStringList& ancestors, const AmountChange& change) {
  DbConnection& conn = env.Conn();
  // The change must be signed on the debit side, as it is added to every ancestor without regard
  // to that account's normal direction. No transaction is opened here: accounts are written one
  // after another, so a refusal further on leaves the earlier writes to the caller's transaction.
  for (const QString& up : ancestors) {
    // The rows must exist first, since the later UPDATE would change nothing for an account
    // without them.
    CompleteRowsOn(conn, up, ReadAccount(conn, up).currency);
    const Stored s = ReadStored(conn, up);
    const qint64 b = OpeningPlus(s.endA, change.opening, up);
    // With a start in month 1 the year start is the opening, so the year start in the change is
    // not used.
    const qint64 y = layout.HasFirstMon() ? OpeningPlus(s.beginA, change.yearStart, up) : b;
    const qint64 md = OpeningPlus(s.md, change.debit, up), mc = OpeningPlus(s.mc, change.credit, up);
    CheckRoom(up, layout, y, md, mc, b);
    // The foreign amounts and quantities of an ancestor are left as stored.
    WriteAmountFigures(conn, layout, up, y, md, mc, b, false);
  }
}

void SaveOpenings(LedgerEnv& env, const Layout& layout, const QList<Entry>& entries, bool verifyLocks) {
  DbConnection& conn = env.Conn();
  // A long batch (an import, a whole chart) reads the chart and the stored
  // period-1 rows once and writes each ancestor once at the end; a single
  // row reads only its chain.
  const bool batch = entries.size() > 8;
  QHash<QString, Account> accounts;
  QHash<QString, Stored> stored;
  QHash<QString, int> periods;  // rows per code, known in a batch
  DbTransaction trans(conn);
  // Asked inside the transaction and before the first read, so a refused save has written nothing.
  RefuseOncePosted(conn);
  if (batch) {
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT %1 FROM code").arg(QLatin1String(kAccountColumns)),
                                 dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) accounts.insert(rs->Text(QStringLiteral("ccode")), AccountOf(*rs));
    auto sums = conn.OpenRecordset(
        QStringLiteral("SELECT %1 FROM GL_accsum WHERE iperiod = 1").arg(QLatin1String(kRowColumns)), dbOpenForwardOnly);
    for (; !sums->Eof(); sums->MoveNext()) stored.insert(sums->Text(QStringLiteral("ccode")), StoredOf(*sums));
    auto counts = conn.OpenRecordset(
        QStringLiteral("SELECT ccode, COUNT(*) FROM GL_accsum WHERE iperiod BETWEEN 1 AND 12 GROUP BY ccode"),
        dbOpenForwardOnly);
    for (; !counts->Eof(); counts->MoveNext())
      periods.insert(counts->Fields(0).toString(), static_cast<int>(counts->Fields(1).toLongLong()));
  }
  const auto account = [&](const QString& code) -> const Account& {
    auto it = accounts.find(code);
    // In a batch the whole chart has been read, so a code not in the hash is unknown and needs no
    // query. Outside a batch it is read once and then kept.
    if (it == accounts.end()) it = accounts.insert(code, batch ? Account{} : ReadAccount(conn, code));
    return *it;
  };
  const auto storedOf = [&](const QString& code) -> Stored& {
    auto it = stored.find(code);
    // The same holds for the stored rows: in a batch a missing entry means zeros, otherwise the
    // account is read now.
    if (it == stored.end()) it = stored.insert(code, batch ? Stored{} : ReadStored(conn, code));
    return *it;
  };
  const auto complete = [&](const QString& code) {
    // Outside a batch the count starts empty, so each account goes through CompleteRowsOn once,
    // which adds just the missing periods.
    if (periods.value(code) == 12) return;
    CompleteRowsOn(conn, code, account(code).currency);
    periods.insert(code, 12);
  };
  QStringList touched;  // ancestors whose rows are written at the end
  QSet<QString> seen;
  for (const Entry& e : entries) {
    const Account& a = account(e.code);
    if (!a.known) throw Refusal(QStringLiteral("科目[%1]不存在！").arg(e.code));
    if (!a.isEnd) throw Refusal(QStringLiteral("科目[%1]不是末级科目，期初余额由下级科目汇总！").arg(e.code));
    // The chain ends with the account itself; higher codes missing from the chart are left out, as
    // in ChainOf.
    QStringList chain;
    for (const QString& c : env.GetUpperCodes(e.code))
      if (c == e.code || account(c).known) chain << c;
    if (verifyLocks) {
      // The station must still hold what it locked when the edit began: a
      // lock lost in between (cleared by a supervisor) refuses the save.
      for (const QString& held : {chain.first(), e.code})
        if (!env.HoldsKm(held))
          throw Refusal(QStringLiteral("科目[%1]没有被本站锁定，期初余额没有保存！").arg(held));
    }
    const int sign = a.bproperty ? 1 : -1;
    Figures typed = e.typed;
    // The year start handed in by the caller is replaced, so it cannot contradict the other three
    // figures.
    typed.yearStart = YearStartOf(typed.opening, typed.cumDebit, typed.cumCredit, a.bproperty);
    // With a start in month 1 there is nothing before it to accumulate: typed debit and credit are
    // dropped and the year start becomes the opening.
    if (!layout.HasFirstMon()) typed.cumDebit = typed.cumCredit = Money{}, typed.yearStart = typed.opening;
    // From here on y and b are signed on the debit side, the form the write helpers and the
    // ancestors' totals use.
    const qint64 y = sign * typed.yearStart.Units(), b = sign * typed.opening.Units();
    if (e.kind != RowKind::Quantity)
      CheckRoom(e.code, layout, y, typed.cumDebit.Units(), typed.cumCredit.Units(), b);
    // An account without rows in a batch gets them with their figures.
    const bool fresh = batch && e.kind == RowKind::Amount && !periods.contains(e.code) &&
                       !OpeningFromDetail(a.kind, env.Options().CtlStlCust(), env.Options().CtlStlProvid());
    if (fresh) {
      InsertAmountRows(conn, layout, e.code, a.currency, y, typed.cumDebit.Units(), typed.cumCredit.Units(), b);
      // Marks the twelve rows as present, so complete() has nothing to do and a second entry for
      // the same account is written as an update. The kept stored figures are still zero, so the
      // ancestors below receive the full amounts.
      periods.insert(e.code, 12);
    }
    complete(e.code);
    Stored& s = storedOf(e.code);
    s.exists = true;
    // The entry passes if its opening equals the stored one, so accumulated figures of such an
    // account can still be saved.
    if (OpeningFromDetail(a.kind, env.Options().CtlStlCust(), env.Options().CtlStlProvid()) &&
        typed.opening != FiguresOf(s, e.kind, a.bproperty, layout.HasFirstMon()).opening)
      throw Refusal(QStringLiteral("科目[%1]的期初余额由辅助核算明细汇总，请双击录入明细！").arg(e.code));
    if (e.kind != RowKind::Amount) {
      WriteTwins(conn, layout, e.code, e.kind, typed, a.bproperty);
      // Foreign amounts and quantities stop here: ancestors get no stored share of them, as
      // LoadRows adds them up for display.
      continue;
    }
    // Taken before the kept figures are replaced at the end of the loop, so it still shows the
    // state the ancestors' totals include.
    const Figures before = FiguresOf(s, RowKind::Amount, a.bproperty, layout.HasFirstMon());
    // The change, on the debit side.
    // Each figure is checked against the limits above, the stored one
    // may be older than them: the differences are taken checked too.
    const auto turned = [&](Money now, Money was) {
      const qint64 d = Minus(now.Units(), was.Units(), e.code);
      // A credit account raised from 500 to 800 gives d = 300 and a debit-side change of -300,
      // which can be added to any ancestor whatever its direction.
      return sign > 0 ? d : Minus(0, d, e.code);
    };
    const qint64 dY = turned(typed.yearStart, before.yearStart);
    const qint64 dB = turned(typed.opening, before.opening);
    const qint64 dD = Minus(typed.cumDebit.Units(), before.cumDebit.Units(), e.code);
    const qint64 dC = Minus(typed.cumCredit.Units(), before.cumCredit.Units(), e.code);
    // Leaves out the last link, which is the account itself.
    for (int i = 0; i + 1 < chain.size(); ++i) {
      const QString& up = chain[i];
      complete(up);
      Stored& u = storedOf(up);
      u.exists = true;
      // With a start in month 1 both sides of the parent move by the change of the opening,
      // because all periods open and close on it.
      u.beginA = OpeningPlus(u.beginA, layout.HasFirstMon() ? dY : dB, up);
      u.endA = OpeningPlus(u.endA, dB, up);
      u.md = OpeningPlus(u.md, dD, up);
      u.mc = OpeningPlus(u.mc, dC, up);
      // Each ancestor is listed once, however many entries move it, and so is written once.
      if (!seen.contains(up)) seen.insert(up), touched << up;
    }
    // Here the foreign amounts and quantities in the row are kept on their true side, in case the
    // amount's direction changes.
    if (!fresh) WriteAmountFigures(conn, layout, e.code, y, typed.cumDebit.Units(), typed.cumCredit.Units(), b, true);
    // The kept figures follow the write, so a further entry for the same account is measured from
    // this one: 0 to 100 and then 100 to 150 moves the parents by 100 and then by 50.
    s.beginA = layout.HasFirstMon() ? y : b;
    s.endA = b;
    if (layout.HasFirstMon()) s.md = typed.cumDebit.Units(), s.mc = typed.cumCredit.Units();
  }
  for (const QString& up : touched) {
    const Stored& u = stored[up];
    // The totals of a parent are judged once all entries moved them.
    CheckRoom(up, layout, u.beginA, u.md, u.mc, u.endA);
    // The totals already hold the stored figures plus all changes, so they are written as they
    // stand, without reading the rows again.
    WriteAmountFigures(conn, layout, up, u.beginA, u.md, u.mc, u.endA, false);
  }
  // Reached only when every entry and every parent passed; a Refusal thrown earlier leaves before
  // the commit.
  trans.Commit();
}

}  // namespace Qc
