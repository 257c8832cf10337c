// Custom transfer generation against vouchers computed by hand: the order
// lines are computed in, the refusals that leave one voucher out, the
// bounds of a line, open auxiliary items, and the unposted question.
#include <gtest/gtest.h>

#include "GenerationFixture.h"
#include "periodend/CustomTransferGen.h"

namespace {

using CustomTransferGen::Outcome;
using Mode = AuxExpansion::Mode;

class CustomGeneration : public GenerationTest {
 protected:
  Outcome Run(const QStringList& numbers, Mode mode = Mode::WithActivity) {
    return CustomTransferGen::Generate(*env, reporter, numbers, 3, mode, *table);
  }
  QStringList Voucher(const char* number) { return Lines(QStringLiteral("自定义转账"), QString::fromUtf8(number)); }
};

TEST_P(CustomGeneration, CountersComeAfterOrdinaryLinesAndTheBalanceLastButLinesKeepTheirPlace) {
  // If line 2 counted before line 3 it would see 1200, not 1300; if line 4
  // balanced before line 2 it would carry 1300.
  Define("0001", {Def("4001", true, "QM(1001,月)"), Def("1001", false, "JG()*0.5"), Def("4001", true, "100"),
                  Def("6001", false, "CE()")});
  EXPECT_EQ(Run({QStringLiteral("0001")}), Outcome::Generated);
  EXPECT_EQ(Voucher("0001"), (QStringList{QStringLiteral("4001 d 1200.00"), QStringLiteral("1001 c 650.00"),
                                          QStringLiteral("4001 d 100.00"), QStringLiteral("6001 c 650.00")}));
  const QList<GeneratedLine> lines = table->Voucher(QStringLiteral("自定义转账"), QStringLiteral("0001"));
  EXPECT_EQ(lines.at(0).csign, QStringLiteral("记"));
  EXPECT_TRUE(reporter.said.isEmpty()) << Said().join(QLatin1Char('|')).toStdString();
}

TEST_P(CustomGeneration, ALineIsPlacedByTheFunctionsItCallsNotByLettersInItsArguments) {
  // "price" holds the letters CE: read as a balancing line it would make
  // two with line 2 and leave the voucher out.
  const QString file = set->dataDir() + QStringLiteral("/price.db");
  {
    DbConnection db;
    db.Open(QStringLiteral("QSQLITE:") + file);
    db.ExecuteScript(QStringLiteral("CREATE TABLE prices (v INTEGER); INSERT INTO prices VALUES (5);"));
  }
  Define("0001", {Def("4001", true, qPrintable(QStringLiteral("TY(%1,prices,v)").arg(file))),
                  Def("1001", false, "CE()")});
  EXPECT_EQ(Run({QStringLiteral("0001")}), Outcome::Generated);
  EXPECT_EQ(Voucher("0001"), (QStringList{QStringLiteral("4001 d 5.00"), QStringLiteral("1001 c 5.00")}));
}

TEST_P(CustomGeneration, AVoucherThatCannotBeComputedIsLeftOutWithItsReasonAndTheOthersAreGenerated) {
  struct Case {
    const char* why;
    std::vector<TransferDef::CustomLine> lines;
    QString message;
  };
  const Case cases[] = {
      {"two balancing lines", {Def("4001", true, "100"), Def("1001", false, "CE()"), Def("6001", false, "CE()*1")},
       QStringLiteral("第 0002 号自定义转账凭证第 2 分录与第 3 分录都取借贷平衡差额(CE)，一张凭证只能有一条")},
      {"an amount too large for a line", {Def("4001", true, "99999999999999"), Def("1001", false, "CE()")},
       QStringLiteral("第 0002 号自定义转账凭证第 1 分录TY()公式不合法或KVO()公式不合法或有计算错误或辅助项不合法")},
      {"a formula the checker refuses", {Def("4001", true, "QM(1001,13)")},
       QStringLiteral("第 0002 号自定义转账凭证第 1 分录\r\n金额公式不合法:非法月份")},
      {"an empty amount formula", {Def("4001", true, "100"), Def("1001", false, "")},
       QStringLiteral("第 0002 号自定义转账凭证第 2 条分录金额公式为空")},
      {"a failing counter line", {Def("4001", true, "100"), Def("1001", false, "JG()*1000000000000000")},
       QStringLiteral("第 0002 号自定义转账凭证第 2 分录TY()公式不合法或KVO()公式不合法或有计算错误或辅助项不合法")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    reporter.said.clear();
    Define("0001", {Def("4001", true, "10"), Def("1001", false, "CE()")});
    Define("0002", c.lines);
    EXPECT_EQ(Run({QStringLiteral("0001"), QStringLiteral("0002")}), Outcome::Generated);
    EXPECT_EQ(table->VoucherCount(), 1);
    EXPECT_EQ(Voucher("0001").size(), 2);
    ASSERT_EQ(reporter.said.size(), 2) << Said().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(reporter.said.at(0).text.startsWith(c.message)) << reporter.said.at(0).text.toStdString() << " / " << c.why;
    EXPECT_EQ(reporter.said.at(1).text, QStringLiteral("第 0002 号自定义转账凭证有公式不合法或余额均为零"));
  }
}

TEST_P(CustomGeneration, TransfersThatCarryNothingSaySoAndNoVoucherIsMade) {
  Define("0001", {Def("4001", true, "QM(1403,月)")});  // no balance at all
  Define("0002", {Def("4001", true, "0.004")});          // something, below a fen
  EXPECT_EQ(Run({QStringLiteral("0001"), QStringLiteral("0002")}), Outcome::NothingGenerated);
  EXPECT_EQ(Said(), (QStringList{QStringLiteral("第 0001 号自定义转账凭证有公式不合法或余额均为零"),
                                 QStringLiteral("没有生成自定义结转转账凭证")}));
  reporter.said.clear();
  EXPECT_EQ(Run({}), Outcome::NothingMarked);
  EXPECT_EQ(Said(), QStringList{QStringLiteral("请选择要结转的凭证")});
}

TEST_P(CustomGeneration, OpenItemsExpandOverTheItemsOfTheAccountEachAtItsLinesPlace) {
  // Department costs carried to cash per department; the account total
  // (QM with "*") would give each department 100.
  Define("0001", {Def("660201", false, "QM(,月)"), Def("1001", true, "CE()")});
  Define("0002", {Def("660201", false, "QM(,月,,*)*0.01")});
  EXPECT_EQ(Run({QStringLiteral("0001"), QStringLiteral("0002")}), Outcome::Generated);
  EXPECT_EQ(Voucher("0001"), (QStringList{QStringLiteral("660201 c 40.00 01"), QStringLiteral("660201 c 60.00 02"),
                                          QStringLiteral("1001 d 100.00")}));
  // Over all items every end department of the archive is computed, those
  // without a balance give no line.
  EXPECT_EQ(Voucher("0002"), (QStringList{QStringLiteral("660201 c 1.00 01"), QStringLiteral("660201 c 1.00 02")}));
  EXPECT_EQ(Run({QStringLiteral("0002")}, Mode::AllItems), Outcome::Generated);
  EXPECT_EQ(Voucher("0002"), (QStringList{QStringLiteral("660201 c 1.00 01"), QStringLiteral("660201 c 1.00 02"),
                                          QStringLiteral("660201 c 1.00 03")}));
}

TEST_P(CustomGeneration, UnpostedVouchersUpToTheMonthAskFirstAndNoStopsBeforeAnythingIsWritten) {
  Define("0001", {Def("4001", true, "10"), Def("1001", false, "CE()")});
  // A void voucher is never posted: it raises no question.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, ino_id, inid, ccode, md, mc, iflag) "
                                "VALUES (0, 2, '记', 2, 1, '1001', 0, 0, 1)"));
  EXPECT_EQ(Run({QStringLiteral("0001")}), Outcome::Generated);
  EXPECT_TRUE(reporter.said.isEmpty()) << Said().join(QLatin1Char('|')).toStdString();
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, ino_id, inid, ccode, md, mc) "
                                "VALUES (0, 2, '记', 1, 1, '1001', 0, 0)"));
  reporter.answers = {false};
  EXPECT_EQ(Run({QStringLiteral("0001")}), Outcome::Declined);
  EXPECT_EQ(Said(), QStringList{QStringLiteral("3月之前有未记账凭证,是否继续结转?")});
  EXPECT_EQ(table->RowCount(), 2);  // the earlier run's table is left as it was
}

