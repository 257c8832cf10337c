// Special detail and counter accounts of the voucher summary; see PzhzDetail.h.
#include "posting/PzhzDetail.h"

#include <QMap>
#include <QStringList>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace PzhzModule {

namespace {

// Builds the two detail views for one account from the voucher lines. The special detail picks the
// auxiliary kinds the account keeps, lets one grouped query sum the lines per combination of
// items, then looks up the item names. The counter-account view runs one Pairing object over the
// debit side and then the credit side; it gathers the lines of a voucher, decides at the voucher's
// end which accounts receive the amounts, and adds them to a map shared by both passes. For a
// whole month, opening, year-to-date and closing figures are then added from GL_accsum and from
// the lines whose cbook is null.
enum class Kind { Dept, Person, Cus, Sup, Project };

// column names the item in a voucher line; flag names the matching switch in the chart table code.
struct KindSql {
  const char* column;
  const char* flag;
};

KindSql SqlOf(Kind k) {
  switch (k) {
    case Kind::Dept:
      return {"cdept_id", "bdept"};
    case Kind::Person:
      return {"cperson_id", "bperson"};
    case Kind::Cus:
      return {"ccus_id", "bcus"};
    case Kind::Sup:
      return {"csup_id", "bsup"};
    case Kind::Project:
      break;
  }
  return {"citem_id", "bitem"};
}

// Returns the kinds in display and grouping order, reduced to those the account keeps. Under
// Default a person account leaves its project out, so an account with both is grouped by person.
QList<Kind> KindsFor(const KmInfo& km, AuxGrouping grouping) {
  QList<Kind> order;
  switch (grouping) {
    case AuxGrouping::ByPerson:
      order = {Kind::Dept, Kind::Person, Kind::Cus, Kind::Sup};
      break;
    case AuxGrouping::ByProject:
      order = {Kind::Dept, Kind::Cus, Kind::Sup, Kind::Project};
      break;
    case AuxGrouping::Default:
      order = {Kind::Dept, Kind::Cus, Kind::Sup};
      if (km.IsPerson)
        order << Kind::Person;
      else if (!km.ItemClass.isEmpty())
        order << Kind::Project;
      break;
  }
  QList<Kind> kept;
  for (Kind k : order) {
    const bool keeps = (k == Kind::Dept && km.IsDept) || (k == Kind::Person && km.IsPerson) ||
                       (k == Kind::Cus && km.IsCus) || (k == Kind::Sup && km.IsSup) ||
                       (k == Kind::Project && !km.ItemClass.isEmpty());
    if (keeps) kept << k;
  }
  return kept;
}

QString ItemName(LedgerEnv& env, const KmInfo& km, Kind k, const QString& code) {
  switch (k) {
    case Kind::Dept: {
      BmInfo r;
      return env.GetBmInfo(code, r) ? r.DeptName : QString();
    }
    case Kind::Person: {
      GrInfo r;
      return env.GetGrInfo(code, r) ? r.PersonName : QString();
    }
    case Kind::Cus: {
      CusInfo r;
      return env.GetCusInfo(code, r) ? r.CusName : QString();
    }
    case Kind::Sup: {
      VenInfo r;
      return env.GetVenInfo(code, r) ? r.VenName : QString();
    }
    case Kind::Project:
      break;
  }
  // Projects are looked up by item class as well as code, because the code alone does not say
  // which class it belongs to.
  XmInfo r;
  try {
    return env.GetXmInfo(km.ItemClass, code, r) ? r.ItemName : QString();
  } catch (const DbError&) {
    // A project class without its item table names nothing.
    return {};
  }
}

// COALESCE puts accounts with a null class on the in-balance side; a bare <> would drop them,
// since a comparison with NULL is not true.
QString SideCondition(const Cond& c) {
  return c.offBalance ? QStringLiteral("COALESCE(k.cclass, '') = '表外科目'")
                      : QStringLiteral("COALESCE(k.cclass, '') <> '表外科目'");
}

// Valid lines: void vouchers are left out of both views.
const char* const kValid = "(a.iflag IS NULL OR a.iflag = 2)";

}  // namespace

