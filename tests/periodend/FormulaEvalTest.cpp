// Evaluation of transfer formulas on a small posted month (March): the
// balance families with sides, periods and auxiliary forms, the counter and
// difference functions over the lines generated so far, rounding and the
// bounds of a line, and the two functions that read outside the account set.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "periodend/FormulaEval.h"
#include "periodend/basZZ.h"
#include "printctl/TableExporter.h"
#include "support/EnglishWords.h"
#include "support/TestAccountSet.h"

namespace {

constexpr int kMonth = 3;

class FormulaEval : public ::testing::Test {
 protected:
  void SetUp() override {
    set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create());
    DbConnection& acc = set_->acc();
    // Account rows: (code, period, opening side, opening, debit, credit,
    // closing side, closing), amounts in yuan.
    const auto sum = [&acc](const char* code, int period, const char* bd, qint64 mb, qint64 md, qint64 mc,
                            const char* ed, qint64 me) {
      acc.Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                                 "VALUES (?,?,?,?,?,?,?,?)"),
                  {QString::fromUtf8(code), period, QString::fromUtf8(bd), Money::FromYuan(mb),
                   Money::FromYuan(md), Money::FromYuan(mc), QString::fromUtf8(ed), Money::FromYuan(me)});
    };
    sum("1001", 1, "借", 800, 150, 50, "借", 900);
    sum("1001", 2, "借", 900, 200, 100, "借", 1000);
    sum("1001", 3, "借", 1000, 300, 100, "借", 1200);
    sum("1001", 12, "借", 1200, 0, 0, "借", 1200);
    sum("6001", 3, "贷", 5000, 0, 2000, "贷", 7000);
    sum("660201", 3, "平", 0, 100, 0, "借", 100);
    sum("122101", 3, "借", 7, 0, 0, "借", 7);
    acc.Execute(QStringLiteral("UPDATE GL_accsum SET nb_s = 10, nd_s = 5, ne_s = 15 WHERE ccode = '1001' AND "
                               "iperiod = 3"));
    acc.Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, mb_f, md, md_f, cendd_c, "
                               "me, me_f) VALUES ('100202', 3, '借', ?, ?, ?, ?, '借', ?, ?)"),
                {Money::FromYuan(700), Money::FromYuan(100), Money::FromYuan(70), Money::FromYuan(10),
                 Money::FromYuan(770), Money::FromYuan(110)});
    // Auxiliary rows: departments of 660201, persons of 122101.
    const auto ass = [&acc](const char* code, const char* dept, const char* person, const char* ed, qint64 md,
                            qint64 me) {
      acc.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, cperson_id, iperiod, cbegind_c, mb, "
                                 "md, mc, cendd_c, me) VALUES (?,?,?,3,?,0,?,0,?,?)"),
                  {QString::fromUtf8(code), QString::fromUtf8(dept),
                   *person ? QVariant(QString::fromUtf8(person)) : QVariant(), QString::fromUtf8(ed),
                   Money::FromYuan(md), QString::fromUtf8(ed), Money::FromYuan(me)});
    };
    ass("660201", "01", "", "借", 40, 40);
    ass("660201", "02", "", "借", 60, 60);
    ass("122101", "01", "001", "借", 0, 10);
    ass("122101", "02", "002", "贷", 0, 3);
    // Codes and names with Latin letters, as archives often hold them.
    set_->withCustomer(QStringLiteral("KH01"), QStringLiteral("华星公司"))
        .withAccount(QStringLiteral("1131"), QStringLiteral("ABC往来"), {.className = QStringLiteral("资产")});
    acc.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                               "VALUES ('1122', 'KH01', 3, '平', 0, ?, 0, '借', ?)"),
                {Money::FromYuan(25), Money::FromYuan(25)});
    sum("1131", 3, "平", 0, 9, 0, "借", 9);
    env_.Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->plain().id,
              QDate(set_->year(), 3, 31));
    eval_ = std::make_unique<FormulaEvaluator>(env_, kMonth);
  }

  // Checks and evaluates `formula` on a line of account `code`.
  double Value(const QString& formula, const QString& code, bool* ok = nullptr, bool debit = true) {
    QString calls;
    const int check = basZZ::CheckFormula(env_, formula, calls);
    EXPECT_EQ(check, 0) << formula.toStdString();
    eval_->SetLine({1, code, QStringLiteral("结转"), debit});
    double v = 0;
    const bool done = eval_->OneResSub(formula, calls, v);
    if (ok) {
      *ok = done;
    } else {
      EXPECT_TRUE(done) << formula.toStdString() << " " << eval_->LastError().toStdString();
    }
    return v;
  }

  KmInfo Km(const QString& code) {
    KmInfo k;
    EXPECT_TRUE(env_.GetKmInfo(code, k));
    return k;
  }

  std::unique_ptr<TestAccountSet> set_;
  LedgerEnv env_;
  std::unique_ptr<FormulaEvaluator> eval_;
};