// JE summed each balance row's debit less its credit in SQL: a row whose
// difference passes the int64 range (a debit and a credit of opposite signs,
// stored before the amount limits held) became an approximate REAL on SQLite
// without a word, and the transfer carried 29.90 for 30.00. The net is the
// difference of the two sides' exact sums now; a sum past the range leaves
// the voucher out, saying why, and nothing is generated.
TEST_P(CustomGeneration, TheNetOfBalancesIsExactAndASumPastTheRangeGeneratesNothing) {
  const auto moves = [&](int period, qint64 md, qint64 mc) {
    conn().Execute(QStringLiteral("DELETE FROM GL_accsum WHERE ccode = '1403' AND iperiod = ?"), {period});
    conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                                  "VALUES ('1403', ?, '平', 0, ?, ?, '平', 0)"),
                   {period, Money::FromUnits(md).ToDb(), Money::FromUnits(mc).ToDb()});
  };
  moves(1, 4'650'000'000'000'300'000LL, -4'650'000'000'000'000'000LL);
  moves(2, -4'650'000'000'000'000'000LL, 4'650'000'000'000'000'000LL);
  Define("0001", {Def("4001", true, "JE(1403,年)"), Def("1001", false, "CE()")});
  EXPECT_EQ(Run({QStringLiteral("0001")}), Outcome::Generated) << Said().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Voucher("0001"), (QStringList{QStringLiteral("4001 d 30.00"), QStringLiteral("1001 c 30.00")}));
  // The debits sum past the range.
  moves(1, 5'000'000'000'000'000'000LL, 0);
  moves(2, 5'000'000'000'000'000'000LL, 0);
  reporter.said.clear();
  EXPECT_EQ(Run({QStringLiteral("0001")}), Outcome::NothingGenerated);
  EXPECT_EQ(table->VoucherCount(), 0);
  EXPECT_TRUE(Said().join(QLatin1Char('|')).contains(QStringLiteral("金额合计超出可记录的范围")))
      << Said().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomGeneration, kTestEngines, TestEngineName);

}  // namespace
