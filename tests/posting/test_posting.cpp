// Posting and its undo on a fixture month: balance rows of leaf and parent
// accounts and of auxiliary keys, roll-forward, the sound forms of the run
// (choosing again inside the transaction, closed months, nothing half
// written) and undo of the last posting and of the month.
#include <functional>

#include "PostingFixture.h"
#include "outside/DbRecordset.h"
#include "posting/JzProcs.h"
#include "support/LineYear.h"
#include "voucher/MonthTotals.h"

namespace {

const QString kNone;

class PostingMonthTest : public PostingEngineTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    request_.ctlCust = request_.ctlSup = true;
    SetOpening(QStringLiteral("1002"), QStringLiteral("贷"), 100);
    SetOpening(QStringLiteral("100202"), QStringLiteral("贷"), 100, 20);
    SetOpening(QStringLiteral("2202"), QStringLiteral("贷"), 100);
  }
  void AddFixtureMonth() {
    AddVoucher(1, QStringLiteral("收"),
               {{.code = QStringLiteral("100201"), .md = 1000},
                {.code = QStringLiteral("1122"), .mc = 1000, .cus = QStringLiteral("001")}});
    AddVoucher(1, QStringLiteral("转"),
               // The entry dialog brings the person's department with the person,
               // though the account keeps no departments of its own.
               {{.code = QStringLiteral("122102"), .md = 300, .dept = QStringLiteral("01"), .person = QStringLiteral("001"),
                 .itemClass = QStringLiteral("01"), .item = QStringLiteral("001")},
                {.code = QStringLiteral("2202"), .mc = 300, .sup = QStringLiteral("001")}});
    AddVoucher(1, QStringLiteral("转"),
               {{.code = QStringLiteral("100202"), .md = 150, .mdF = 10},
                {.code = QStringLiteral("4001"), .mc = 150}});
    AddVoucher(1, QStringLiteral("转"),
               {{.code = QStringLiteral("1403"), .md = 500, .ndS = 2},
                {.code = QStringLiteral("2202"), .mc = 500, .sup = QStringLiteral("002")}});
    AddVoucher(1, QStringLiteral("付"),
               {{.code = QStringLiteral("660203"), .md = 200, .dept = QStringLiteral("01"),
                 .itemClass = QStringLiteral("01"), .item = QStringLiteral("002")},
                {.code = QStringLiteral("1001"), .mc = 200}});
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, PostingMonthTest, kTestEngines, TestEngineName);

