// The transfer formula language: the parser's call lists, the readers of
// the list, and the checker's codes, as one table of formulas.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "periodend/FormulaCalc.h"
#include "periodend/basZZ.h"
#include "support/TestAccountSet.h"

namespace {

class FormulaCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create());
    env_.Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->plain().id,
              QDate(set_->year(), 3, 31));
    ASSERT_TRUE(files_.isValid());
    // A SQLite file for TY and any file for KVO's existence test.
    DbConnection db;
    db.Open(QStringLiteral("QSQLITE:") + files_.filePath(QStringLiteral("Price.DB")));
    db.Execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    db.Close();
    QFile rep(files_.filePath(QStringLiteral("Sheet.REP")));
    ASSERT_TRUE(rep.open(QIODevice::WriteOnly));
    rep.write("GLSHEET\t1\n");
  }
  // "%db" and "%rep" in a formula stand for the two files.
  QString withFiles(const char* f) const {
    return QString::fromUtf8(f)
        .replace(QStringLiteral("%db"), files_.filePath(QStringLiteral("Price.DB")))
        .replace(QStringLiteral("%rep"), files_.filePath(QStringLiteral("Sheet.REP")));
  }

  QTemporaryDir files_;
  std::unique_ptr<TestAccountSet> set_;
  LedgerEnv env_;
};

const char* const kUnchanged = "<unchanged>";

TEST_F(FormulaCheck, EachFormulaGetsItsCodeAndItsCallList) {
  struct Case {
    const char* formula;
    int code;
    const char* calls;  // the call list after the check (kUnchanged: left as it was)
  };
  const Case cases[] = {
      // No call: computed by the evaluator alone, an empty list.
      {"100*2", 0, ""},
      {"-(1.5+.5)*-2/4", 0, ""},
      // Names keep their case in the list; arguments are raw and trimmed.
      {"qc(,月)", 0, "qc\r\n\r\n月\r\n\t\r\n"},
      {"QC(1001 , 3 , 借 )+FS(,,贷)", 0, "QC\r\n1001\r\n3\r\n借\r\n\t\r\nFS\r\n\r\n\r\n贷\r\n\t\r\n"},
      {"QC(库存现金)", 0, "QC\r\n库存现金\r\n\t\r\n"},
      // Periods.
      {"QC(,13)", 12, kUnchanged},
      {"QC(,0)", 12, kUnchanged},
      {"QC(,x)", 12, kUnchanged},
      {"QC(,年)", 0, "QC\r\n\r\n年\r\n\t\r\n"},
      {"QC(,12)", 0, "QC\r\n\r\n12\r\n\t\r\n"},
      // Sides, upper-cased before they are compared.
      {"QC(,,x)", 13, kUnchanged},
      {"QC(,,cr)", 0, "QC\r\n\r\n\r\ncr\r\n\t\r\n"},
      {"QC(,,j)", 0, "QC\r\n\r\n\r\nj\r\n\t\r\n"},
      {"LFS(,,贷)", 0, "LFS\r\n\r\n\r\n贷\r\n\t\r\n"},
      // Argument counts, empty arguments included.
      {"QC(,,,,,)", 10, kUnchanged},
      {"QC(,,,,)", 0, "QC\r\n\r\n\r\n\r\n\r\n\r\n\t\r\n"},
      {"JE(,,,,)", 10, kUnchanged},
      {"JE(,,借)", 0, "JE\r\n\r\n\r\n借\r\n\t\r\n"},  // 借 is auxiliary 1 of a net call
      {"JE(,13)", 12, kUnchanged},
      {"JG()", 0, "JG\r\n\t\r\n"},
      {"JG(,)", 10, kUnchanged},
      {"JG(9999)", 11, kUnchanged},
      {"SJG(1001)", 0, "SJG\r\n1001\r\n\t\r\n"},
      {"CE()", 0, "CE\r\n\t\r\n"},
      {"CE( )", 0, "CE\r\n\t\r\n"},
      {"CE(1)", 10, kUnchanged},
      // Accounts.
      {"QM(9999)", 11, kUnchanged},
      {"JE(不存在的科目)", 11, kUnchanged},
      // TY: the file must exist; the case of its name is kept.
      {"TY(%db,t)", 10, kUnchanged},
      {"TY(,t,x)", 14, kUnchanged},
      {"TY(/no/such/file.db,,)", 15, kUnchanged},
      {"TY(%db,,x)", 16, kUnchanged},
      {"TY(%db,t,)", 17, kUnchanged},
      {"TY(%db,t,sum(x),x in (1,2))", 0, nullptr},
      // KVO.
      {"KVO(%rep,,1,1,,)", 0, nullptr},
      {"KVO(%rep,,1,1)", 10, kUnchanged},
      {"KVO(,,1,1,,)", 19, kUnchanged},
      {"KVO(/no/such.rep,,1,1,,)", 20, kUnchanged},
      {"KVO(%rep,,,1,,)", 21, kUnchanged},
      {"KVO(%rep,,1,,,)", 22, kUnchanged},
      {"KVO(%rep,,1,1,季度,x)", 23, kUnchanged},
      {"KVO(%rep,,1,1,年,)", 24, kUnchanged},
      {"KVO(%rep,,1,1,年,2025)", 0, nullptr},
      // Unknown names; the first faulty call in list order decides.
      {"XX(1)", 18, kUnchanged},
      {"QC(,13)+XX()", 12, kUnchanged},
      {"XX()+QC(,13)", 18, kUnchanged},
      // Parse errors come from the evaluator and leave the list alone.
      {"QC(", 1, kUnchanged},
      {"2**3", 1, kUnchanged},
      {"QC", 1, kUnchanged},
      {"1 2", 1, kUnchanged},
      {"", 1, kUnchanged},
      {"(1+2", 1, kUnchanged},
      {"TY(%db,t,'a,b)", 1, kUnchanged},  // an open quote never ends
      // Calculation errors: every call stands for the same test value, and
      // the list is still handed back.
      {"1/(QM()-QC())", 2, "QM\r\n\t\r\nQC\r\n\t\r\n"},
      {"1/0", 0, ""},  // no call: nothing is computed while checking
  };
  for (const Case& c : cases) {
    const QString formula = withFiles(c.formula);
    QString calls = QStringLiteral("before");
    EXPECT_EQ(basZZ::CheckFormula(env_, formula, calls), c.code) << c.formula;
    if (c.calls == nullptr) {
      EXPECT_NE(calls, QStringLiteral("before")) << c.formula;
    } else if (QString::fromUtf8(c.calls) == QLatin1String(kUnchanged)) {
      EXPECT_EQ(calls, QStringLiteral("before")) << c.formula;
    } else if (c.code == 0 && QString::fromUtf8(c.calls).isEmpty()) {
      EXPECT_EQ(calls, QStringLiteral("before")) << c.formula;  // nothing to list
    } else {
      EXPECT_EQ(calls, QString::fromUtf8(c.calls)) << c.formula;
    }
  }
}