// When both are kept, Default would silently settle on the person, hence the question.
bool AsksPersonOrProject(const KmInfo& km) { return km.IsPerson && !km.ItemClass.isEmpty(); }

QList<DetailRow> SpecialDetail(LedgerEnv& env, const Cond& c, const QString& code, AuxGrouping grouping) {
  KmInfo km;
  if (!env.GetKmInfo(code, km)) return {};
  const QList<Kind> kinds = KindsFor(km, grouping);
  if (kinds.isEmpty()) return {};
  // The four lists run parallel to kinds: index i is the column alias k0, k1 and so on, in the
  // query as well as when the rows are read.
  QStringList keys, inner, flags, order;
  for (int i = 0; i < kinds.size(); ++i) {
    const KindSql s = SqlOf(kinds[i]);
    keys << QStringLiteral("k%1").arg(i);
    // A missing item sorts first on every engine (a server puts it last).
    order << QStringLiteral("CASE WHEN k%1 IS NULL THEN 0 ELSE 1 END, k%1").arg(i);
    // NULLIF folds empty text into NULL, so lines without an item form one group instead of two.
    inner << QStringLiteral("NULLIF(a.%1, '') AS k%2").arg(QLatin1String(s.column)).arg(i);
    // The flags are joined with AND: an account below this one contributes its lines if it keeps
    // the chosen kinds too.
    flags << QStringLiteral("k.%1 = 1").arg(QLatin1String(s.flag));
  }
  const CodeRules::SqlPredicate scope = CodeRules::CodeAndSubs(QStringLiteral("a.ccode"), code);
  QVariantList params = scope.params;
  const QString filter = LineFilter(c, QStringLiteral("a"), params);
  // Values are bound by position: account scope, line filter, item class. This must stay the order
  // of their placeholders in the statement below.
  params << km.CassItem;
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT ") + keys.join(QStringLiteral(", ")) +
          QStringLiteral(", SUM(md) AS md, SUM(mc) AS mc, SUM(md_f) AS md_f, SUM(mc_f) AS mc_f, SUM(nd_s) AS nd_s, "
                         "SUM(nc_s) AS nc_s FROM (SELECT ") +
          inner.join(QStringLiteral(", ")) +
          QStringLiteral(", a.md, a.mc, a.md_f, a.mc_f, a.nd_s, a.nc_s FROM GL_accvouch a JOIN code k ON k.ccode = "
                         "a.ccode WHERE ") + scope.text + QStringLiteral(" AND ") +
          filter + QStringLiteral(" AND ") + QLatin1String(kValid) + QStringLiteral(" AND ") +
          flags.join(QStringLiteral(" AND ")) + QStringLiteral(" AND COALESCE(k.cass_item, '') = ? AND ") +
          SideCondition(c) + QStringLiteral(") x GROUP BY ") + keys.join(QStringLiteral(", ")) +
          QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")),
      dbOpenForwardOnly, params);
  QList<DetailRow> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    DetailRow r;
    // Items D1 and C2 give "  D1  C2  "; a missing item adds nothing, so a row without items stays
    // at two spaces.
    r.codes = r.names = QStringLiteral("  ");
    for (int i = 0; i < kinds.size(); ++i) {
      const QString item = rs->Text(keys[i]);
      if (item.isEmpty()) continue;
      r.codes += item + QStringLiteral("  ");
      r.names += ItemName(env, km, kinds[i], item) + QStringLiteral("  ");
    }
    r.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    r.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
    r.mdF = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
    r.mcF = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
    r.nd = rs->Dbl(QStringLiteral("nd_s"));
    r.nc = rs->Dbl(QStringLiteral("nc_s"));
    out << r;
  }
  return out;
}

