// Property: whatever order of postings and undos, the balance tables equal
// a plain recomputation from the posted lines. The recomputation below is
// written as loops over the lines, independent of the engine's SQL.
#include <QHash>
#include <QMap>
#include <random>

#include "PostingFixture.h"
#include "outside/DbRecordset.h"

namespace {

// What the recomputation needs from one row of the chart. An empty cexch or cmeasure means the
// account keeps no foreign amounts or no quantities.
struct Account {
  QString cexch, cmeasure, cassItem;
  bool dept = false, person = false, cus = false, sup = false, item = false;
  bool HasAux() const { return dept || person || cus || sup || item; }
};

// One month of one balance key: opening, debit, credit and closing, in local money, foreign money
// (the F fields) and quantity (the n fields). mb and me hold magnitudes, with their side in bdir
// and edir; foreign amounts and quantities can be negative.
struct Bal {
  Money mb, md, mc, me, mbF, mdF, mcF, meF;
  double nb = 0, nd = 0, nc = 0, ne = 0;
  QString bdir = QStringLiteral("平"), edir = QStringLiteral("平");
};

// Turns an amount and its side into one number, debit positive and credit negative. 平 reads as
// debit, so a foreign amount left over beside a zero local balance keeps its sign.
qint64 Signed(const QString& dir, Money m) { return dir == QStringLiteral("贷") ? -m.Units() : m.Units(); }

// Closing from opening and movements, then carried into the next month.
void Close(Bal& b) {
  // An opening of 贷 100 with 30 debited gives -100 + 30 = -70, which closes as 贷 70. Whole units
  // keep this sum exact.
  const qint64 amount = Signed(b.bdir, b.mb) + b.md.Units() - b.mc.Units();
  const qint64 f = Signed(b.bdir, b.mbF) + b.mdF.Units() - b.mcF.Units();
  const double q = (b.bdir == QStringLiteral("贷") ? -b.nb : b.nb) + b.nd - b.nc;
  b.edir = amount > 0 ? QStringLiteral("借") : (amount < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
  b.me = Money::FromUnits(amount < 0 ? -amount : amount);
  // The side comes from the local amount alone, and the foreign amount and quantity are turned by
  // the same sign. A local sum of -70 with a foreign sum of +5 closes as 贷 70 with meF -5. At a
  // local sum of zero both keep their sign, and the next month's 平 opening reads them back
  // unchanged.
  b.meF = Money::FromUnits(amount < 0 ? -f : f);
  b.ne = amount < 0 ? -q : q;
}

// Both sides of the comparison go through this text, so a failure prints the whole row. The first
// arg call fills %1 to %9 in one pass and the second fills the lowest ones left, %10 to %14; the
// order of the calls matters. Three decimals on quantities hide the rounding noise of summed
// doubles.
QString Text(const Bal& b) {
  return QStringLiteral("%1 %2 %3 %4 %5 %6 | %7 %8 %9 %10 | %11 %12 %13 %14")
      .arg(b.bdir, b.mb.Format(2), b.md.Format(2), b.mc.Format(2), b.edir, b.me.Format(2), b.mbF.Format(2),
           b.mdF.Format(2), b.mcF.Format(2))
      .arg(b.meF.Format(2), QString::number(b.nb, 'f', 3), QString::number(b.nd, 'f', 3),
           QString::number(b.nc, 'f', 3), QString::number(b.ne, 'f', 3));
}

class PostingPropertyTest : public PostingEngineTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    request_.proofSign = true;
    // Expected() reads these two flags as well, so the recomputation follows the engine's
    // settings: here customer-only accounts have auxiliary rows and supplier-only accounts have
    // none.
    request_.ctlCust = true;
    request_.ctlSup = false;
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT * FROM code"));
    for (; !rs->Eof(); rs->MoveNext()) {
      Account a;
      a.cexch = rs->Text(QStringLiteral("cexch_name"));
      a.cmeasure = rs->Text(QStringLiteral("cmeasure"));
      a.cassItem = rs->Text(QStringLiteral("cass_item"));
      a.dept = rs->Int(QStringLiteral("bdept")) == 1;
      a.person = rs->Int(QStringLiteral("bperson")) == 1;
      a.cus = rs->Int(QStringLiteral("bcus")) == 1;
      a.sup = rs->Int(QStringLiteral("bsup")) == 1;
      a.item = rs->Int(QStringLiteral("bitem")) == 1;
      chart_.insert(rs->Text(QStringLiteral("ccode")), a);
    }
    SetOpening(QStringLiteral("1002"), QStringLiteral("贷"), 100);
    SetOpening(QStringLiteral("100202"), QStringLiteral("贷"), 100, 20);
    // openings_ must repeat the SetOpening calls above. It stores no side: Expected() and
    // ExpectBalancesMatch() take any opening that is not zero as 贷, so a debit opening would need
    // a side stored here too.
    openings_.insert(QStringLiteral("1002"), {Yuan(100), Money()});
    openings_.insert(QStringLiteral("100202"), {Yuan(100), Yuan(20)});
  }

