// Opening balances of a 2,000-account chart: storing every leaf's opening
// with the roll-up into its ancestors (one batch, one transaction) against
// raw INSERTs of the same twelve rows per account in the same run; then the
// opening trial balance against a raw GROUP BY over the grade-1 rows. Prints
// one line per measure a script can read: name value unit baseline ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchAccountSet.h"
#include "opening/QcStore.h"
#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "posting/Ssph.h"

namespace {

constexpr int kTops = 40, kMids = 7, kLeaves = 6;  // 40 + 280 + 1,680 = 2,000 accounts

struct Chart {
  QStringList leaves, all;
};

Chart FillChart(DbConnection& acc, const AccountSetSpec& spec) {
  Chart c;
  ArchiveWriter w(acc, AccountSetBuilder::Schemes(spec));
  DbTransaction trans(acc);
  for (int t = 0; t < kTops; ++t) {
    const QString top = QString::number(t < 20 ? 1101 + t : 2101 + t);
    AccountRecord r;
    r.code = top;
    r.name = QStringLiteral("科目") + top;
    r.className = t < 20 ? QStringLiteral("资产") : QStringLiteral("负债");
    w.AddAccount(r);
    c.all << top;
    for (int m = 1; m <= kMids; ++m) {
      const QString mid = top + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
      w.AddAccount({mid, QStringLiteral("明细") + mid});
      c.all << mid;
      for (int l = 1; l <= kLeaves; ++l) {
        const QString leaf = mid + QStringLiteral("%1").arg(l, 2, 10, QLatin1Char('0'));
        w.AddAccount({leaf, QStringLiteral("末级") + leaf});
        c.all << leaf;
        c.leaves << leaf;
      }
    }
  }
  trans.Commit();
  return c;
}

double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::LoginBench session(QStringLiteral("901"), QStringLiteral("期初基准"), 2025);
  DbConnection acc;
  acc.Open(session.set.connText);
  const Chart chart = FillChart(acc, session.set.spec);
  LedgerEnv& env = session.LogIn(QDate(2025, 1, 15));
  const Qc::Layout layout = Qc::LayoutOf(env);

  // Every leaf: assets on the debit side, liabilities on the credit side,
  // equal in total so that the trial balance agrees.
  QList<Qc::Entry> entries;
  for (int i = 0; i < chart.leaves.size(); ++i) {
    Qc::Entry e{chart.leaves[i], Qc::RowKind::Amount, {}};
    e.typed.opening = Money::FromYuan(100 + (i % 840) % 50);
    entries << e;
  }
  QElapsedTimer t;
  t.start();
  Qc::SaveOpenings(env, layout, entries, false);
  const double store = Ms(t);

  // Baseline: the same twelve rows of every account, inserted raw into a
  // table of the same shape in one transaction.
  env.Conn().Execute(QStringLiteral("CREATE TABLE raw_accsum AS SELECT * FROM GL_accsum WHERE 1 = 0"));
  t.restart();
  {
    DbTransaction trans(env.Conn());
    for (const QString& code : chart.all)
      for (int p = 1; p <= 12; ++p)
        env.Conn().Execute(QStringLiteral("INSERT INTO raw_accsum (ccode, iperiod, cbegind_c, cbegind_c_engl, mb, "
                                          "cendd_c, cendd_c_engl, me) VALUES (?, ?, '借', 'Dr', ?, '借', 'Dr', ?)"),
                           {code, p, qlonglong(1000000), qlonglong(1000000)});
    trans.Commit();
  }
  const double raw = Ms(t);
  std::printf("opening_store_2000_accounts %.1f ms %.1f %.2f\n", store, raw, store / raw);

  // The trial balance against a raw GROUP BY of the same rows.
  const int rounds = 50;
  SsphInfo info;
  t.restart();
  for (int i = 0; i < rounds; ++i) Ssph(env.Conn(), env.KmClasses(), 0, layout.currentPeriod, info);
  const double trial = Ms(t) / rounds;
  t.restart();
  qint64 sink = 0;
  for (int i = 0; i < rounds; ++i) {
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT c.cclass, SUM(CASE WHEN s.cbegind_c = '贷' THEN -s.mb ELSE s.mb END) FROM GL_accsum s "
                       "JOIN code c ON c.ccode = s.ccode WHERE c.igrade = 1 AND s.iperiod = ? GROUP BY c.cclass"),
        dbOpenForwardOnly, {layout.currentPeriod});
    for (; !rs->Eof(); rs->MoveNext()) sink += rs->Fields(1).toLongLong();
  }
  const double group = Ms(t) / rounds;
  std::printf("opening_trial_balance %.3f ms %.3f %.2f\n", trial, group, trial / group);
  if (!info.Balanced() || sink == 1) std::fprintf(stderr, "trial balance: %s\n", qPrintable(info.Result));
  return 0;
}