namespace {

struct Entry {
  QString code, name;
  Money amount;
};

// Totals of one counter account for both passes. The two counts are separate, but lastVoucher is
// shared between the sides.
struct Accumulated {
  QString name;
  Money md, mc;
  int dCount = 0, cCount = 0;
  QString lastVoucher;
};

// Splits the amounts of the own account among its counter accounts, voucher by voucher. Run Pass
// for a side before reading Rows for it.
class Pairing {
 public:
  // GradeLen takes a grade index from zero, so level 1 asks for index 0.
  Pairing(LedgerEnv& env, const QString& own, int level, bool red)
      : env_(env), own_(own), cut_(env.GradeLen(level - 1)), red_(red) {}

  // One pass over the lines of one side; answers false when stopped.
  bool Pass(const Cond& c, bool debit, const std::function<bool()>& stop, int& vouchers) {
    debit_ = debit;
    QVariantList params;
    const QString filter = LineFilter(c, QStringLiteral("a"), params);
    QVariantList inner;
    const QString innerFilter = LineFilter(c, QStringLiteral("b"), inner);
    const QString same = debit ? QStringLiteral("md") : QStringLiteral("mc");
    const QString other = debit ? QStringLiteral("mc") : QStringLiteral("md");
    // In red mode a negative credit counts as a debit: on the debit pass, a credit of -50 puts the
    // line on this side.
    const QString side = red_ ? QStringLiteral("(b.%1 > 0 OR b.%2 < 0)").arg(same, other)
                              : QStringLiteral("b.%1 <> 0").arg(same);
    const CodeRules::SqlPredicate own = CodeRules::CodeAndSubs(QStringLiteral("b.ccode"), own_);
    // The placeholders of the outer filter come first, then those of the inner filter, then the
    // account scope.
    params << inner << own.params;
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT a.isignseq, a.csign, a.ino_id, a.ccode, k.ccode_name, a.md, a.mc FROM GL_accvouch a "
                       "LEFT JOIN code k ON k.ccode = a.ccode WHERE ") +
            QLatin1String(kValid) + QStringLiteral(" AND ") + filter +
            QStringLiteral(" AND EXISTS (SELECT 1 FROM GL_accvouch b WHERE b.iperiod = a.iperiod AND b.isignseq = "
                           "a.isignseq AND b.ino_id = a.ino_id AND (b.iflag IS NULL OR b.iflag = 2) AND ") +
            innerFilter + QStringLiteral(" AND ") + own.text + QStringLiteral(" AND ") + side +
            QStringLiteral(") ORDER BY a.isignseq, a.ino_id, a.ccode"),
        dbOpenForwardOnly, params);
    QString current;
    for (; !rs->Eof(); rs->MoveNext()) {
      if (stop && stop()) return false;
      const QString voucher = rs->Text(QStringLiteral("isignseq")) + QLatin1Char('-') + rs->Text(QStringLiteral("ino_id"));
      // The query sorts by type and number, so a change of key means the previous voucher is
      // complete and can be settled. On the first row there is nothing to settle yet.
      if (voucher != current) {
        Flush();
        current = voucher_ = voucher;
        ++vouchers;
      }
      const Money md = Money::FromDb(rs->Fields(QStringLiteral("md")));
      const Money mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
      const Money sameAmt = debit ? md : mc;
      const Money otherAmt = debit ? mc : md;
      // Must agree with the SQL side condition above, which chose the vouchers by the same test.
      const bool onSide = red_ ? (sameAmt.Sign() > 0 || otherAmt.Sign() < 0) : !sameAmt.IsZero();
      const QString code = rs->Text(QStringLiteral("ccode"));
      if (onSide) {
        // Own lines on this side are gathered under the 其他 key; a line of another account on the
        // same side makes the voucher many-to-many.
        if (code.startsWith(own_))
          Add(QString::fromUtf8(kOtherCode), {}, red_ ? (sameAmt.Sign() > 0 ? sameAmt : otherAmt).Abs() : sameAmt);
        else
          manyToMany_ = true;
      } else {
        // The line lies opposite and is a counter entry. In red mode a debit of -30 met on the
        // debit pass counts as 30.
        Add(code, rs->Text(QStringLiteral("ccode_name")),
            red_ ? (otherAmt.Sign() > 0 ? otherAmt : sameAmt).Abs() : otherAmt);
      }
    }
    // The last voucher has no successor to trigger its settlement.
    Flush();
    return true;
  }

  QList<CounterRow> Rows(bool debit) const {
    QList<CounterRow> out;
    for (auto it = acc_.cbegin(); it != acc_.cend(); ++it) {
      const Money m = debit ? it->md : it->mc;
      // Leaves out accounts met on the other side alone, and those whose amounts cancel out.
      if (m.IsZero()) continue;
      out << CounterRow{it.key(), it->name, m, debit ? it->dCount : it->cCount};
    }
    return out;
  }

 private:
  // Merges lines of the same account within a voucher, so the size of entries_ counts distinct
  // accounts, which Flush relies on.
  void Add(const QString& code, const QString& name, Money amount) {
    for (Entry& e : entries_)
      if (e.code == code) {
        e.amount += amount;
        return;
      }
    entries_ << Entry{code, name, amount};
  }

  void Flush() {
    const QString other = QString::fromUtf8(kOtherCode);
    const Entry* own = nullptr;
    for (const Entry& e : entries_)
      if (e.code == other) own = &e;
    // With a single counter account the split is still certain: own debit 60, another debit 40 and
    // bank credit 100 give the bank 60, not 100.
    if (manyToMany_ && entries_.size() == 2 && own) {
      const Entry& counter = entries_[0].code == other ? entries_[1] : entries_[0];
      Receive(counter.code, counter.name, own->amount);
    } else if (manyToMany_) {
      // With several counter accounts the own amount cannot be assigned to one of them, so it goes
      // to 其他.
      if (own) Receive(other, {}, own->amount);
    } else {
      // The own account stands alone on its side, so the counter entries keep their full amounts.
      for (const Entry& e : entries_)
        if (e.code != other) Receive(e.code, e.name, e.amount);
    }
    entries_.clear();
    manyToMany_ = false;
  }

  void Receive(const QString& code, const QString& name, Money amount) {
    const bool isOther = code == QString::fromUtf8(kOtherCode);
    // With a cut of 4, 10020101 is added to 1002. The 其他 key is kept whole, as is a code no longer
    // than the cut.
    const QString key = isOther || cut_ <= 0 || code.size() <= cut_ ? code : code.left(cut_);
    auto it = acc_.find(key);
    if (it == acc_.end()) {
      Accumulated a;
      // A shortened code needs the upper account's name, since the line carried that of the lower
      // one.
      a.name = key.size() < code.size() ? env_.GetKmName(key, 3) : name;
      it = acc_.insert(key, a);
    }
    (debit_ ? it->md : it->mc) += amount;
    int& count = debit_ ? it->dCount : it->cCount;
    // Counts a voucher once, even if several lower accounts fold into the same key. The zero test
    // is needed on the credit pass, where lastVoucher may still hold this voucher from the debit
    // pass.
    if (count == 0 || it->lastVoucher != voucher_) {
      ++count;
      it->lastVoucher = voucher_;
    }
  }

  LedgerEnv& env_;
  QString own_;
  int cut_;
  bool red_;
  bool debit_ = true;
  QString voucher_;
  bool manyToMany_ = false;
  QList<Entry> entries_;
  QMap<QString, Accumulated> acc_;
};

