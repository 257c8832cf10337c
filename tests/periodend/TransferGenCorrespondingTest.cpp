// Corresponding transfer generation on a small February: the sides and
// signs of a pair, the coefficient shares and their remainder, the pairing
// of leaves and of auxiliary items, and the refusals, against hand-computed
// vouchers.
#include <gtest/gtest.h>

#include "TransferGenFixture.h"
#include "periodend/TransferGenCorresponding.h"
#include "periodend/TransferGenLine.h"

using namespace TransferGen;
using TransferDef::CorrDef;
using TransferDef::CorrLine;

namespace {

constexpr int kMonth = 2;

class CorrespondingGen : public TransferGenTest {
 protected:
  void SetUp() override {
    TransferGenTest::SetUp();
    if (IsSkipped()) return;
    set->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("6711"), QStringLiteral("营业外支出"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("6801"), QStringLiteral("所得税费用"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("6403"), QStringLiteral("税金及附加"),
                     {.className = QStringLiteral("损益"), .measure = QStringLiteral("件")})
        .withAccount(QStringLiteral("2241"), QStringLiteral("其他应付款"),
                     {.className = QStringLiteral("负债"), .direction = QStringLiteral("贷")})
        .withAccount(QStringLiteral("2501"), QStringLiteral("长期借款"),
                     {.className = QStringLiteral("负债"), .direction = QStringLiteral("贷"),
                      .currency = QStringLiteral("美元")})
        .withAccount(QStringLiteral("6601"), QStringLiteral("销售费用"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("660101"), QStringLiteral("广告费"), {.department = true})
        .withAccount(QStringLiteral("660102"), QStringLiteral("展览费"), {.department = true});
  }

  // Stores a transfer: out account and in accounts with coefficients.
  void Define(const char* id, const char* out, std::vector<std::pair<const char*, const char*>> ins,
              CorrLine outSide = {}) {
    CorrDef d;
    d.tranId = QString::fromUtf8(id);
    d.sign = QStringLiteral("转");
    d.digest = QStringLiteral("分摊");
    d.out = outSide;
    d.out.code = QString::fromUtf8(out);
    for (const auto& [code, k] : ins) {
      CorrLine l;
      l.code = QString::fromUtf8(code);
      l.coefficient = QString::fromUtf8(k);
      d.ins.push_back(l);
    }
    TransferDef::SaveCorresponding(conn(), d);
  }

  // Generates the marked transfers into the station's work table and reads
  // the vouchers back as the voucher component will.
  QList<GeneratedLine> Run(const QStringList& marked) {
    rows = CorrespondingList(*env);
    VouchTemp table(*env);
    table.Rebuild();
    QList<GeneratedLine> stored;
    for (const QList<GeneratedLine>& v :
         GenerateCorresponding(*env, reporter, kMonth, rows, QSet<QString>(marked.begin(), marked.end()))) {
      EXPECT_TRUE(AddVoucherChecked(table, reporter, v));
      stored << table.Voucher(v.first().coutsign, v.first().coutno_id);
    }
    EXPECT_EQ(table.RowCount(), stored.size());
    return stored;
  }

  // "inid code debit credit [items]" per line, for exact comparison.
  static std::vector<std::string> Text(const QList<GeneratedLine>& lines) {
    std::vector<std::string> out;
    int inid = 0;  // the line number within its voucher
    QString voucher;
    for (const GeneratedLine& l : lines) {
      if (l.coutno_id != voucher) {
        voucher = l.coutno_id;
        inid = 0;
      }
      std::string s = std::to_string(++inid) + " " + l.ccode.toStdString() + " " + T(l.md) + " " + T(l.mc);
      if (!l.cdept_id.isEmpty()) s += " 部门" + l.cdept_id.toStdString();
      if (!l.ccus_id.isEmpty()) s += " 客户" + l.ccus_id.toStdString();
      out.push_back(s);
    }
    return out;
  }

  std::vector<CorrListRow> rows;
  RecordingReporter reporter;
};

TEST_P(CorrespondingGen, APairTakesTheBalanceOffTheOutLeafOnItsOwnSide) {
  struct Case {
    const char* what;
    const char* out;
    const char* in;
    const char* dir;  // closing direction of the out leaf
    const char* me;
    const char* k;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"debit leaf, debit balance", "6603", "6711", "借", "1000", "1", {"1 6603 0.00 1000.00", "2 6711 1000.00 0.00"}},
      {"debit leaf, credit balance", "6603", "6711", "贷", "200", "1", {"1 6603 0.00 -200.00", "2 6711 -200.00 0.00"}},
      {"credit leaf, credit balance", "2241", "2501", "贷", "500", "1", {"1 2241 500.00 0.00", "2 2501 0.00 500.00"}},
      {"half of it", "6603", "6711", "借", "100.01", "0.5", {"1 6603 0.00 50.01", "2 6711 50.01 0.00"}},
      {"coefficient 0 still writes the pair", "6603", "6711", "借", "100", "0", {"1 6603 0.00 0.00", "2 6711 0.00 0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().Execute(QStringLiteral("DELETE FROM GL_accsum"));
    TransferDef::DeleteCorresponding(conn(), QStringLiteral("0001"));
    Sum(c.out, kMonth, c.dir, c.me);
    Define("0001", c.out, {{c.in, c.k}});
    // The definition window stores a blank or zero coefficient as 1; an
    // older or imported definition may still hold 0.
    conn().Execute(QStringLiteral("UPDATE GL_bautotran SET cDigest = ? WHERE inid = 2"), {QString::fromUtf8(c.k)});
    EXPECT_EQ(Text(Run({QStringLiteral("0001")})), c.lines);
  }
}

TEST_P(CorrespondingGen, SharesAddingUpToOneLeaveTheRemainderToTheLastLine) {
  struct Case {
    const char* what;
    const char* me;
    std::vector<std::pair<const char*, const char*>> ins;
    bool addsUp;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"halves of five cents", "0.05", {{"6711", "0.5"}, {"6801", "0.5"}}, true,
       {"1 6603 0.00 0.03", "2 6711 0.03 0.00", "3 6603 0.00 0.02", "4 6801 0.02 0.00"}},
      // Decimal coefficients add up exactly: the last third is 100 - 70 - 20.
      {"0.7, 0.2 and 0.1", "100.01", {{"6711", "0.7"}, {"6801", "0.2"}, {"6403", "0.1"}}, true,
       {"1 6603 0.00 70.01", "2 6711 70.01 0.00", "3 6603 0.00 20.00", "4 6801 20.00 0.00", "5 6603 0.00 10.00",
        "6 6403 10.00 0.00"}},
      {"shares over one are each scaled", "100", {{"6711", "0.5"}, {"6801", "0.6"}}, false,
       {"1 6603 0.00 50.00", "2 6711 50.00 0.00", "3 6603 0.00 60.00", "4 6801 60.00 0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().Execute(QStringLiteral("DELETE FROM GL_accsum"));
    TransferDef::DeleteCorresponding(conn(), QStringLiteral("0001"));
    Sum("6603", kMonth, "借", c.me);
    Define("0001", "6603", c.ins);
    const QList<GeneratedLine> lines = Run({QStringLiteral("0001")});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().sharesAddUp, c.addsUp);
    EXPECT_EQ(Text(lines), c.lines);
  }
}

TEST_P(CorrespondingGen, LeavesPairByPositionAndAuxiliaryItemsByBalance) {
  // 6602 has the department leaves 660201 and 660202, paired with 660101
  // and 660102 of 6601.
  Ass("660201", kMonth, {.dept = "01"}, "借", "100");
  Ass("660201", kMonth, {.dept = "02"}, "借", "50");
  Ass("660202", kMonth, {.dept = "01"}, "贷", "30");
  Ass("660202", 1, {.dept = "02"}, "借", "999");  // another month
  Define("0001", "6602", {{"6601", "1"}});
  EXPECT_EQ(Text(Run({QStringLiteral("0001")})),
            (std::vector<std::string>{"1 660201 0.00 100.00 部门01", "2 660101 100.00 0.00 部门01",
                                      "3 660201 0.00 50.00 部门02", "4 660101 50.00 0.00 部门02",
                                      "5 660202 0.00 -30.00 部门01", "6 660102 -30.00 0.00 部门01"}));

  // An out side naming one department carries that department alone.
  CorrLine only;
  only.dept = QStringLiteral("02");
  Define("0002", "6602", {{"6601", "1"}}, only);
  EXPECT_EQ(Text(Run({QStringLiteral("0002")})),
            (std::vector<std::string>{"1 660201 0.00 50.00 部门02", "2 660101 50.00 0.00 部门02"}));
}

TEST_P(CorrespondingGen, CustomersOutsideTheLedgerAreCarriedFromTheAccountBalance) {
  set->withAccount(QStringLiteral("2203"), QStringLiteral("预收账款"),
                   {.className = QStringLiteral("负债"), .direction = QStringLiteral("借"), .customer = true});
  Sum("1122", kMonth, "借", "300");
  Ass("1122", kMonth, {.cus = "001"}, "借", "100");
  Ass("1122", kMonth, {.cus = "002"}, "借", "200");
  Define("0001", "1122", {{"2203", "1"}});
  env->Options().SetCtlStlCust(false);
  EXPECT_EQ(Text(Run({QStringLiteral("0001")})),
            (std::vector<std::string>{"1 1122 0.00 300.00", "2 2203 300.00 0.00"}));
  env->Options().SetCtlStlCust(true);
  EXPECT_EQ(Text(Run({QStringLiteral("0001")})),
            (std::vector<std::string>{"1 1122 0.00 100.00 客户001", "2 2203 100.00 0.00 客户001",
                                      "3 1122 0.00 200.00 客户002", "4 2203 200.00 0.00 客户002"}));
}

TEST_P(CorrespondingGen, ForeignAmountsQuantitiesAndRatesFollowEachLeaf) {
  // The in leaf keeps dollars the out leaf lacks: it carries the out
  // balance's foreign amount (none) at rate 0; the quantity is rounded to
  // the set's quantity places.
  env->Options().SetQuanDecDgt(2);
  env->Options().SetXchgRateStl(false);
  Sum("2241", kMonth, "贷", "710", "0", 3.14159);
  Define("0001", "2241", {{"2501", "1"}});
  QList<GeneratedLine> lines = Run({QStringLiteral("0001")});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].cexch_name, QStringLiteral("美元"));
  EXPECT_EQ(T(lines[1].mc_f), "0.00");
  EXPECT_EQ(lines[1].nfrat, 0.0);
  EXPECT_EQ(lines[0].nd_s, 0.0);  // 2241 keeps no unit

  // Quantities of a unit-keeping leaf, and the fixed rate of the month.
  set->withAccount(QStringLiteral("6404"), QStringLiteral("其他成本"),
                   {.className = QStringLiteral("损益"), .measure = QStringLiteral("件")});
  Sum("6403", kMonth, "借", "10", "0", 3.14159);
  Define("0002", "6403", {{"6404", "1"}});
  lines = Run({QStringLiteral("0002")});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].nc_s, 3.14);
  EXPECT_EQ(lines[1].nd_s, 3.14);