  // Expected rows "key/period" -> text, from the posted lines.
  QMap<QString, QString> Expected(bool aux) {
    // Slots 1 to 12 are the months and slot 0 stays out of the result, so a period can index the
    // array directly. A key first touched by a line starts with zero balances in every month.
    QMap<QString, std::array<Bal, 13>> keys;
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT * FROM GL_accvouch WHERE ibook = 1"));
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString code = rs->Text(QStringLiteral("ccode"));
      const int p = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
      const Money md = Money::FromDb(rs->Fields(QStringLiteral("md")));
      const Money mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
      const Money mdF = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
      const Money mcF = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
      const double nd = rs->Dbl(QStringLiteral("nd_s")), nc = rs->Dbl(QStringLiteral("nc_s"));
      // The code must be in the chart: operator[] would insert an account without flags for an
      // unknown one.
      const Account& leaf = chart_[code];
      QStringList targets;
      if (!aux) {
        for (auto it = chart_.cbegin(); it != chart_.cend(); ++it) {
          // A line counts for its own account and for each account whose code is a prefix of it:
          // 100202 adds to 100202 and to 1002.
          if (!code.startsWith(it.key())) continue;
          const Account& k = it.value();
          Bal& b = keys[it.key()][p];
          b.md += md;
          b.mc += mc;
          // Foreign amounts rise to an upper account that keeps the same currency, since sums over
          // different currencies mean nothing. Quantities follow the same rule with the measure.
          if (it.key() == code || (!k.cexch.isEmpty() && k.cexch == leaf.cexch)) {
            b.mdF += mdF;
            b.mcF += mcF;
          }
          if (it.key() == code || (!k.cmeasure.isEmpty() && k.cmeasure == leaf.cmeasure)) {
            b.nd += nd;
            b.nc += nc;
          }
        }
        continue;
      }
      if (!leaf.HasAux()) continue;
      const bool others = leaf.dept || leaf.person || leaf.item;
      // An account with customers as its one auxiliary kind has rows only under ctlCust, and the
      // next line does the same for suppliers under ctlSup. An account that keeps both, or any
      // other kind as well, has its rows whatever the flags say.
      if (leaf.cus && !leaf.sup && !others && !request_.ctlCust) continue;
      if (leaf.sup && !leaf.cus && !others && !request_.ctlSup) continue;
      // A person's balance is kept under the person's department too.
      const QString dept = leaf.dept || leaf.person ? rs->Text(QStringLiteral("cdept_id")) : QString();
      const QString person = leaf.person ? rs->Text(QStringLiteral("cperson_id")) : QString();
      const QString cus = leaf.cus ? rs->Text(QStringLiteral("ccus_id")) : QString();
      const QString sup = leaf.sup ? rs->Text(QStringLiteral("csup_id")) : QString();
      const QString item = leaf.item ? rs->Text(QStringLiteral("citem_id")) : QString();
      QString cls;
      // An item without a class on its line takes the class of the account; a line without an item
      // has no class in its key.
      if (!item.isEmpty()) cls = rs->Text(QStringLiteral("citem_class")).isEmpty() ? leaf.cassItem
                                                                                     : rs->Text(QStringLiteral("citem_class"));
      // A line with both person and project feeds two rows, so its amount stands twice in the
      // auxiliary table. Code 122102 with department 01, person 001, class 01 and item 002 gives
      // 122102/01/001//// and 122102/////01/002. The order of the parts must match the column
      // order in Stored().
      if (!person.isEmpty() && !cls.isEmpty()) {
        targets << QStringList{code, dept, person, cus, sup, {}, {}}.join(QLatin1Char('/'));
        targets << QStringList{code, {}, {}, cus, sup, cls, item}.join(QLatin1Char('/'));
      } else {
        targets << QStringList{code, dept, person, cus, sup, cls, item}.join(QLatin1Char('/'));
      }
      for (const QString& key : targets) {
        Bal& b = keys[key][p];
        b.md += md;
        b.mc += mc;
        b.mdF += mdF;
        b.mcF += mcF;
        b.nd += nd;
        b.nc += nc;
      }
    }
    QMap<QString, QString> out;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
      std::array<Bal, 13>& months = it.value();
      const auto opening = aux ? std::pair<Money, Money>{} : openings_.value(it.key());
      months[1].mb = opening.first;
      months[1].mbF = opening.second;
      months[1].bdir = opening.first.IsZero() ? QStringLiteral("平") : QStringLiteral("贷");
      for (int p = 1; p <= 12; ++p) {
        // Month 1 opens from openings_, each later month from the closing before it. Months
        // without movement are carried too, so every key with posted lines expects twelve rows.
        if (p > 1) {
          months[p].bdir = months[p - 1].edir;
          months[p].mb = months[p - 1].me;
          months[p].mbF = months[p - 1].meF;
          months[p].nb = months[p - 1].ne;
        }
        Close(months[p]);
        out.insert(it.key() + QStringLiteral("#%1").arg(p, 2, 10, QLatin1Char('0')), Text(months[p]));
      }
    }
    return out;
  }

  // The stored rows under the same keys and in the same text as Expected(), with the month padded
  // to two digits, as in 1002#03.
  QMap<QString, QString> Stored(bool aux) {
    QMap<QString, QString> out;
    auto rs = conn().OpenRecordset(aux ? QStringLiteral("SELECT * FROM GL_accass") : QStringLiteral("SELECT * FROM GL_accsum"));
    for (; !rs->Eof(); rs->MoveNext()) {
      Bal b;
      b.bdir = rs->Text(QStringLiteral("cbegind_c"));
      b.edir = rs->Text(QStringLiteral("cendd_c"));
      b.mb = Money::FromDb(rs->Fields(QStringLiteral("mb")));
      b.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
      b.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
      b.me = Money::FromDb(rs->Fields(QStringLiteral("me")));
      b.mbF = Money::FromDb(rs->Fields(QStringLiteral("mb_f")));
      b.mdF = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
      b.mcF = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
      b.meF = Money::FromDb(rs->Fields(QStringLiteral("me_f")));
      b.nb = rs->Dbl(QStringLiteral("nb_s"));
      b.nd = rs->Dbl(QStringLiteral("nd_s"));
      b.nc = rs->Dbl(QStringLiteral("nc_s"));
      b.ne = rs->Dbl(QStringLiteral("ne_s"));
      QString key = rs->Text(QStringLiteral("ccode"));
      if (aux)
        for (const char* c : {"cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class", "citem_id"})
          key += QLatin1Char('/') + rs->Text(QString::fromLatin1(c));
      out.insert(key + QStringLiteral("#%1").arg(rs->Int(QStringLiteral("iperiod")), 2, 10, QLatin1Char('0')), Text(b));
    }
    return out;
  }

  // Every stored row equals its recomputation; rows left by an undo read as
  // the untouched opening, and every key with posted lines has its rows.
  void ExpectBalancesMatch(const std::string& step) {
    // The first pass compares the account balances, the second the auxiliary ones. A failed ASSERT
    // leaves just this function, so the caller goes on to its next step.
    for (const bool aux : {false, true}) {
      const QMap<QString, QString> expected = Expected(aux);
      const QMap<QString, QString> stored = Stored(aux);
      for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        ASSERT_TRUE(stored.contains(it.key())) << step << " missing " << it.key().toStdString();
        ASSERT_EQ(stored.value(it.key()).toStdString(), it.value().toStdString()) << step << " " << it.key().toStdString();
      }
      for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (expected.contains(it.key())) continue;
        // Cuts the code out of either form of key: both 1002#03 and 122102/01/001////#03 lose all
        // after the code.
        const QString code = it.key().section(QLatin1Char('/'), 0, 0).section(QLatin1Char('#'), 0, 0);
        Bal quiet;
        const auto opening = aux ? std::pair<Money, Money>{} : openings_.value(code);
        quiet.mb = opening.first;
        quiet.mbF = opening.second;
        quiet.bdir = opening.first.IsZero() ? QStringLiteral("平") : QStringLiteral("贷");
        // Without movement the closing equals the opening, so one computed row serves for every
        // month of the key.
        Close(quiet);
        ASSERT_EQ(it.value().toStdString(), Text(quiet).toStdString()) << step << " " << it.key().toStdString();
      }
    }
  }

  QHash<QString, Account> chart_;
  QHash<QString, std::pair<Money, Money>> openings_;
};