QString RangeText(LedgerEnv& env, const Cond& c) {
  // Numbers take precedence over dates, and an open end stays blank: from 5 with no end reads
  // "5至".
  if (c.beginNo > 0 || c.endNo > 0)
    return QStringLiteral("凭证号: ") + (c.beginNo > 0 ? QString::number(c.beginNo) : QString()) +
           QStringLiteral("至") + (c.endNo > 0 ? QString::number(c.endNo) : QString());
  const auto day = [&](const QDate& given, int which) {
    if (!given.isNull()) return given.toString(QStringLiteral("yyyy-MM-dd"));
    // An open date falls back to the period's own boundary; periods are indexed from zero here, so
    // month 3 is asked as 2.
    return env.Periods().PeriodDate(c.period - 1, which).toString(QStringLiteral("yyyy-M-d"));
  };
  return QStringLiteral("日期: ") + day(c.beginDate, 0) + QStringLiteral("至") + day(c.endDate, 1);
}

// Year-to-date movements with red-ink amounts moved to the other side.
void AddMoves(Money md, Money mc, bool red, Money& sumD, Money& sumC) {
  if (!red) {
    sumD += md;
    sumC += mc;
    return;
  }
  // A debit of -30 becomes a credit of 30. Debit less credit is the same in both modes; only the
  // gross totals differ.
  sumD += (md.Sign() > 0 ? md : Money()) + (mc.Sign() < 0 ? -mc : Money());
  sumC += (mc.Sign() > 0 ? mc : Money()) + (md.Sign() < 0 ? -md : Money());
}

}  // namespace

