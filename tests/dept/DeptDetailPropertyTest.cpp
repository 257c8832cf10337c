// Property of the department detail ledgers over a random posted half-year:
// every (account, department) ledger, from any first month, closes at the
// closing posting left in GL_accass for the pair, and the 科目合计 of each
// account closes at the sum of its pairs.
#include <QMap>
#include <random>

#include "DeptDetailFixture.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace {

using dept::DeptDetailBook;

// The signed (debit positive) balance a row states.
qint64 SignedUnits(const books::BookRow& r) {
  const qint64 units = r.balance.amount.Units();
  return r.dir == QStringLiteral("贷") ? -units : units;
}

class DeptDetailPropertyTest : public DeptDetailFixture {};

TEST_P(DeptDetailPropertyTest, EveryPairClosesAtItsAuxiliaryBalance) {
  DeptYear();
  // The imprest account keeps persons beside its departments: a person's
  // line belongs to the person's ledgers.
  conn().Execute(QStringLiteral("UPDATE code SET bperson = 1 WHERE ccode = '122102'"));
  std::mt19937 rnd(20261219u);
  const QStringList accounts = {"660201", "660202", "122102", "6001"};
  const QStringList depts = {"01", "02", "0301", "0302"};
  auto pick = [&rnd](const QStringList& from) { return from[static_cast<int>(rnd() % from.size())]; };
  for (int m = 4; m <= 6; ++m) {
    for (int v = 0; v < 10; ++v) {
      QList<DeptLine> lines;
      qint64 net = 0;
      const int n = 1 + static_cast<int>(rnd() % 3);
      for (int i = 0; i < n; ++i) {
        const qint64 fen = 100 + static_cast<qint64>(rnd() % 90000);
        const bool debit = rnd() % 3 != 0;
        DeptLine l{.code = pick(accounts), .dept = pick(depts)};
        (debit ? l.debitFen : l.creditFen) = fen;
        if (l.code == QStringLiteral("660202")) l.fgnFen = fen / 7;
        // Now and then a person's line, which the department books leave out.
        if (l.code == QStringLiteral("122102") && rnd() % 4 == 0) l.person = QStringLiteral("001");
        net += debit ? fen : -fen;
        lines << l;
      }
      lines << DeptLine{.code = "1001", .debitFen = net < 0 ? -net : 0, .creditFen = net > 0 ? net : 0};
      Voucher(m, 1 + static_cast<int>(rnd() % 28), QStringLiteral("转"), lines);
    }
  }
  PostThrough(6, 4);

  // The closings of June by pair, without persons.
  QMap<QString, qint64> closing, accountClosing;
  auto rs = conn().OpenRecordset(QStringLiteral(
      "SELECT ccode, cdept_id, cendd_c, me FROM GL_accass WHERE iperiod = 6 AND cdept_id IS NOT NULL AND "
      "cperson_id IS NULL"));
  for (; !rs->Eof(); rs->MoveNext()) {
    const qint64 me = Money::FromDb(rs->Fields(3)).Units();
    const qint64 s = rs->Fields(2).toString() == QStringLiteral("贷") ? -me : me;
    closing[rs->Fields(0).toString() + QLatin1Char('/') + rs->Fields(1).toString()] += s;
    accountClosing[rs->Fields(0).toString()] += s;
  }
  rs.reset();
  ASSERT_GE(closing.size(), 12);
  int checked = 0;
  for (const QString& k : accounts) {
    for (const QString& d : depts) {
      const int m1 = 1 + static_cast<int>(rnd() % 6);
      DeptCollect sink;
      ASSERT_TRUE(dept::RunDeptDetail(conn(), {.book = DeptDetailBook::ThreeColumn, .account = k, .dept = d, .m1 = m1,
                                               .m2 = 6},
                                      sink)
                      .IsComplete());
      const qint64 expected = closing.value(k + QLatin1Char('/') + d);
      const qint64 got = sink.rows.empty() ? 0 : SignedUnits(sink.rows.back());
      EXPECT_EQ(got, expected) << k.toStdString() << "/" << d.toStdString() << " from month " << m1;
      ++checked;
    }
    DeptCollect total;
    ASSERT_TRUE(dept::RunDeptDetail(conn(), {.book = DeptDetailBook::ByAccount, .account = k, .m1 = 4, .m2 = 6}, total)
                    .IsComplete());
    ASSERT_FALSE(total.rows.empty());
    EXPECT_TRUE(total.rows.back().accountTotal) << k.toStdString();
    EXPECT_EQ(SignedUnits(total.rows.back()), accountClosing.value(k)) << "科目合计 of " << k.toStdString();
  }
  EXPECT_EQ(checked, 16);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptDetailPropertyTest, kTestEngines, TestEngineName);

}  // namespace