TEST_F(FormulaEval, BalanceFamiliesReadSidesPeriodsAndTheYear) {
  struct Case {
    const char* formula;
    const char* line;  // the line's account
    double value;
  };
  const Case cases[] = {
      {"QC(1001,月)", "1001", 1000},
      {"QC(,)", "1001", 1000},  // empty: the line's account, the transfer month
      {"QC(1001,,借)", "1001", 1000},
      {"QC(1001,,贷)", "1001", 0},  // a side yields the balance lying on it
      {"QC(1001,年)", "1001", 800},  // the year's opening is January's
      {"QM(1001,年)", "1001", 1200},
      {"QM(1001,2)", "1001", 1000},
      {"QM(,,)", "6001", 7000},  // no side: in the account's own direction
      {"QM(6001,,借)", "1001", 0},
      {"QM(6001,,cr)", "1001", 7000},
      {"FS(1001,)", "1001", 300},  // movement without side: the debit
      {"FS(1001,,贷)", "1001", 100},
      {"FS(1001,年)", "1001", 650},
      {"LFS(1001,2,借)", "1001", 350},
      {"LFS(1001,,d)", "1001", 250},
      {"JE(1001)", "1001", 200},
      {"JE(6001)", "1001", 2000},  // net in the account's direction
      {"JE(1001,年)", "1001", 400},
      {"SQC(1001)", "1001", 10},
      {"SFS(1001)", "1001", 5},
      {"SQM(1001)", "1001", 15},
      {"WQM(100202)", "1001", 110},
      {"WFS(100202)", "1001", 10},
      {"QM(1001,5)", "1001", 0},  // a month without rows
      {"QM(1001)*2-JE(1001)/4", "1001", 2350},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Value(QString::fromUtf8(c.formula), QString::fromUtf8(c.line)), c.value) << c.formula;
  }
}

TEST_F(FormulaEval, QuantitiesKeepEveryDecimalTheLedgerStores) {
  // An account set may keep quantities to six places; a quantity function
  // gives them all, for the account and for each auxiliary item.
  set_->acc().Execute(QStringLiteral("UPDATE GL_accsum SET nb_s = 1.5, nd_s = 0.000123, ne_s = 1.500123 WHERE "
                                     "ccode = '1001' AND iperiod = 3"));
  set_->acc().Execute(QStringLiteral("UPDATE GL_accass SET ne_s = 0.123457 WHERE ccode = '660201' AND "
                                     "cdept_id = '01'"));
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SQM(1001)"), QStringLiteral("1001")), 1.500123);
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SFS(1001)"), QStringLiteral("1001")), 0.000123);
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SQM(660201,,,01)"), QStringLiteral("1001")), 0.123457);
  // The same read for every department at once.
  QString calls;
  ASSERT_EQ(basZZ::CheckFormula(env_, QStringLiteral("SQM(660201,,,)"), calls), 0);
  std::vector<double> values;
  ASSERT_TRUE(eval_->CallValuesForRows(basZZ::PopCall(calls),
                                       {AuxItems{QStringLiteral("01"), {}, {}, {}, {}},
                                        AuxItems{QStringLiteral("02"), {}, {}, {}, {}}},
                                       values));
  EXPECT_EQ(values, (std::vector<double>{0.123457, 0}));
}