TEST_F(FormulaCheck, AFileArgumentKeepsItsCase) {
  // Price.DB exists; price.db does not on a case-sensitive file system.
  QString calls;
  EXPECT_EQ(basZZ::CheckFormula(env_, withFiles("TY(%db,t,x)"), calls), 0);
  QString lower = withFiles("TY(%db,t,x)");
  lower.replace(QStringLiteral("Price.DB"), QStringLiteral("price.db"));
  EXPECT_EQ(basZZ::CheckFormula(env_, lower, calls), 15);
}

TEST(FormulaCallList, ReadersTakeEntriesApartAsListed) {
  QString list0 = QStringLiteral("CE\r\n\t\r\n");
  QString list1 = QStringLiteral("CE\r\n\r\n\t\r\n");
  QString ce0 = basZZ::PopCall(list0);
  QString ce1 = basZZ::PopCall(list1);
  EXPECT_EQ(basZZ::GetCallArgCount(ce0), 0);
  EXPECT_EQ(basZZ::GetCallArgCount(ce1), 1);

  QString e = QStringLiteral("  qc\r\n1001\r\n 月 \r\n");
  EXPECT_EQ(basZZ::GetCallName(e), QStringLiteral("QC"));
  EXPECT_EQ(basZZ::GetCallArgCount(e), 2);
  EXPECT_EQ(basZZ::GetCallArg(e, 2), QStringLiteral("月"));
  EXPECT_EQ(basZZ::GetCallArg(e, 3), QString());  // a missing trailing argument reads as empty
  QString upper = QStringLiteral("TY\r\n/Data/A.DB\r\nT\r\n");
  EXPECT_EQ(basZZ::GetCallArg(upper, 1), QStringLiteral("/data/a.db"));
  EXPECT_EQ(basZZ::GetCallArgRaw(upper, 1), QStringLiteral("/Data/A.DB"));
  QString noName = QStringLiteral("\r\nx\r\n");
  EXPECT_EQ(basZZ::GetCallName(noName), QString());

  QString list = QStringLiteral("QC\r\n\r\n月\r\n\t\r\nCE\r\n\t\r\n");
  EXPECT_EQ(basZZ::CountCalls(list), 2);
  EXPECT_EQ(basZZ::PopCall(list), QStringLiteral("QC\r\n\r\n月\r\n"));
  EXPECT_EQ(basZZ::PopCall(list), QStringLiteral("CE\r\n"));
  EXPECT_EQ(list, QString());
  QString noEnd = QStringLiteral("QC\r\n");
  EXPECT_EQ(basZZ::PopCall(noEnd), QString());
  EXPECT_EQ(noEnd, QString());
  QString early = QStringLiteral("\t\r\nQC\r\n\t\r\n");
  EXPECT_EQ(basZZ::CountCalls(early), 0);

  EXPECT_EQ(basZZ::GetFormulaErr(4), QString());
  EXPECT_EQ(basZZ::GetFormulaErr(25), QString());
  EXPECT_EQ(basZZ::GetFormulaErr(15), QStringLiteral("数据库不存在"));
}