  env->Options().SetXchgRateStl(true);
  lines = Run({QStringLiteral("0001")});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].nfrat, 7.1);
}

TEST_P(CorrespondingGen, RefusalsAndNotesLeaveTheOtherTransfersGoing) {
  Sum("6603", kMonth, "借", "10");
  Define("0001", "6603", {{"6601", "1"}});  // a leaf against a parent: structures differ
  Define("0002", "6711", {{"6801", "1"}});  // no balance
  Define("0003", "6603", {{"6711", "1"}});
  Define("0004", "6603", {{"6801", "1"}});  // not marked
  const QList<GeneratedLine> lines =
      Run({QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")});
  EXPECT_EQ(Text(lines), (std::vector<std::string>{"1 6603 0.00 10.00", "2 6711 10.00 0.00"}));
  ASSERT_EQ(reporter.said.size(), 3);
  EXPECT_EQ(reporter.said[0].text, QStringLiteral("转出科目 [6603] ,转入科目 [6601] 的科目结构不同"));
  EXPECT_EQ(reporter.said[1].text, QStringLiteral("第0001号凭证定义不合法,不能执行结转"));
  EXPECT_EQ(reporter.said[2].text, QStringLiteral("第0002号凭证余额均为零,不能生成凭证"));
  EXPECT_EQ(reporter.said[2].caption, QStringLiteral("提示信息"));
  EXPECT_EQ(lines[0].csign, QStringLiteral("转"));
  EXPECT_EQ(lines[0].coutno_id, QStringLiteral("0003"));
  EXPECT_EQ(lines[0].cdigest, QStringLiteral("分摊"));
  EXPECT_EQ(lines[0].coutsign, QStringLiteral("对应结转"));
}

// A pair whose in line cannot hold its amount is reported and neither line
// is kept: a lone out line would unbalance the voucher.
TEST_P(CorrespondingGen, APairThatOverflowsWritesNeitherLine) {
  struct Case {
    const char* what;
    Money foreign;  // of the out leaf, carried to the dollar in leaf only
    const char* k;
  };
  const Case cases[] = {
      {"beyond an amount", Money::FromUnits(INT64_MAX / 2 + 1000), "2"},
      {"beyond a line", Money::FromYuan(100000000000000), "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().Execute(QStringLiteral("DELETE FROM GL_accsum"));
    reporter.said.clear();
    conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cendd_c, me, me_f) VALUES (?,?,?,?,?)"),
                   {QStringLiteral("2241"), kMonth, QStringLiteral("贷"), Money::FromYuan(1), c.foreign});
    Sum("6603", kMonth, "借", "10");
    Define("0001", "2241", {{"2501", c.k}});
    Define("0002", "6603", {{"6711", "1"}});
    EXPECT_EQ(Text(Run({QStringLiteral("0001"), QStringLiteral("0002")})),
              (std::vector<std::string>{"1 6603 0.00 10.00", "2 6711 10.00 0.00"}));
    EXPECT_EQ(reporter.Texts(), QStringList{QStringLiteral("数据溢出")});
  }
}

// Auxiliary balances of an out leaf summing past the int64 range (rows
// stored before the amount limits held) failed the whole run in SQLite's
// English; the leaf's pairs are refused as a pair that overflows is, on
// either engine, and the other transfers go on.
TEST_P(CorrespondingGen, AuxiliaryBalancesSummingPastTheRangeWriteNoPairOfTheirLeaf) {
  // Customers outside the ledger: a department's balance sums its customers'.
  set->withAccount(QStringLiteral("1124"), QStringLiteral("其他往来"),
                   {.className = QStringLiteral("资产"), .customer = true, .department = true})
      .withAccount(QStringLiteral("2204"), QStringLiteral("预收往来"),
                   {.className = QStringLiteral("负债"), .direction = QStringLiteral("借"), .customer = true,
                    .department = true});
  for (const char* cus : {"001", "002"})
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cdept_id, ccus_id, cendd_c, me) "
                                  "VALUES ('1124', ?, '01', ?, '借', ?)"),
                   {kMonth, QString::fromUtf8(cus), Money::FromUnits(5'000'000'000'000'000'000LL).ToDb()});
  Sum("6603", kMonth, "借", "10");
  Define("0001", "1124", {{"2204", "1"}});
  Define("0002", "6603", {{"6711", "1"}});
  env->Options().SetCtlStlCust(false);
  EXPECT_EQ(Text(Run({QStringLiteral("0001"), QStringLiteral("0002")})),
            (std::vector<std::string>{"1 6603 0.00 10.00", "2 6711 10.00 0.00"}));
  EXPECT_EQ(reporter.Texts(), QStringList{QStringLiteral("数据溢出")});
}

