// The reconciliation engine on posted books: agreeing books give no row,
// and each kind of planted difference is found with its exact error row.
#include <gtest/gtest.h>

#include <functional>

#include "ReconFixture.h"
#include "outside/DbConnection.h"
#include "posting/Recon.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"

namespace {

using mduDUIZ::ErrRow;
using mduDUIZ::Recon;

QString RowText(const ErrRow& r) {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
      .arg(r.checkType, r.month, r.code, r.assName, QString::number(r.total, 'f', 4), QString::number(r.detail, 'f', 4),
           r.msg);
}

// The rows one per line, as a plain string so that a failure prints them.
std::string RowsText(const QList<ErrRow>& rows) {
  QStringList out;
  for (const ErrRow& r : rows) out << RowText(r);
  return out.join(QLatin1Char('\n')).toStdString();
}

std::string Lines(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }

// Every monthly run of the reconciliation window, in its order.
int RunAll(Recon& r, int month) {
  return r.CheckZzMx(month) + r.CheckBm(month) + r.CheckCus(month) + r.CheckVen(month) + r.CheckGr(month) +
         r.CheckXm(month);
}

TEST_P(ReconTest, PostedBooksAgreeInEveryCheck) {
  AddMonth(1);
  Post(1);
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(RunAll(recon, 1), 0);
  EXPECT_EQ(RowsText(recon.Errors()), "");
  EXPECT_FALSE(recon.HasErrors());
  // A month without vouchers agrees as well.
  EXPECT_EQ(RunAll(recon, 2), 0);
}

// A balance row whose direction was never written reads as debit, as the
// books read it: the check does not report it as a credit balance.
TEST_P(ReconTest, ABalanceWithoutDirectionReadsAsDebit) {
  AddMonth(1);
  Post(1);
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET cendd_c = NULL WHERE cendd_c = '借' AND iperiod = 1 AND me <> 0 "
                                "AND ccode IN (SELECT ccode FROM code WHERE igrade > 1)"));
  ASSERT_GT(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE cendd_c IS NULL AND me <> 0")).toInt(), 0);
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(recon.CheckLevels(1, false) + RunAll(recon, 1), 0);
  EXPECT_EQ(RowsText(recon.Errors()), "");
}

// An account that keeps department, person and project: posting keeps a
// person's project under the project alone (the person's row carries the
// department), so the books agree and no department-project difference is
// reported.
TEST_P(ReconTest, AnAccountKeepingDepartmentPersonAndProjectAgrees) {
  conn().Execute(QStringLiteral("UPDATE code SET bdept = 1, bperson = 1, bitem = 1, cass_item = '01' WHERE ccode = '122101'"));
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("122101"), .md = 200, .dept = QStringLiteral("01"), .person = QStringLiteral("001"),
               .itemClass = QStringLiteral("01"), .item = QStringLiteral("001")},
              {.code = QStringLiteral("100201"), .mc = 200}});
  Post(1);
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(RunAll(recon, 1), 0);
  EXPECT_EQ(RowsText(recon.Errors()), "");
}

struct Planted {
  const char* what;
  const char* sql;  // the difference planted after posting month 1
  std::function<int(Recon&)> run;
  QStringList rows;
};