TEST_P(PostingMonthTest, PostingAMonthWritesLeafParentAndAuxiliaryBalances) {
  AddFixtureMonth();
  ASSERT_EQ(Post(), jiz::PostResult::Posted) << reporter_.LastText().toStdString();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("记账完毕！"));
  const struct {
    const char* code;
    int period;
    const char* row;
  } accounts[] = {
      {"100201", 1, "平 0.00 | 1000.00 0.00 | 借 1000.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      // A credit opening that a larger debit turns: the foreign twin follows
      // the amount's side and is stored negative.
      {"100202", 1, "贷 100.00 | 150.00 0.00 | 借 50.00 | 20.00 10.00 0.00 -10.00 | 0.00 0.00 0.00 0.00"},
      {"100202", 12, "借 50.00 | 0.00 0.00 | 借 50.00 | -10.00 0.00 0.00 -10.00 | 0.00 0.00 0.00 0.00"},
      // The parent keeps no currency: amounts only.
      {"1002", 1, "贷 100.00 | 1150.00 0.00 | 借 1050.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"1002", 7, "借 1050.00 | 0.00 0.00 | 借 1050.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"1122", 1, "平 0.00 | 0.00 1000.00 | 贷 1000.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"122102", 1, "平 0.00 | 300.00 0.00 | 借 300.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"1221", 1, "平 0.00 | 300.00 0.00 | 借 300.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"1403", 1, "平 0.00 | 500.00 0.00 | 借 500.00 | 0.00 0.00 0.00 0.00 | 0.00 2.00 0.00 2.00"},
      {"1403", 2, "借 500.00 | 0.00 0.00 | 借 500.00 | 0.00 0.00 0.00 0.00 | 2.00 0.00 0.00 2.00"},
      {"2202", 1, "贷 100.00 | 0.00 800.00 | 贷 900.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"4001", 1, "平 0.00 | 0.00 150.00 | 贷 150.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"6602", 1, "平 0.00 | 200.00 0.00 | 借 200.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {"1001", 5, "贷 200.00 | 0.00 0.00 | 贷 200.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
  };
  for (const auto& a : accounts)
    EXPECT_EQ(AccsumRow(QString::fromLatin1(a.code), a.period), QString::fromUtf8(a.row)) << a.code << "/" << a.period;
  // Twelve rows per account, parents included, and no row for accounts
  // without lines.
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = '1221'")).toInt(), 12);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = '6001'")).toInt(), 0);
  // The English twin of every direction matches it.
  EXPECT_EQ(conn()
                .Scalar(QStringLiteral(
                    "SELECT COUNT(*) FROM GL_accsum WHERE NOT ((cendd_c = '借' AND cendd_c_engl = 'Dr') OR (cendd_c "
                    "= '贷' AND cendd_c_engl = 'Cr') OR (cendd_c = '平' AND cendd_c_engl = '-')) OR NOT ((cbegind_c "
                    "= '借' AND cbegind_c_engl = 'Dr') OR (cbegind_c = '贷' AND cbegind_c_engl = 'Cr') OR "
                    "(cbegind_c = '平' AND cbegind_c_engl = '-'))"))
                .toInt(),
            0);

  // A person's balance is kept under the person's department, as the
  // opening balances and the employee ledgers keep it; the project's row
  // has neither.
  const QString person =
      AccassRow(QStringLiteral("122102"), 1, QStringLiteral("01"), QStringLiteral("001"), kNone, kNone, kNone, kNone);
  const QString project =
      AccassRow(QStringLiteral("122102"), 1, kNone, kNone, kNone, kNone, QStringLiteral("01"), QStringLiteral("001"));
  const QString borrowed = QStringLiteral("平 0.00 | 300.00 0.00 | 借 300.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00");
  EXPECT_EQ(person, borrowed);
  EXPECT_EQ(project, borrowed);
  EXPECT_EQ(AccassRow(QStringLiteral("660203"), 1, QStringLiteral("01"), kNone, kNone, kNone, QStringLiteral("01"),
                      QStringLiteral("002")),
            QStringLiteral("平 0.00 | 200.00 0.00 | 借 200.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(AccassRow(QStringLiteral("2202"), 12, kNone, kNone, kNone, QStringLiteral("002"), kNone, kNone),
            QStringLiteral("贷 500.00 | 0.00 0.00 | 贷 500.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass")).toInt(), 6 * 12);

  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1 AND cbook = '张主管'")).toInt(),
            10);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mpostcond")).toInt(), 5);
}