TEST_F(FormulaEval, CodesAndNamesWithLettersAreLookedUpAsWritten) {
  // The wizard writes an item's code as the archive holds it: "KH01" must
  // be found as KH01, not as kh01; so must an account named in Latin letters.
  EXPECT_EQ(Value(QStringLiteral("QM(1122,,,KH01)"), QStringLiteral("1001")), 25);
  EXPECT_EQ(Value(QStringLiteral("FS(1122,月,借,KH01)"), QStringLiteral("1001")), 25);
  EXPECT_EQ(Value(QStringLiteral("QM(ABC往来)"), QStringLiteral("1001")), 9);
  eval_->ResetVoucher();
  eval_->SetLine({1, QStringLiteral("1131"), {}, true});
  ASSERT_EQ(eval_->OneRes(Km(QStringLiteral("1131")), QStringLiteral("9"), {}, {}, {}, {}, {}), 0);
  EXPECT_EQ(Value(QStringLiteral("JG(ABC往来)"), QStringLiteral("1001"), nullptr, false), 9);
}

TEST_F(FormulaEval, AuxiliaryArgumentsNarrowTheBalanceByTheirDimension) {
  struct Case {
    const char* formula;
    const char* currentDept;
    const char* currentPerson;
    bool ok;
    double value;
    bool independent;
  };
  const Case cases[] = {
      {"QM(660201,,,01)", "", "", true, 40, true},
      {"QM(660201,,,财务部)", "", "", true, 60, true},  // by name
      {"QM(660201,,,*)", "02", "", true, 100, true},  // "*": the account's total
      {"QM(660201,,,)", "", "", true, 100, false},  // no current item: all items
      {"QM(660201,,,)", "02", "", true, 60, false},  // the current item
      {"QM(660201,,,xyz)", "", "", false, 0, true},  // no such department: the call fails
      {"JE(660201,,01)", "", "", true, 40, true},  // the net family has no side argument
      {"QM(122101,,,01,001)", "", "", true, 10, true},
      {"QM(122101,,贷,02,李四)", "", "", true, 3, true},
      {"QM(122101,,借,02,002)", "", "", true, 0, true},
      {"QM(122101,,,02,002)", "", "", true, -3, true},  // signed in the account's direction
      {"QM(122101,,,01,002)", "", "", false, 0, true},  // 李四 is not of department 01
      {"QM(122101,,,*,*)", "", "", true, 7, true},
      {"QM(122101,,,,)", "", "", true, 7, false},
      {"QM(122101,,,,)", "01", "001", true, 10, false},
      {"QM(1001,,,01)", "", "", true, 1200, true},  // no auxiliary accounting: ignored
  };
  for (const Case& c : cases) {
    eval_->Items() = AuxItems{};
    eval_->Items().dept = QString::fromUtf8(c.currentDept);
    eval_->Items().person = QString::fromUtf8(c.currentPerson);
    eval_->SetLine({1, QStringLiteral("6602"), {}, true});
    QString calls;
    ASSERT_EQ(basZZ::CheckFormula(env_, QString::fromUtf8(c.formula), calls), 0) << c.formula;
    const auto v = eval_->OneForExec(basZZ::PopCall(calls));
    EXPECT_EQ(v.ok, c.ok) << c.formula;
    EXPECT_DOUBLE_EQ(v.value, c.value) << c.formula;
    if (c.ok) { EXPECT_EQ(v.independent, c.independent) << c.formula; }
    if (!c.ok) { EXPECT_FALSE(eval_->LastError().isEmpty()) << c.formula; }
  }
}