CounterResult CounterAccounts(LedgerEnv& env, const Cond& c, const QString& code, int level, bool redMode,
                              const std::function<bool()>& stop) {
  CounterResult out;
  out.wholeMonth = c.WholeMonth();
  out.rangeText = RangeText(env, c);
  Pairing pairing(env, code, level, redMode);
  // A stop in the debit pass skips the credit pass. The result then has no rows or totals, though
  // its voucher counts may be partly filled.
  if (!pairing.Pass(c, true, stop, out.debitVouchers) || !pairing.Pass(c, false, stop, out.creditVouchers)) {
    out.cancelled = true;
    return out;
  }
  out.debit = pairing.Rows(true);
  out.credit = pairing.Rows(false);
  for (const CounterRow& r : out.debit) out.debitTotal += r.amount;
  for (const CounterRow& r : out.credit) out.creditTotal += r.amount;
  // Balances belong to the full month, so with narrower conditions the optional figures stay
  // unset.
  if (!out.wholeMonth) return out;
  Money opening, sumD, sumC;
  {
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT iperiod, cbegind_c, mb, md, mc FROM GL_accsum WHERE ccode = ? AND iperiod BETWEEN 1 AND ?"),
        dbOpenForwardOnly, {code, c.period});
    for (; !rs->Eof(); rs->MoveNext()) {
      // The opening is taken from the chosen month's row alone, while the movements of months 1 up
      // to it make the year-to-date totals.
      if (rs->Int(QStringLiteral("iperiod")) == c.period) {
        const Money mb = Money::FromDb(rs->Fields(QStringLiteral("mb")));
        opening += rs->Text(QStringLiteral("cbegind_c")) == QStringLiteral("借") ? mb : -mb;
      }
      AddMoves(Money::FromDb(rs->Fields(QStringLiteral("md"))), Money::FromDb(rs->Fields(QStringLiteral("mc"))),
               redMode, sumD, sumC);
    }
  }
  {
    const CodeRules::SqlPredicate subs = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT iperiod, md, mc FROM GL_accvouch WHERE cbook IS NULL AND (iflag IS NULL OR iflag = 2) "
                       "AND iperiod BETWEEN 1 AND ? AND ") +
            subs.text,
        dbOpenForwardOnly, QVariantList{c.period} + subs.params);
    for (; !rs->Eof(); rs->MoveNext()) {
      const Money md = Money::FromDb(rs->Fields(QStringLiteral("md")));
      const Money mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
      // Earlier months' lines shift the opening. Those of the chosen month count in the
      // year-to-date totals but must stay out of the opening, as closing adds the month's
      // movements itself.
      if (rs->Int(QStringLiteral("iperiod")) < c.period) opening += md - mc;
      AddMoves(md, mc, redMode, sumD, sumC);
    }
  }
  out.opening = opening;
  out.yearDebit = sumD;
  out.yearCredit = sumC;
  out.closing = opening + out.debitTotal - out.creditTotal;
  return out;
}

}  // namespace PzhzModule