TEST_F(FormulaCheck, ALineIsOrderedByItsCallsNotByItsText) {
  struct Case {
    const char* formula;
    basZZ::LineOrder order;
  };
  const Case cases[] = {
      {"QM(1001)", basZZ::LineOrder::Ordinary},
      {"100", basZZ::LineOrder::Ordinary},
      {"TY(%db,t,x,note='CE JG')", basZZ::LineOrder::Ordinary},  // the letters only appear in text
      {"JG()*0.5", basZZ::LineOrder::Counter},
      {"wjg(1001)", basZZ::LineOrder::Counter},
      {"QM()+CE()", basZZ::LineOrder::Difference},
      {"JG()+SCE()", basZZ::LineOrder::Difference},
  };
  for (const Case& c : cases) {
    QString calls;
    ASSERT_EQ(basZZ::CheckFormula(env_, withFiles(c.formula), calls), 0) << c.formula;
    EXPECT_EQ(basZZ::OrderOf(calls), c.order) << c.formula;
  }
}

TEST(FormulaCalcTest, ComputesWithOneValuePerCallInListOrder) {
  struct Case {
    const char* formula;
    const char* values;
    int error;
    double result;
  };
  const Case cases[] = {
      {"1+2*3", "", 0, 7},
      {"(1+2)*3", "", 0, 9},
      {"-2*-3", "", 0, 6},
      {"10/4-.5", "", 0, 2},
      {"QC()-QM()*2", "100\t\r\n30\t\r\n", 0, 40},
      {"JG(a,(b,c))/2", "-7.5\t\r\n", 0, -3.75},
      {"QC()", "", 3, 0},                  // a value missing
      {"QC()", "1\t\r\n2\t\r\n", 3, 0},    // a value too many
      {"QC()", "abc\t\r\n", 3, 0},         // no number
      {"QC()/QM()", "1\t\r\n0\t\r\n", 2, 0},
      {"1e3", "", 1, 0},                   // no exponent form
  };
  for (const Case& c : cases) {
    FormulaCalc calc;
    double r = -1;
    calc.Calc(QString::fromUtf8(c.formula), r, QString::fromUtf8(c.values));
    EXPECT_EQ(calc.ErrNo(), c.error) << c.formula;
    EXPECT_DOUBLE_EQ(r, c.result) << c.formula;
  }
}

TEST(FormulaCalcTest, LengthAndDepthAreBounded) {
  FormulaCalc calc;
  int err = 0;
  QString calls;
  calc.Parse(QString(FormulaCalc::kMaxLength + 1, QLatin1Char('1')), err, calls);
  EXPECT_EQ(err, 1);
  calc.Parse(QString(100000, QLatin1Char('(')) + QStringLiteral("1") + QString(100000, QLatin1Char(')')), err,
             calls);
  EXPECT_EQ(err, 1);
  calc.Parse(QString(3000, QLatin1Char('-')) + QStringLiteral("1"), err, calls);
  EXPECT_EQ(err, 1);
  calc.Parse(QString(20, QLatin1Char('(')) + QStringLiteral("1") + QString(20, QLatin1Char(')')), err, calls);
  EXPECT_EQ(err, 0);
}

}  // namespace