// A project reached from a person's line and the same project on a line
// without a person (nor a department) share one balance row, which takes
// both lines.
TEST_P(PostingMonthTest, AProjectFromAPersonsLineAndFromALineWithoutAPersonIsOneBalanceRow) {
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("122102"), .md = 300, .dept = QStringLiteral("01"), .person = QStringLiteral("001"),
               .itemClass = QStringLiteral("01"), .item = QStringLiteral("001")},
              {.code = QStringLiteral("122102"), .md = 50, .itemClass = QStringLiteral("01"), .item = QStringLiteral("001")},
              {.code = QStringLiteral("1001"), .mc = 350}});
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  EXPECT_EQ(AccassRow(QStringLiteral("122102"), 1, kNone, kNone, kNone, kNone, QStringLiteral("01"), QStringLiteral("001")),
            QStringLiteral("平 0.00 | 350.00 0.00 | 借 350.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(AccassRow(QStringLiteral("122102"), 1, QStringLiteral("01"), QStringLiteral("001"), kNone, kNone, kNone, kNone),
            QStringLiteral("平 0.00 | 300.00 0.00 | 借 300.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass")).toInt(), 2 * 12);
  ASSERT_EQ(Undo(1, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Done);
  EXPECT_EQ(AccassRow(QStringLiteral("122102"), 12, kNone, kNone, kNone, kNone, QStringLiteral("01"), QStringLiteral("001")),
            QStringLiteral("平 0.00 | 0.00 0.00 | 平 0.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
}

TEST_P(PostingMonthTest, CustomerAndSupplierOnlyAccountsFollowTheCurrentAccountOptions) {
  AddFixtureMonth();
  request_.ctlCust = false;
  request_.ctlSup = false;
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE ccode IN ('1122', '2202')")).toInt(), 0);
  // The account balances do not depend on the options.
  EXPECT_EQ(AccsumRow(QStringLiteral("2202"), 1),
            QStringLiteral("贷 100.00 | 0.00 800.00 | 贷 900.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(DISTINCT ccode) FROM GL_accass")).toInt(), 2);
}

// The auxiliary totals as the posting report lists them: one row per line
// key, a person's line with a project not yet split, customer-only and
// supplier-only accounts present only when the ledger keeps those accounts.
TEST_P(PostingMonthTest, AuxiliaryTotalsListEachKeyOfTheChosenLines) {
  AddFixtureMonth();
  ASSERT_EQ(jiz::GL_P_JZA(conn(), 1, false, {}), 5);
  auto rows = [this](bool cust, bool sup) {
    QStringList out;
    for (const jiz::AuxTotal& t : jiz::GL_P_JZFA(conn(), cust, sup))
      out << QStringList{t.ccode, t.cdeptId, t.cpersonId, t.ccusId, t.csupId, t.citemClass, t.citemId,
                         t.mmd.Format(2), t.mmc.Format(2)}
                 .join(QLatin1Char('/'));
    return out;
  };
  // code/department/person/customer/supplier/class/project/debit/credit
  EXPECT_EQ(rows(true, true), (QStringList{"1122///001////0.00/1000.00", "122102/01/001///01/001/300.00/0.00",
                                           "2202////001///0.00/300.00", "2202////002///0.00/500.00",
                                           "660203/01////01/002/200.00/0.00"}));
  EXPECT_EQ(rows(false, false), (QStringList{"122102/01/001///01/001/300.00/0.00", "660203/01////01/002/200.00/0.00"}));
}

TEST_P(PostingMonthTest, ASecondPostingInTheMonthAddsToItsMovements) {
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 70}, {.code = QStringLiteral("1001"), .mc = 70}});
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  EXPECT_EQ(AccsumRow(QStringLiteral("1001"), 1),
            QStringLiteral("平 0.00 | 0.00 120.00 | 贷 120.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(AccsumRow(QStringLiteral("1001"), 3),
            QStringLiteral("贷 120.00 | 0.00 0.00 | 贷 120.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  // The last posting is the second run only.
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT ino_id FROM GL_mpostcond")).toInt(), 2);
}

TEST_P(PostingMonthTest, AnAccountMissingSomeMonthsGetsThemBeforeItsMovementsAreAdded) {
  // A stray row of month 5 alone (written by hand, say): the other months
  // are added at zero, the posting goes into month 1 and rolls forward.
  conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, cbegind_c_engl, cendd_c, "
                                "cendd_c_engl) VALUES ('6602', 5, '平', '-', '平', '-')"));
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(), jiz::PostResult::Posted) << reporter_.LastText().toStdString();
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = '6602'")).toInt(), 12);
  EXPECT_EQ(AccsumRow(QStringLiteral("6602"), 1),
            QStringLiteral("平 0.00 | 50.00 0.00 | 借 50.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  for (int month : {2, 5, 12})
    EXPECT_EQ(AccsumRow(QStringLiteral("6602"), month),
              QStringLiteral("借 50.00 | 0.00 0.00 | 借 50.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"))
        << month;
}

TEST_P(PostingMonthTest, ReopenedMonthRollsForwardWithoutOverwritingTheNextMonthsMovements) {
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  CloseMonth(1);
  AddVoucher(2, QStringLiteral("收"), {{.code = QStringLiteral("1001"), .md = 80}, {.code = QStringLiteral("6001"), .mc = 80}});
  ASSERT_EQ(Post(2), jiz::PostResult::Posted);
  CloseMonth(1, false);
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 10}, {.code = QStringLiteral("1001"), .mc = 10}});
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  EXPECT_EQ(AccsumRow(QStringLiteral("1001"), 2),
            QStringLiteral("贷 60.00 | 80.00 0.00 | 借 20.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(AccsumRow(QStringLiteral("1001"), 3),
            QStringLiteral("借 20.00 | 0.00 0.00 | 借 20.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
}

// The same on the auxiliary balances: a person's line in the reopened month
// changes the person's closing of month 1, month 2 keeps its own movement
// and closes from the new opening, and month 3 follows month 2.
TEST_P(PostingMonthTest, ReopenedMonthCarriesTheAuxiliaryBalancesMonthByMonth) {
  const auto personLine = [](double md, double mc) {
    return Line{.code = QStringLiteral("122102"), .md = md, .mc = mc, .person = QStringLiteral("001")};
  };
  AddVoucher(1, QStringLiteral("付"), {personLine(50, 0), {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  CloseMonth(1);
  AddVoucher(2, QStringLiteral("收"), {{.code = QStringLiteral("1001"), .md = 80}, personLine(0, 80)});
  ASSERT_EQ(Post(2), jiz::PostResult::Posted);
  CloseMonth(1, false);
  AddVoucher(1, QStringLiteral("付"), {personLine(10, 0), {.code = QStringLiteral("1001"), .mc = 10}});
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  const QString person = QStringLiteral("001");
  const struct {
    int period;
    const char* row;
  } rows[] = {
      {1, "平 0.00 | 60.00 0.00 | 借 60.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {2, "借 60.00 | 0.00 80.00 | 贷 20.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {3, "贷 20.00 | 0.00 0.00 | 贷 20.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
      {12, "贷 20.00 | 0.00 0.00 | 贷 20.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(AccassRow(QStringLiteral("122102"), r.period, kNone, person, kNone, kNone, kNone, kNone),
              QString::fromUtf8(r.row))
        << r.period;
}

TEST_P(PostingMonthTest, AFailureBeforeTheAuxiliaryBalancesLeavesEverythingAsItWas) {
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  AddFixtureMonth();
  const QString before = Snapshot();
  RefuseInserts(conn(), QStringLiteral("GL_accass"), QStringLiteral("injected failure"));
  EXPECT_EQ(Post(), jiz::PostResult::Failed);
  EXPECT_TRUE(reporter_.LastText().contains(QStringLiteral("injected failure"))) << reporter_.LastText().toStdString();
  EXPECT_EQ(reporter_.said.constLast().icon, EngineReporter::Icon::Error);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mpostcond")).toInt(), 1);
}

TEST_P(PostingMonthTest, VouchersAreChosenAgainInsideThePostingRun) {
  const int kept = AddVoucher(1, QStringLiteral("付"),
                              {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  const int cancelled = AddVoucher(1, QStringLiteral("付"),
                                   {{.code = QStringLiteral("6602"), .md = 7}, {.code = QStringLiteral("1001"), .mc = 7}});
  // The wizard chose both; then the audit of one is cancelled and the other voided.
  ASSERT_EQ(jiz::GL_P_JZA(conn(), 1, false, {}), 2);
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL WHERE ino_id = ?"), {cancelled});
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  EXPECT_EQ(AccsumRow(QStringLiteral("1001"), 1),
            QStringLiteral("平 0.00 | 0.00 50.00 | 贷 50.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT ibook FROM GL_accvouch WHERE ino_id = ? AND inid = 1"), {kept}).toInt(), 1);

  // Nothing left that qualifies: the run says so and changes nothing.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = '李审核', iflag = 1 WHERE ino_id = ?"), {cancelled});
  const QString before = Snapshot();
  EXPECT_EQ(Post(), jiz::PostResult::NothingToPost);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("无可记账凭证！"));
  EXPECT_EQ(Snapshot(), before);
}

TEST_P(PostingMonthTest, AClosedMonthIsRefusedInsideTheRun) {
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  // Closed on another station after the wizard showed month 1.
  CloseMonth(1);
  EXPECT_EQ(Post(1), jiz::PostResult::MonthClosed);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("本月已结账，不能记账！"));
  for (int p = 2; p <= 12; ++p) CloseMonth(p);
  EXPECT_EQ(Post(1), jiz::PostResult::MonthClosed);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("所有月份均已结账，不能记账！"));
  EXPECT_FALSE(jiz::HasPostedVouchers(conn()));
}

TEST_P(PostingMonthTest, FirstOpenPeriodStartsAtTheLedgersStartMonthInItsFirstYear) {
  const struct {
    int loginYear, startYear, startPeriod;
    QList<int> closed;
    int expected;
  } cases[] = {
      {2025, 2025, 4, {4, 5}, 6},
      {2026, 2025, 4, {1, 2}, 3},
      {2025, 2025, 1, {}, 1},
      {2025, 2025, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0},
  };
  for (const auto& c : cases) {
    for (int p = 1; p <= 12; ++p) CloseMonth(p, c.closed.contains(p));
    EXPECT_EQ(jiz::FirstOpenPeriod(conn(), c.loginYear, c.startYear, c.startPeriod), c.expected)
        << c.loginYear << " " << c.startPeriod;
  }
}

// Posting and its undo rewrite only the lines' marks: the months' running
// line totals, which a save's month limit is checked against, stay the
// lines' own sums through both.
TEST_P(PostingMonthTest, PostingAndItsUndoLeaveTheMonthsLineTotalsTheLinesSums) {
  AddFixtureMonth();
  MonthTotals::Rebuild(conn());
  const auto totals = [this] {
    QStringList rows;
    auto rs = conn().OpenRecordset(
        QStringLiteral("SELECT iperiod, md, mc, md_f, mc_f FROM GL_vouchtotal ORDER BY iperiod"));
    for (; !rs->Eof(); rs->MoveNext())
      rows << QStringLiteral("%1: %2 %3 %4 %5")
                  .arg(rs->Text(0), rs->Text(1), rs->Text(2), rs->Text(3), rs->Text(4));
    return rows;
  };
  const QStringList before = totals();
  ASSERT_FALSE(before.isEmpty());
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  EXPECT_EQ(totals(), before);
  ASSERT_EQ(Undo(1, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Done);
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  ASSERT_EQ(Undo(1, jiz::UnpostMode::MonthStart), jiz::UnpostResult::Done);
  EXPECT_EQ(totals(), before);
  MonthTotals::Rebuild(conn());
  EXPECT_EQ(totals(), before);
}

TEST_P(PostingMonthTest, UndoOfTheLastPostingRestoresTheBalancesBeforeIt) {
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  AddFixtureMonth();
  // Rows the second posting adds stay, with zero amounts: create them first
  // so that the comparison covers every row.
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  ASSERT_EQ(Undo(1, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Done);
  const QString afterFirstUndo = Snapshot();
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  ASSERT_TRUE(jiz::CanUndoLastPosting(conn()));
  ASSERT_EQ(Undo(1, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Done);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("恢复记账完毕！"));
  EXPECT_EQ(Snapshot(), afterFirstUndo);
  EXPECT_EQ(AccsumRow(QStringLiteral("1001"), 1),
            QStringLiteral("平 0.00 | 0.00 50.00 | 贷 50.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(AccassRow(QStringLiteral("122102"), 1, kNone, kNone, kNone, kNone, QStringLiteral("01"), QStringLiteral("001")),
            QStringLiteral("平 0.00 | 0.00 0.00 | 平 0.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toInt(), 2);
  // Taken back once: the second try is refused and changes nothing.
  EXPECT_FALSE(jiz::CanUndoLastPosting(conn()));
  EXPECT_EQ(Undo(1, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Refused);
  EXPECT_EQ(Snapshot(), afterFirstUndo);
}

TEST_P(PostingMonthTest, UndoToTheMonthStartReturnsEveryRowToItsOpening) {
  AddFixtureMonth();
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  ASSERT_EQ(Undo(1, jiz::UnpostMode::MonthStart), jiz::UnpostResult::Done);
  EXPECT_EQ(AccsumRow(QStringLiteral("100202"), 1),
            QStringLiteral("贷 100.00 | 0.00 0.00 | 贷 100.00 | 20.00 0.00 0.00 20.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(AccsumRow(QStringLiteral("2202"), 9),
            QStringLiteral("贷 100.00 | 0.00 0.00 | 贷 100.00 | 0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE md <> 0 OR mc <> 0 OR me <> mb")).toInt(), 0);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE md <> 0 OR mc <> 0 OR me <> 0")).toInt(), 0);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1 OR cbook IS NOT NULL")).toInt(), 0);
  EXPECT_FALSE(jiz::CanUndoLastPosting(conn()));
  EXPECT_EQ(Undo(1, jiz::UnpostMode::MonthStart), jiz::UnpostResult::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("无可恢复的数据！"));
}

TEST_P(PostingMonthTest, UndoIsRefusedForAClosedMonthAndForALastPostingOfAnotherMonth) {
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  CloseMonth(1);
  const QString before = Snapshot();
  EXPECT_EQ(Undo(1, jiz::UnpostMode::MonthStart), jiz::UnpostResult::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("本月已结账，不能恢复记账前状态！"));
  // Month 2 gets its own posted voucher, but the last run recorded is still
  // month 1's: it must not be taken off month 2's balances.
  AddVoucher(2, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 9}, {.code = QStringLiteral("1001"), .mc = 9}});
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1 WHERE iperiod = 2"));
  const QString withMonth2 = Snapshot();
  EXPECT_EQ(Undo(2, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("最近一次记账不属于本月，不能恢复！"));
  EXPECT_EQ(Snapshot(), withMonth2);
  EXPECT_NE(before, withMonth2);
}

// The undo window and every undo run ask for the highest posted month; on a
// year of lines that must be a seek on the first lines' walking index, not
// a pass over the year. Each case posts or marks vouchers and expects the
// month the question answers.
TEST_P(PostingMonthTest, TheHighestPostedMonthIsASeekOnTheFirstLines) {
  EXPECT_EQ(jiz::HighestPostedPeriod(conn()), 0);
  EXPECT_FALSE(jiz::HasPostedVouchers(conn()));
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 50}, {.code = QStringLiteral("1001"), .mc = 50}});
  AddVoucher(3, QStringLiteral("付"), {{.code = QStringLiteral("6602"), .md = 7}, {.code = QStringLiteral("1001"), .mc = 7}});
  // An unposted later month does not count.
  EXPECT_EQ(jiz::HighestPostedPeriod(conn()), 0);
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  EXPECT_EQ(jiz::HighestPostedPeriod(conn()), 1);
  EXPECT_TRUE(jiz::HasPostedVouchers(conn()));
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1 WHERE iperiod = 3"));
  EXPECT_EQ(jiz::HighestPostedPeriod(conn()), 3);
  // Opening rows (period 0) and bank rows (20, 21) are no posted month.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, inid, ccode, md) VALUES (1, 21, 1, '1002', 5)"));
  EXPECT_EQ(jiz::HighestPostedPeriod(conn()), 3);

  // The server's planner picks among indexes by table size (a fixture this
  // small takes any); the file engine's plan is fixed by the index's shape.
  if (GetParam() == TestEngine::Postgres) return;
  auto rs = conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + jiz::HighestPostedPeriodSql());
  QString plan;
  for (; !rs->Eof(); rs->MoveNext()) plan += rs->Text(QStringLiteral("detail")) + QLatin1Char('\n');
  EXPECT_TRUE(plan.contains(QStringLiteral("INDEX vouch_walk_GL_accvouch (ibook=?")))
      << qPrintable(plan);
}

// The server keeps the posting mark out of every index of the lines, so that
// posting's rewrite of a month's marks stays on the lines' pages; its
// questions then read the mark from the rows. On a year of lines (ten
// months posted, two not) each must still read its month or the first lines
// it needs, never the year: the rows each reads (index entries and rows
// fetched, or rows passed over) are counted by the server itself.
TEST_P(PostingMonthTest, OnTheServerThePostingQuestionsReadTheirMonthOrTheFirstLinesOnly) {
  if (GetParam() != TestEngine::Postgres) GTEST_SKIP() << "the file engine's plan is checked above";
  constexpr int kVouchers = 1500;  // a month of 6,000 lines
  FillYearOfLines(conn(), kVouchers, 10);
  int highest = 0, chosen = 0, marked = 0;
  bool anyPosted = false;
  jiz::NotPostableList refused;
  const struct {
    const char* what;
    std::function<void()> work;
    qint64 maxRows;
  } cases[] = {
      // Backwards over the first lines of the two unposted months (each an
      // index entry and its row).
      {"highest posted month", [&] { highest = jiz::HighestPostedPeriod(conn()); }, 4 * kVouchers + 10},
      {"any posted voucher", [&] { anyPosted = jiz::HasPostedVouchers(conn()); }, 10},
      // The month's first lines.
      {"vouchers chosen for posting", [&] { chosen = jiz::GL_P_JZA(conn(), 11, true, {}); }, 4 * kVouchers},
      {"vouchers not postable", [&] { refused = jiz::NotPostableVouchers(conn(), 11, true, {}); }, 4 * kVouchers},
      // Choosing them, then marking their lines: the month's lines through
      // an index (entries and rows), not the year's to join with the list.
      {"lines of the chosen vouchers marked",
       [&] {
         jiz::GL_P_JZA(conn(), 11, true, {});
         marked = jiz::GL_V_JZVIEWA(conn(), true, QStringLiteral("王会计"));
       },
       4 * kVouchers + 3 * 4 * kVouchers},
  };
  for (const auto& c : cases) {
    const LinesRead read = ServerLinesRead(conn(), c.work);
    EXPECT_LE(read.rows, c.maxRows) << c.what << ", passes over the table: " << read.tablePasses;
  }
  EXPECT_EQ(highest, 10);
  EXPECT_TRUE(anyPosted);
  EXPECT_EQ(chosen, kVouchers);
  EXPECT_EQ(marked, 4 * kVouchers);
  EXPECT_EQ(refused.unposted, kVouchers);
  EXPECT_TRUE(refused.refused.isEmpty());
}

// Posting totals the chosen vouchers' lines, for the accounts and for the
// auxiliary keys, through the list of chosen vouchers. The list's table is
// emptied and filled again at every posting, so the server judges its size
// by the pages it once held and would rather pass over the whole year of
// lines to join them than find each voucher's lines by its key; stating the
// list's month lets it read that month's lines alone either way. Counted by
// the server on a year of lines (ten months posted), with the list's table
// as many postings leave it.
TEST_P(PostingMonthTest, TheChosenLinesAreTotalledFromTheirMonthOnly) {
  constexpr int kVouchers = 1500;  // a month of 6,000 lines
  if (GetParam() == TestEngine::Sqlite) {
    // The file engine follows the list (its join order is the statement's)
    // and finds each voucher's lines in the index of their sums, the month
    // stated or not; on a set without statistics, as the program keeps it.
    const QString plan = PlanOf(conn(), jiz::LineTotalsSql(conn()));
    EXPECT_TRUE(plan.contains(QStringLiteral(
        "SEARCH a USING COVERING INDEX vouch_post_GL_accvouch (iperiod=? AND isignseq=? AND ino_id=?)")))
        << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN a"))) << qPrintable(plan);
    return;
  }
  FillYearOfLines(conn(), kVouchers, 10);
  // The accounts of the lines keep departments, so that the auxiliary
  // lines are read too.
  conn().Execute(QStringLiteral("DELETE FROM code WHERE ccode IN (SELECT DISTINCT ccode FROM GL_accvouch)"));
  conn().Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept) SELECT DISTINCT "
                     "ccode, ccode, '资产', 1, 1, 1 "
                     "FROM GL_accvouch"));
  conn().Execute(
      QStringLiteral("INSERT INTO GL_mpostcond1 (iperiod, isignseq, ino_id) WITH RECURSIVE n(k) AS "
                     "(SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 200000) SELECT 13, 1, k FROM n"));
  conn().Execute(QStringLiteral("DELETE FROM GL_mpostcond1"));
  int chosen = 0;
  qsizetype auxRows = 0;
  const struct {
    const char* what;
    std::function<void()> work;
  } cases[] = {
      {"account totals",
       [&] {
         chosen = jiz::GL_P_JZA(conn(), 11, true, {});
         jiz::FillAccountTotals(conn());
       }},
      {"auxiliary totals",
       [&] {
         jiz::GL_P_JZA(conn(), 11, true, {});
         auxRows = jiz::GL_P_JZFA(conn(), false, false).size();
       }},
  };
  for (const auto& c : cases) {
    const LinesRead read = ServerLinesRead(conn(), c.work);
    // The month's first lines to choose, then its lines (index entries and
    // rows) to total.
    EXPECT_LE(read.rows, 4 * kVouchers + 3 * 4 * kVouchers)
        << c.what << ", passes over the table: " << read.tablePasses;
  }
  EXPECT_EQ(chosen, kVouchers);
  EXPECT_GT(auxRows, 0);
}

}  // namespace