TEST_F(FormulaEval, CounterAndDifferenceReadTheLinesGeneratedSoFar) {
  const auto line = [this](int inid, const char* code, bool debit, const char* amount) {
    eval_->SetLine({inid, QString::fromUtf8(code), {}, debit});
    QString calls;
    return eval_->OneRes(Km(QString::fromUtf8(code)), QString::fromUtf8(amount), calls, {}, {}, {}, {});
  };
  ASSERT_EQ(line(1, "660201", true, "100"), FormulaEvaluator::kWritten);
  ASSERT_EQ(line(2, "1001", true, "50"), FormulaEvaluator::kWritten);
  ASSERT_EQ(line(3, "6001", false, "400"), FormulaEvaluator::kWritten);
  struct Case {
    const char* formula;
    bool debitLine;
    double value;
  };
  const Case cases[] = {
      {"CE()", true, 250},   // credits minus debits
      {"CE()", false, -250},
      {"JG()", false, 150},  // a credit line adds the debits of every account
      {"JG()", true, 400},
      {"JG(660201)", false, 100},
      {"JG(6602)", false, 0},  // exactly that account, not its sub-accounts
      {"WJG()", false, 0},
      {"JG()*0.5+CE()", true, 450},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Value(QString::fromUtf8(c.formula), QStringLiteral("1001"), nullptr, c.debitLine), c.value)
        << c.formula << (c.debitLine ? " debit" : " credit");
  }
  eval_->ResetVoucher();
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("CE()"), QStringLiteral("1001")), 0);
}