TEST_P(ReconTest, EachPlantedDifferenceIsFoundWithItsRow) {
  const QString m = Env().Periods().MonthText(0);
  const QList<Planted> cases = {
      {"upper account against its sub-accounts",
       "UPDATE GL_accsum SET md = md + 500000 WHERE ccode = '1002' AND iperiod = 1",
       [](Recon& r) { return r.CheckZzMx(1); },
       {QStringLiteral("总账 -- 上下级|%1|1002||50.0000|0.0000|借方金额不平").arg(m)}},
      {"balance row against the voucher lines",
       "UPDATE GL_accsum SET md = md + 70000 WHERE ccode = '1001' AND iperiod = 1",
       [](Recon& r) { return r.CheckZzMx(1); },
       {QStringLiteral("总账--明细账|%1|1001||1007.0000|1000.0000|借方金额不平").arg(m)}},
      {"a difference under one cent is no difference",
       "UPDATE GL_accsum SET md = md + 99 WHERE ccode = '1001' AND iperiod = 1",
       [](Recon& r) { return r.CheckZzMx(1); }, {}},
      {"quantities compared on an account kept in tons",
       "UPDATE GL_accsum SET nd_s = nd_s + 0.5 WHERE ccode = '1403' AND iperiod = 1",
       [](Recon& r) { return r.CheckZzMx(1); },
       {QStringLiteral("总账--明细账|%1|1403||2.5000|2.0000|借方数量不平").arg(m)}},
      {"customer balance against its account and its lines",
       "UPDATE GL_accass SET me = me - 50000 WHERE ccode = '1122' AND ccus_id = '002' AND iperiod = 1",
       [](Recon& r) { return r.CheckCus(1); },
       {QStringLiteral("总账--客户往来账|%1|1122||4000.0000|3995.0000|金额余额不平").arg(m),
        QStringLiteral("客户往来总账--明细账|%1|1122|上海东方电子有限公司|4995.0000|5000.0000|金额余额不平").arg(m)}},
      {"department movement against its account and its lines",
       "UPDATE GL_accass SET md = md + 200000 WHERE ccode = '660201' AND cdept_id = '01' AND iperiod = 1",
       [](Recon& r) { return r.CheckBm(1); },
       {QStringLiteral("总账--部门核算账|%1|660201||300.0000|320.0000|借方金额不平").arg(m),
        QStringLiteral("部门总账--明细账|%1|660201|行政部|320.0000|300.0000|借方金额不平").arg(m)}},
      {"person's balance named by department and person",
       "UPDATE GL_accass SET me = me + 10000 WHERE ccode = '122101' AND cperson_id = '001' AND iperiod = 1",
       [](Recon& r) { return r.CheckGr(1); },
       {QStringLiteral("总账--个人往来账|%1|122101||200.0000|201.0000|金额余额不平").arg(m),
        QStringLiteral("个人往来总账--明细账|%1|122101|行政部_张三|201.0000|200.0000|金额余额不平").arg(m)}},
      {"supplier line missing from the auxiliary balances",
       "DELETE FROM GL_accass WHERE ccode = '2202' AND iperiod = 1",
       [](Recon& r) { return r.CheckVen(1); },
       {QStringLiteral("总账--供应商往来账|%1|2202||-800.0000|0.0000|金额余额不平").arg(m),
        QStringLiteral("供应商往来总账--明细账|%1|2202|天津钢材供应公司|0.0000|-800.0000|金额余额不平").arg(m)}},
      {"a voided line no longer counts among the lines",
       "UPDATE GL_accvouch SET iflag = 1 WHERE ccode = '1604'",
       [](Recon& r) { return r.CheckXm(1); },
       {QStringLiteral("项目总账--明细账|%1|1604|办公楼|800.0000|0.0000|借方金额不平").arg(m)}},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    conn().Execute(QString::fromUtf8(c.sql));
    Recon recon(Env(), reporter_);
    recon.BeginRun();
    const int n = c.run(recon);
    EXPECT_EQ(RowsText(recon.Errors()), Lines(c.rows));
    EXPECT_EQ(n, c.rows.size());
  }
}

// The check of upper accounts against their sub-accounts finds each
// account's upper one by a prefix of its code, one seek of the chart's
// code: never every account of a grade against every one of the next
// (quadratic in a chart of thousands of customers as sub-accounts). With
// 2,000 more accounts in the chart it finds the same difference, and only
// it.
TEST_P(ReconTest, TheLevelsCheckSeeksEachUpperAccountByItsCode) {
  AddMonth(1);
  Post(1);
  if (conn().IsSqlite()) {
    const QString plan = PlanOf(conn(), Recon::LevelsSelect(1, false), {1, 1});
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH q USING INDEX PrimaryKey_code (ccode=?)"))) << qPrintable(plan);
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH cs USING INDEX ccode_period_GL_accsum (ccode=? AND iperiod=?)")))
        << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("AUTOMATIC PARTIAL"))) << qPrintable(plan);
  }
  AddEmptyEndAccounts(conn(), 2000);
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = md + 500000 WHERE ccode = '1002' AND iperiod = 1"));
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(recon.CheckLevels(1, false), 1);
  EXPECT_EQ(RowsText(recon.Errors()),
            QStringLiteral("总账 -- 上下级|%1|1002||50.0000|0.0000|借方金额不平").arg(Env().Periods().MonthText(0)).toStdString());
}

TEST_P(ReconTest, ARunEmptiesOnlyItsOwnStationsRows) {
  AddMonth(1);
  Post(1);
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = md + 70000 WHERE ccode = '1001' AND iperiod = 1"));
  conn().Execute(QStringLiteral("INSERT INTO gl_merror (cchecktype, cCode, cMsg, cstation, irun) "
                                "VALUES ('x', '9999', 'y', 'other/host', 1)"));
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(recon.CheckZzMx(1), 1);
  recon.BeginRun();
  EXPECT_FALSE(recon.HasErrors());
  EXPECT_EQ(Recon::Errors(conn(), QStringLiteral("other/host")).size(), 1);
}