TEST_P(CorrespondingGen, TheListShowsOneRowPerInLineWithItsTransfersHead) {
  Define("0007", "6603", {{"6711", ""}, {"6801", "0.25"}});
  rows = CorrespondingList(*env);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].tranId, QStringLiteral("0007"));
  EXPECT_EQ(rows[0].outName, QStringLiteral("财务费用"));
  EXPECT_EQ(rows[0].inName, QStringLiteral("营业外支出"));
  EXPECT_EQ(rows[0].coefficient, QStringLiteral("1"));
  EXPECT_EQ(rows[1].coefficient, QStringLiteral("0.25"));
  EXPECT_FALSE(rows[1].sharesAddUp);
  EXPECT_EQ(CoefficientUnits(QStringLiteral("0.70abc")), 700000000);
  EXPECT_EQ(CoefficientUnits(QStringLiteral("x")), 0);
}

TEST_P(CorrespondingGen, TheRunAsksAboutUnpostedVouchersAndSaysWhenNothingIsMade) {
  Sum("6603", kMonth, "借", "10");
  Define("0001", "6603", {{"6711", "1"}});
  Define("0002", "6711", {{"6801", "1"}});  // no balance
  rows = CorrespondingList(*env);
  VouchTemp table(*env);
  // An unposted line of January, before the transfer month.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid, ccode, md, ibook) VALUES "
                                "(1, '转', 1, 1, '1001', 0, 0)"));
  reporter.answers = {false};
  EXPECT_FALSE(WriteCorresponding(*env, reporter, kMonth, rows, {QStringLiteral("0001")}, table));
  EXPECT_EQ(reporter.LastText(), QStringLiteral("2月之前有未记账凭证,是否继续结转?"));

  reporter.defaultAnswer = true;
  EXPECT_FALSE(WriteCorresponding(*env, reporter, kMonth, rows, {}, table));
  EXPECT_EQ(reporter.LastText(), QStringLiteral("请选择要结转的凭证"));
  EXPECT_FALSE(WriteCorresponding(*env, reporter, kMonth, rows, {QStringLiteral("0002")}, table));
  EXPECT_EQ(reporter.LastText(), QStringLiteral("没有生成转账凭证"));
  EXPECT_TRUE(WriteCorresponding(*env, reporter, kMonth, rows, {QStringLiteral("0001"), QStringLiteral("0002")}, table));
  EXPECT_EQ(table.VoucherCount(), 1);
  EXPECT_EQ(table.Voucher(QStringLiteral("对应结转"), QStringLiteral("0001")).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, CorrespondingGen, kTestEngines, TestEngineName);

}  // namespace