TEST_F(FormulaEval, AmountsAreRoundedOnceAndALineMustBeAbleToCarryThem) {
  struct Case {
    const char* amount;
    bool debit;
    int result;
    bool written;
    qint64 mdUnits;
    qint64 mcUnits;
  };
  const Case cases[] = {
      {"1.005", true, 0, true, 10100, 0},  // half away from zero, no binary noise
      {"-1.005", true, 0, true, -10100, 0},  // a negative amount stays on its side
      {"2.675", false, 0, true, 0, 26800},
      {"10/3", true, 0, true, 33300, 0},
      {"0.004", true, 0, false, 0, 0},  // too small to write, yet computed
      // One cent between two balances: the double falls a hair below 0.01,
      // the line still carries the cent.
      {"1234.57-1234.56", true, 0, true, 100, 0},
      {"0.56-0.57", false, 0, true, 0, -100},
      {"0", true, 1, false, 0, 0},
      {"1-1", true, 1, false, 0, 0},
      {"9999999999999.99", true, 0, true, 99999999999999900LL, 0},
      {"10000000000000", true, 2, false, 0, 0},  // too large: the line fails, never vanishes
      {"-10000000000000", true, 2, false, 0, 0},
      {"1/0", true, 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    eval_->ResetVoucher();
    eval_->SetLine({7, QStringLiteral("1001"), QStringLiteral("摘要"), c.debit});
    const int r = eval_->OneRes(Km(QStringLiteral("1001")), QString::fromUtf8(c.amount), {}, {}, {}, {}, {});
    EXPECT_EQ(r, c.result) << c.amount;
    if (!c.written) {
      EXPECT_TRUE(eval_->Rows().empty()) << c.amount;
      continue;
    }
    ASSERT_EQ(eval_->Rows().size(), 1u) << c.amount;
    const OneTempRow& row = eval_->Rows().front();
    EXPECT_EQ(row.md.Units(), c.mdUnits) << c.amount;
    EXPECT_EQ(row.mc.Units(), c.mcUnits) << c.amount;
    EXPECT_EQ(row.inid, 7);
    EXPECT_EQ(row.inidsub, 1);
    EXPECT_EQ(row.cdigest, QStringLiteral("摘要"));
  }
}

TEST_F(FormulaEval, ALineCarriesItsItemsForeignAmountQuantityAndRate) {
  eval_->SetLine({2, QStringLiteral("100202"), {}, true});
  eval_->Items().dept = QStringLiteral("01");
  QString calls;
  ASSERT_EQ(eval_->OneRes(Km(QStringLiteral("100202")), QStringLiteral("70"), calls, QStringLiteral("10"), {},
                          QStringLiteral("1.23456"), {}),
            FormulaEvaluator::kWritten);
  const OneTempRow& r = eval_->Rows().at(0);
  EXPECT_EQ(r.cexch_name, QStringLiteral("美元"));
  EXPECT_EQ(r.md_f, Money::FromYuan(10));
  EXPECT_DOUBLE_EQ(r.nd_s, 1.23456);  // quantities are not rounded
  EXPECT_EQ(r.cdept_id, QStringLiteral("01"));
  // Fixed rates: the rate of the transfer month.
  ASSERT_TRUE(env_.Options().XchgRateStl());
  EXPECT_DOUBLE_EQ(r.nfrat, 7.1);
  // Floating rates by multiplication: amount over foreign amount, 0 without
  // a foreign amount.
  env_.Options().SetXchgRateStl(false);
  ASSERT_EQ(eval_->OneRes(Km(QStringLiteral("100202")), QStringLiteral("70"), calls, QStringLiteral("10"), {},
                          {}, {}),
            FormulaEvaluator::kWritten);
  EXPECT_DOUBLE_EQ(eval_->Rows().at(1).nfrat, 7);
  EXPECT_EQ(eval_->Rows().at(1).inidsub, 2);
  ASSERT_EQ(eval_->OneRes(Km(QStringLiteral("100202")), QStringLiteral("70"), calls, {}, {}, {}, {}),
            FormulaEvaluator::kWritten);
  EXPECT_DOUBLE_EQ(eval_->Rows().at(2).nfrat, 0);
}

class FormulaSourcesEval : public FormulaEval {
 protected:
  void SetUp() override {
    FormulaEval::SetUp();
    eval_->SetTyTimeLimit(300);
    ASSERT_TRUE(dir_.isValid());
    db_ = dir_.filePath(QStringLiteral("Prices.DB"));
    DbConnection db;
    db.Open(QStringLiteral("QSQLITE:") + db_);
    db.ExecuteScript(
        QStringLiteral("CREATE TABLE t (k TEXT, x REAL); INSERT INTO t VALUES ('A', 1.5); "
                       "INSERT INTO t VALUES ('b', 2); INSERT INTO t VALUES ('c', NULL)"));
    db.Close();
    sheet_ = dir_.filePath(QStringLiteral("Report.REP"));
    ExportData d;
    d.names = {QStringLiteral("项目"), QStringLiteral("金额")};
    d.types = {10, 5};
    d.rowCount = 2;
    d.row = [](int i) {
      return i == 0 ? QVariantList{QStringLiteral("收入"), QStringLiteral("12.5元")}
                    : QVariantList{QStringLiteral("成本"), QStringLiteral("-3")};
    };
    QString error;
    ASSERT_TRUE(TableExporter::Write(ExportFormat::Sheet, sheet_, d, &error)) << error.toStdString();
  }
  FormulaEvaluator::CallValue Call(const QString& formula) {
    QString calls;
    EXPECT_EQ(basZZ::CheckFormula(env_, formula, calls), 0) << formula.toStdString();
    return eval_->OneForExec(basZZ::PopCall(calls));
  }
  QTemporaryDir dir_;
  QString db_, sheet_;
};

TEST_F(FormulaSourcesEval, TyRunsOneReadOnlySelectOnTheAccountantsFile) {
  struct Case {
    QString formula;
    bool ok;
    double value;
  };
  const QString f = db_;
  const Case cases[] = {
      {QStringLiteral("TY(%1,t,sum(x))").arg(f), true, 3.5},
      {QStringLiteral("TY(%1,t,x,k='A')").arg(f), true, 1.5},  // the condition keeps its case
      {QStringLiteral("TY(%1,t,x,k='a')").arg(f), true, 0},  // no row
      {QStringLiteral("TY(%1,t,x,k='c')").arg(f), true, 0},  // Null
      {QStringLiteral("TY(%1,t,k,k='b')").arg(f), true, 0},  // no number
      {QStringLiteral("TY(%1,nosuch,x)").arg(f), false, 0},
      // Refused: a second statement, attaching, pragmas, writes, extensions.
      {QStringLiteral("TY(%1,t; DELETE FROM t,x)").arg(f), false, 0},
      {QStringLiteral("TY(%1,t,x,1; ATTACH '/tmp/x.db' AS y)").arg(f), false, 0},
      {QStringLiteral("TY(%1,pragma_table_info('t'),count(*))").arg(f), false, 0},
      {QStringLiteral("TY(%1,t,load_extension('x'))").arg(f), false, 0},
      {QStringLiteral("TY(%1,t,x,(WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) "
                      "SELECT count(*) FROM r) > 0)")
           .arg(f),
       false, 0},  // never ends: stopped by the time limit
  };
  for (const Case& c : cases) {
    const auto v = Call(c.formula);
    EXPECT_EQ(v.ok, c.ok) << c.formula.toStdString() << " " << eval_->LastError().toStdString();
    EXPECT_DOUBLE_EQ(v.value, c.value) << c.formula.toStdString();
    if (v.ok) { EXPECT_FALSE(v.independent); }  // computed again for every auxiliary row
  }
  // The file was only read.
  DbConnection db;
  db.Open(QStringLiteral("QSQLITE:") + db_);
  EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
}

// A TY query that fails reads as the kit's Chinese words for what the
// engine said (the table or column it lacks, a query written wrong, a step
// beyond reading, an overflow), never the engine's English text.
TEST_F(FormulaSourcesEval, AFailedTyQueryReadsAsTheKitsWords) {
  {
    DbConnection db;
    db.Open(QStringLiteral("QSQLITE:") + db_);
    db.Execute(QStringLiteral("CREATE TABLE gone (x REAL)"));
    db.Execute(QStringLiteral("DROP TABLE gone"));
  }
  const struct {
    const char* args;  // after the file
    const char* words;
  } cases[] = {
      {"gone,x", "TY 查询无法执行：查询的数据表[gone]不存在。"},
      {"t,y", "TY 查询无法执行：查询的栏目[y]不存在。"},
      {"t,x,k =", "TY 查询无法执行：查询的写法不对，请检查数据表、取值表达式和条件的写法。"},
      {"pragma_table_info('t'),count(*)", "TY 查询无法执行：查询只能读取数据，不能修改、附加或设置数据库。"},
      {"t,abs(-9223372036854775807 - 1)", "TY 查询无法执行：金额或数值超出了能够记录的范围，本次操作没有完成。"},
  };
  for (const auto& c : cases) {
    const auto v = Call(QStringLiteral("TY(%1,%2)").arg(db_, QString::fromUtf8(c.args)));
    EXPECT_FALSE(v.ok) << c.args;
    EXPECT_EQ(eval_->LastError().toStdString(), std::string(c.words)) << c.args;
    EXPECT_FALSE(HasEnglishSentence(eval_->LastError())) << eval_->LastError().toStdString();
  }
}

TEST_F(FormulaSourcesEval, TyRefusesAFileThatIsNoDatabase) {
  const QString fake = dir_.filePath(QStringLiteral("fake.db"));
  QFile file(fake);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a database at all");
  file.close();
  const auto v = Call(QStringLiteral("TY(%1,t,x)").arg(fake));
  EXPECT_FALSE(v.ok);
  EXPECT_TRUE(eval_->LastError().contains(QStringLiteral("不是 SQLite 数据库")))
      << eval_->LastError().toStdString();
}

TEST_F(FormulaSourcesEval, KvoReadsTheLeadingNumberOfOneCell) {
  struct Case {
    const char* args;  // after the file
    bool ok;
    double value;
  };
  const Case cases[] = {
      {",2,2,,", true, 12.5},  // 12.5元
      {",3,2,单位名称,x", true, -3},
      {"0,3,2,,", true, -3},  // page 0: the current page
      {"1,2,1,,", true, 0},   // text without a number
      {",0,1,,", false, 0},   // row 0
      {",4,1,,", false, 0},   // beyond the last row
      {",1,3,,", false, 0},   // beyond the last column
      {"2,1,1,,", false, 0},  // no second page
  };
  for (const Case& c : cases) {
    const auto v = Call(QStringLiteral("KVO(%1,%2)").arg(sheet_, QString::fromUtf8(c.args)));
    EXPECT_EQ(v.ok, c.ok) << c.args;
    EXPECT_DOUBLE_EQ(v.value, c.value) << c.args;
  }
  QFile other(dir_.filePath(QStringLiteral("other.rep")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("hello\n");
  other.close();
  EXPECT_FALSE(Call(QStringLiteral("KVO(%1,,1,1,,)").arg(other.fileName())).ok);
}

}  // namespace