TEST_P(ReconTest, AStopEndsTheRunAndLaterRunsReturnAtOnce) {
  AddMonth(1);
  Post(1);
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = md + 70000 WHERE ccode = '1001' AND iperiod = 1"));
  reporter_.stopAtStep = 0;  // the stop button is pressed before the first row
  Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(recon.CheckZzMx(1), 0);
  EXPECT_TRUE(recon.Stopped());
  reporter_.stopAtStep = -1;
  EXPECT_EQ(recon.CheckZzMx(1), 0);  // still stopped until the next run resets it
  recon.ResetStop();
  EXPECT_EQ(recon.CheckZzMx(1), 1);
}

TEST_P(ReconTest, OpeningRunComparesTheOpeningsStepByStep) {
  // Openings of a customer account and of the bank with its sub-account.
  for (const auto& [code, cus] : {std::pair{"1122", "001"}, std::pair{"100201", ""}, std::pair{"1002", ""}}) {
    for (int p = 1; p <= 12; ++p) {
      conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, cendd_c, me) "
                                    "VALUES (?, ?, '借', 3000000, '借', 3000000)"),
                     {QString::fromLatin1(code), p});
    }
    if (*cus) {
      conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, iperiod, cbegind_c, mb, cendd_c, me) "
                                    "VALUES ('1122', ?, 1, '借', 3000000, '借', 3000000)"),
                     {QString::fromLatin1(cus)});
      conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, inid, idoc, ccode, md, mc, ccus_id) "
                                    "VALUES (1, 0, 1, 0, '1122', 3000000, 0, ?)"),
                     {QString::fromLatin1(cus)});
    }
  }
  Recon recon(Env(), reporter_, mduDUIZ::Caller::Opening);
  QList<std::pair<int, mduDUIZ::StepState>> seen;
  recon.BeginRun();
  mduDUIZ::QcDzResult r = recon.RunQcDz([&](int label, mduDUIZ::StepState s) { seen.append({label, s}); });
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.finalText, QStringLiteral("期初对账完毕！"));
  EXPECT_EQ(seen.size(), 12);  // six steps, each started and ended
  EXPECT_EQ(r.steps[2], mduDUIZ::StepState::Passed);

  // The customer's opening differs from its opening detail line.
  conn().Execute(QStringLiteral("UPDATE GL_accass SET mb = 2000000 WHERE ccode = '1122'"));
  recon.BeginRun();
  r = recon.RunQcDz();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.steps[2], mduDUIZ::StepState::Failed);
  EXPECT_EQ(r.steps[0], mduDUIZ::StepState::Passed);
  EXPECT_EQ(RowsText(recon.Errors()),
            Lines({QStringLiteral("总账--客户往来账|期初对账|1122||300.0000|200.0000|金额余额不平"),
                         QStringLiteral("客户往来总账--明细账|期初对账|1122|北京宏远商贸有限公司|200.0000|300.0000|"
                                        "金额余额不平")}));
}

// Presses 停止 when the customer stage of the opening run begins.
class StopAtCustomers : public RecordingReporter {
 public:
  void BeginProgress(const QString& label, qint64 total) override {
    RecordingReporter::BeginProgress(label, total);
    if (label == QStringLiteral("总账与客户往来总账对账...")) stop = true;
  }
  bool StepProgress(qint64) override { return !stop; }
  bool stop = false;
};

TEST_P(ReconTest, AStopInTheCustomerStepLeavesTheLaterStepsEmpty) {
  StopAtCustomers stopper;
  Recon recon(Env(), stopper, mduDUIZ::Caller::Opening);
  recon.BeginRun();
  const mduDUIZ::QcDzResult r = recon.RunQcDz();
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.finalText, QStringLiteral("期初对账中断！"));
  EXPECT_EQ(r.steps[0], mduDUIZ::StepState::Passed);
  EXPECT_EQ(r.steps[1], mduDUIZ::StepState::Passed);
  EXPECT_EQ(r.steps[2], mduDUIZ::StepState::Running);
  for (int label : {3, 4, 5}) EXPECT_EQ(r.steps[static_cast<std::size_t>(label)], mduDUIZ::StepState::Waiting);
  EXPECT_TRUE(r.ok);  // the finished steps wrote no rows
}

INSTANTIATE_TEST_SUITE_P(Engines, ReconTest, kTestEngines, TestEngineName);

}  // namespace
