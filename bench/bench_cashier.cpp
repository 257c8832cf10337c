// Automatic bank matching of a year of one account: 20,000 statement lines
// against 20,000 bank-journal lines (one-to-one merge, then the ticket
// groups, marks stored in one transaction per pass) against reading both
// lists sorted on the same keys, merging them and storing the marks of the
// pairs by hand in the same run; then the same with both
// lists doubled, whose time should about double. Prints one line per
// measure a script can read: name value unit baseline ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchBankSet.h"
#include "BenchLines.h"
#include "cashier/Match.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace {

double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

struct Run {
  double match = 0;
  double baseline = 0;  // reads, merge and marks
  double readOnly = 0;  // the sorted reads alone
  int pairs = 0;
  int baselinePairs = 0;
};

// One account set holding `lines` lines on each side.
Run Measure(int lines, const QString& accId) {
  bench::BankSet set(accId, QStringLiteral("对账基准"));
  bench::FillBankLines(set.file, "1002", lines);
  LedgerEnv env;
  set.Login(env);
  BankMatch::Account account;
  BankMatch::LoadAccount(env, QStringLiteral("1002"), 0, 0, account);
  const BankMatch::Options opt;  // date window of 12 days, settlement and ticket

  Run run;
  QElapsedTimer t;
  // Baseline: both sides read in key order, as the database sorts them,
  // merged on ticket and amounts, and the marks of each pair found written
  // in one transaction, as the matching must store them (then cleared, so
  // that the matching starts from the same lines). The reads alone are the
  // easier figure of earlier runs, kept as an extra line.
  t.start();
  qint64 sink = 0;
  std::vector<BankMatch::WalkLine> sides[2];
  int sideNo = 0;
  for (const char* sql :
       {"SELECT i_id, cn_id, mc, md, csettle, dbill_date FROM GL_accvouch WHERE ibook=1 AND (iflag IS NULL OR "
        "iflag=2) AND bdelete=0 AND iperiod<>20 AND ccode='1002' AND (iflagbank=0 OR iflagbank IS NULL) ORDER BY "
        "cn_id, mc, md, csettle, dbill_date",
        "SELECT i_id, cn_id, (1-bd_c)*mmoney AS mc, bd_c*mmoney AS md, csettle, ddate FROM rp_bankrecp WHERE "
        "bdelete=0 AND ibegin<>0 AND ccode='1002' AND (iflag=0 OR iflag IS NULL) ORDER BY cn_id, mc, md, csettle, "
        "ddate"}) {
    auto rs = env.Conn().OpenRecordset(QString::fromLatin1(sql), dbOpenForwardOnly);
    std::vector<BankMatch::WalkLine> side;
    for (; !rs->Eof(); rs->MoveNext()) {
      BankMatch::WalkLine l;
      l.id = rs->Fields(0).toLongLong();
      if (!rs->Fields(1).isNull()) l.ticket = rs->Fields(1).toString();
      l.k1 = Money::FromDb(rs->Fields(2));
      l.k2 = Money::FromDb(rs->Fields(3));
      l.settle = rs->Fields(4).toString();
      l.date = rs->Fields(5).toDate();
      side.push_back(std::move(l));
    }
    sink += static_cast<qint64>(side.size());
    sides[sideNo++] = std::move(side);
  }
  run.readOnly = Ms(t);
  {
    const auto before = [](const BankMatch::WalkLine& a, const BankMatch::WalkLine& b) {
      if (a.ticket != b.ticket) return a.ticket < b.ticket;
      if (a.k1 != b.k1) return a.k1 < b.k1;
      return a.k2 < b.k2;
    };
    DbTransaction tx(env.Conn());
    size_t i = 0, j = 0;
    int mark = 0;
    const std::vector<BankMatch::WalkLine>& journal = sides[0];
    const std::vector<BankMatch::WalkLine>& statement = sides[1];
    while (i < journal.size() && j < statement.size()) {
      if (before(journal[i], statement[j])) {
        ++i;
      } else if (before(statement[j], journal[i])) {
        ++j;
      } else {
        ++mark;
        env.Conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflagbank=? WHERE i_id=?"),
                           {mark, journal[i++].id});
        env.Conn().Execute(QStringLiteral("UPDATE rp_bankrecp SET iflag=? WHERE i_id=?"),
                           {mark, statement[j++].id});
      }
    }
    tx.Commit();
    run.baselinePairs = mark;
  }
  run.baseline = Ms(t);
  env.Conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflagbank=NULL WHERE ccode='1002'"));
  env.Conn().Execute(QStringLiteral("UPDATE rp_bankrecp SET iflag=NULL WHERE ccode='1002'"));
  t.restart();
  const BankMatch::AutoResult r = BankMatch::AutoMatch(env, account, opt);
  run.match = Ms(t);
  run.pairs = r.pairs + r.groups;
  if (sink != 2 * lines || r.pairs == 0) std::fprintf(stderr, "unexpected: %lld lines read, %d pairs\n", sink, r.pairs);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const Run one = Measure(20000, QStringLiteral("901"));
  const Run two = Measure(40000, QStringLiteral("902"));
  std::printf("pairs %d of 20,000, %d of 40,000 (by hand %d, %d)\n", one.pairs, two.pairs, one.baselinePairs,
              two.baselinePairs);
  std::printf("cashier_automatch_20000 %.1f ms %.1f %.2f\n", one.match, one.baseline, one.match / one.baseline);
  std::printf("cashier_automatch_40000 %.1f ms %.1f %.2f\n", two.match, two.baseline, two.match / two.baseline);
  std::printf("cashier_automatch_20000_vs_sorted_reads_extra %.1f ms %.1f %.2f\n", one.match, one.readOnly,
              one.match / one.readOnly);
  std::printf("cashier_automatch_40000_vs_sorted_reads_extra %.1f ms %.1f %.2f\n", two.match, two.readOnly,
              two.match / two.readOnly);
  std::printf("cashier_automatch_doubling %.2f x 2.00 %.2f\n", two.match / one.match, two.match / one.match / 2);
  return 0;
}