INSTANTIATE_TEST_SUITE_P(Engines, PostingPropertyTest, kTestEngines, TestEngineName);

// Builds 300 random vouchers, then takes 40 random steps of posting, undoing and auditing, and
// compares all balances before the first step and after each one.
TEST_P(PostingPropertyTest, BalancesEqualARecomputationFromThePostedLinesAfterEveryStep) {
  std::mt19937 rng(20251218);
  // The seed is fixed and the remainder is taken by hand, because the results of the std
  // distributions differ between libraries. One more or one fewer draw changes all that follow. n
  // must be at least 1.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const QStringList leaves = {"1001", "100201", "100202", "1122", "122101", "122102", "1403",
                              "1604", "2202",   "4001",   "6001", "660201", "660203"};
  const QStringList signs = {"收", "付", "转"};
  auto randomLine = [&](const QString& code, bool debit, double amount) {
    Line l{.code = code};
    (debit ? l.md : l.mc) = amount;
    const Account& a = chart_[code];
    if (!a.cexch.isEmpty()) (debit ? l.mdF : l.mcF) = std::round(amount / 7.1 * 100) / 100;
    // Quantities run from 0.5 to 4.0 in halves, which a double holds exactly.
    if (!a.cmeasure.isEmpty()) (debit ? l.ndS : l.ncS) = 0.5 * (1 + pick(8));
    if (a.dept) l.dept = pick(2) ? QStringLiteral("01") : QStringLiteral("02");
    if (a.person) {
      // The entry dialog brings the person's department with the person.
      l.person = pick(2) ? QStringLiteral("001") : QStringLiteral("002");
      l.dept = l.person == QStringLiteral("001") ? QStringLiteral("01") : QStringLiteral("02");
    }
    if (a.cus) l.cus = pick(2) ? QStringLiteral("001") : QStringLiteral("002");
    if (a.sup) l.sup = pick(2) ? QStringLiteral("001") : QStringLiteral("002");
    // About one line in four on a project account stays without an item, so rows with a blank
    // project are covered too.
    if (a.item && pick(4)) {
      l.itemClass = QStringLiteral("01");
      l.item = pick(2) ? QStringLiteral("001") : QStringLiteral("002");
    }
    return l;
  };
  for (int v = 0; v < 300; ++v) {
    const int period = v < 200 ? 1 : 2;
    QList<Line> lines;
    double total = 0;
    const int debits = 1 + pick(2);
    for (int i = 0; i < debits; ++i) {
      const double amount = (1 + pick(100000)) / 100.0;
      total += amount;
      lines << randomLine(leaves[pick(leaves.size())], true, amount);
    }
    // One credit line takes the sum of the one or two debit lines, so each voucher balances. It
    // may fall on the same account as a debit.
    lines << randomLine(leaves[pick(leaves.size())], false, total);
    // Mixes vouchers that differ in audit, cashier signature and iflag, so a posting meets some it
    // has to leave out.
    VoucherState state{.audited = pick(10) < 8, .signedByCashier = pick(10) < 7,
                       .iflag = pick(20) == 0 ? 1 : (pick(20) == 0 ? 2 : 0)};
    AddVoucher(period, signs[pick(3)], lines, state);
  }
  ExpectBalancesMatch("start");
  int month = 1;
  for (int step = 0; step < 40; ++step) {
    // Steps 0 to 23 post in month 1 and the rest in month 2, after month 1 is closed.
    if (step == 24) {
      CloseMonth(1);
      month = 2;
    }
    const int action = pick(10);
    std::string what;
    if (action < 5) {
      // Ranges start at 1 to 40 and reach up to 29 numbers further, so they overlap and meet
      // vouchers posted by an earlier step.
      const int seq = 1 + pick(3);
      const int from = 1 + pick(40);
      Post(month, {{seq, {{from, from + pick(30)}}}});
      what = "post range";
    } else if (action < 6) {
      Post(month);
      what = "post all";
    } else if (action < 8) {
      Undo(jiz::HighestPostedPeriod(conn()), jiz::UnpostMode::LastPosting);
      what = "undo last";
    } else if (action < 9) {
      Undo(jiz::HighestPostedPeriod(conn()), jiz::UnpostMode::MonthStart);
      what = "undo month";
    } else {
      // Review goes on between postings: more vouchers become postable.
      conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = '李审核', ccashier = '赵出纳' WHERE ibook = 0 "
                                    "AND iflag IS NULL AND ino_id % 3 = ?"),
                     {pick(3)});
      // The update is limited to lines with ibook 0, so the posted lines behind the balances do
      // not change.
      what = "audit";
    }
    ExpectBalancesMatch("step " + std::to_string(step) + " " + what);
  }
  // The run did post and undo something.
  EXPECT_TRUE(jiz::HasPostedVouchers(conn()));
}

}  // namespace
