// The currency record, the account record narrowed to named properties, and
// one side of a period's opening or closing (Qc, Qm) narrowed by the
// auxiliary items an account keeps, over balance rows written straight into
// the tables. Every case runs on both engines.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

namespace {

QVariant NullIfEmpty(const QString& s) {
  return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QString Dir(qint64 v) {
  return v < 0 ? QStringLiteral("贷") : v > 0 ? QStringLiteral("借") : QStringLiteral("平");
}

class LedgerEnvExchTest : public EngineTest {
 protected:
  void SetUp() override {
    set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    // A customer account that also keeps projects: the project is its
    // second item.
    set_->withAccount(QStringLiteral("1123"), QStringLiteral("预付工程款"),
                      {.className = QStringLiteral("资产"),
                       .customer = true,
                       .project = true,
                       .projectClass = QStringLiteral("01")});
    set_->acc().Execute(QStringLiteral(
        "INSERT INTO foreigncurrency (cexch_name, cexch_code, bcal, idec, iRateDec, nErrorRate) "
        "VALUES ('日元', 'JPY', 0, 0, 4, 0.05)"));
    // Project-only account 1604: item 001 opens at 1000 on the debit side
    // and takes 200 in February; item 002 opens at 300 on the credit side.
    Key(QStringLiteral("1604"), {}, QStringLiteral("001"), 1000, {{2, 200}});
    Key(QStringLiteral("1604"), {}, QStringLiteral("002"), -300, {});
    Sum(QStringLiteral("1604"), 700, {{2, 200}});
    // 1123: customer 001 on project 001 opens at 500 and is credited 800 in
    // March; customer 002 on the same project opens at 100.
    Key(QStringLiteral("1123"), QStringLiteral("001"), QStringLiteral("001"), 500, {{3, -800}});
    Key(QStringLiteral("1123"), QStringLiteral("002"), QStringLiteral("001"), 100, {});
    Sum(QStringLiteral("1123"), 600, {{3, -800}});
    // Office costs of two sub-departments of 01 and of department 02.
    DeptKey(QStringLiteral("660201"), QStringLiteral("0101"), {{2, 100}});
    DeptKey(QStringLiteral("660201"), QStringLiteral("0102"), {{2, 50}});
    DeptKey(QStringLiteral("660201"), QStringLiteral("02"), {{2, 70}});
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 3, 20));
  }
  void TearDown() override {
    env_.reset();
    set_.reset();
  }

  using Moves = QList<QPair<int, qint64>>;  // (period, signed movement in yuan)

  // Twelve months of rows of one key from a signed opening (yuan).
  void Key(const QString& code, const QString& cus, const QString& item, qint64 opening, const Moves& moves) {
    Rows(QStringLiteral("GL_accass"), code, cus, item, opening, moves);
  }
  void DeptKey(const QString& code, const QString& dept, const Moves& moves) {
    Rows(QStringLiteral("GL_accass"), code, {}, {}, 0, moves, dept);
  }
  void Sum(const QString& code, qint64 opening, const Moves& moves) {
    Rows({}, code, {}, {}, opening, moves);
  }

  void Rows(const QString& table, const QString& code, const QString& cus, const QString& item,
            qint64 opening, const Moves& moves, const QString& dept = {}) {
    qint64 balance = opening * 10000;
    for (int p = 1; p <= 12; ++p) {
      qint64 md = 0, mc = 0;
      for (const auto& m : moves)
        if (m.first == p) (m.second > 0 ? md : mc) += qAbs(m.second) * 10000;
      const qint64 end = balance + md - mc;
      if (table.isEmpty())
        set_->acc().Execute(
            QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, p, Dir(balance), qAbs(balance), md, mc, Dir(end), qAbs(end)});
      else
        set_->acc().Execute(
            QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, ccus_id, citem_class, citem_id, iperiod, "
                           "cbegind_c, mb, md, mc, cendd_c, me) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, NullIfEmpty(dept), NullIfEmpty(cus),
             NullIfEmpty(item.isEmpty() ? QString() : QStringLiteral("01")), NullIfEmpty(item), p,
             Dir(balance), qAbs(balance), md, mc, Dir(end), qAbs(end)});
      balance = end;
    }
  }

  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
};

TEST_P(LedgerEnvExchTest, QcAndQmGiveOneSideOfTheBalanceOfTheAccountsItems) {
  LedgerEnv& e = *env_;
  const struct {
    const char* what;
    bool closing;
    int period;
    const char* code;
    bool debit;
    const char* aux1;
    const char* aux2;
    double want;  // yuan
  } cases[] = {
      {"a project-only account takes its project first", false, 1, "1604", true, "001", "", 1000},
      {"the other side of a debit balance is zero", false, 1, "1604", false, "001", "", 0},
      {"a credit balance on the credit side", false, 1, "1604", false, "002", "", 300},
      {"closing after the month's movement", true, 2, "1604", true, "001", "", 1200},
      {"the opening of March is February's closing", false, 3, "1604", true, "001", "", 1200},
      {"no items: the whole account", true, 2, "1604", true, "", "", 900},
      {"customer and project: the project second", true, 3, "1123", false, "001", "001", 300},
      {"the project over every customer", true, 3, "1123", true, "", "001", 0},
      {"the project over every customer, credit side", true, 3, "1123", false, "", "001", 200},
      {"the customer alone", true, 2, "1123", true, "002", "", 100},
      {"an item the account does not keep", false, 1, "1604", true, "001", "x", 0},
      {"a period outside the year", false, 13, "1604", true, "001", "", 0},
      {"an account that does not exist", false, 1, "9999", true, "", "", 0},
  };
  for (const auto& c : cases) {
    const QString code = QString::fromLatin1(c.code), a1 = QString::fromLatin1(c.aux1),
                  a2 = QString::fromLatin1(c.aux2);
    const Money got =
        c.closing ? e.Qm(c.period, code, c.debit, a1, a2) : e.Qc(c.period, code, c.debit, a1, a2);
    EXPECT_EQ(got.Format(2), Money::FromDouble(c.want).Format(2)) << c.what;
  }
  // Debit side minus credit side is the signed balance the callers use.
  EXPECT_EQ((e.Qm(3, QStringLiteral("1123"), true, {}, QStringLiteral("001")) -
             e.Qm(3, QStringLiteral("1123"), false, {}, QStringLiteral("001")))
                .Format(2),
            QStringLiteral("-200.00"));
}

// A department that is no end one sums its sub-departments: the department
// books ask for it so (they once found no balance of its own and answered
// zero).
TEST_P(LedgerEnvExchTest, ADepartmentBalanceTakesItsSubDepartmentsIn) {
  LedgerEnv& e = *env_;
  const struct {
    const char* dept;
    qint64 yuan;
  } cases[] = {{"01", 150}, {"0101", 100}, {"0102", 50}, {"02", 70}, {"03", 0}};
  for (const auto& c : cases) {
    YeInfo ye;
    ASSERT_TRUE(e.GetBmYe(QStringLiteral("660201"), 2, ye, QString::fromLatin1(c.dept), true));
    EXPECT_EQ(ye.EndAmt, c.yuan * 10000) << c.dept;
    EXPECT_EQ(ye.SumDebitAmt, c.yuan * 10000) << c.dept;
    EXPECT_EQ(e.Qm(2, QStringLiteral("660201"), true, QString::fromLatin1(c.dept)),
              Money::FromUnits(c.yuan * 10000))
        << c.dept;
  }
  YeInfo ye;
  ASSERT_TRUE(e.GetBmYe(QStringLiteral("6602"), 2, ye, QStringLiteral("01"), true));
  EXPECT_EQ(ye.EndAmt, 150 * 10000) << "a parent account and a parent department";
}

TEST_P(LedgerEnvExchTest, TheCurrencyRecordCarriesItsConversionRule) {
  LedgerEnv& e = *env_;
  ExchInfo usd;
  ASSERT_TRUE(e.GetExchInfo(QStringLiteral(" 美元 "), usd));
  EXPECT_EQ(usd.ExchName, QStringLiteral("美元"));
  EXPECT_EQ(usd.ExchCode, QStringLiteral("USD"));
  EXPECT_TRUE(usd.CalcByMul);
  ExchInfo jpy;
  ASSERT_TRUE(e.GetExchInfo(QStringLiteral("日元"), jpy));
  EXPECT_FALSE(jpy.CalcByMul);
  EXPECT_EQ(jpy.RateDecDgt, 4);
  EXPECT_EQ(jpy.AmountDecDgt, 0);
  EXPECT_DOUBLE_EQ(jpy.ErrLimit, 0.05);
  ExchInfo none = jpy;
  EXPECT_FALSE(e.GetExchInfo(QStringLiteral("英镑"), none));
  EXPECT_TRUE(none.ExchName.isEmpty());
  EXPECT_FALSE(e.GetExchInfo(QString(), none));
}

// A month keeps a fixed rate (itype 1, or unset in older sets) and may keep
// an adjustment rate (itype 2); day rates carry their date.
TEST_P(LedgerEnvExchTest, RatesByDateByPeriodAndAtTheMonthEnd) {
  LedgerEnv& e = *env_;
  auto& acc = set_->acc();
  acc.Execute("DELETE FROM exch WHERE cexch_name = '日元'");
  acc.Execute("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('日元', 2, 2, 0.049)");
  acc.Execute("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('日元', 2, 1, 0.05)");
  acc.Execute("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('日元', 3, NULL, 0.051)");
  acc.Execute("INSERT INTO exch (cexch_name, iperiod, itype, cdate, nday) VALUES ('日元', 3, 1, ?, 0.052)",
              {QStringLiteral("%1-03-10").arg(set_->year())});
  // A day rate kept with a time of day counts on its own day.
  acc.Execute("INSERT INTO exch (cexch_name, iperiod, itype, cdate, nday) VALUES ('日元', 3, 1, ?, 0.053)",
              {QStringLiteral("%1-03-15 00:00:00").arg(set_->year())});
  const int y = set_->year();
  const struct {
    int kind, period;
    QDate date;
    double want;
  } cases[] = {
      {2, 2, {}, 0.05},                    // the fixed rate, not the adjustment rate beside it
      {3, 2, {}, 0.049},                   // the month end's adjustment rate
      {3, 3, {}, 0.051},                   // none kept: the fixed rate of an older set's row
      {2, 4, {}, 0.0},                     // nothing recorded
      {1, 0, QDate(y, 3, 12), 0.052},      // the latest day rate on or before the date
      {1, 0, QDate(y, 3, 15), 0.053},
      {1, 0, QDate(y, 3, 20), 0.053},
      {1, 0, QDate(y, 3, 9), 0.0},         // before the first day rate
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(e.GetExchRate(QStringLiteral("日元"), c.kind, c.date, c.period), c.want)
        << "kind " << c.kind << " period " << c.period;
  EXPECT_DOUBLE_EQ(e.GetExchRate(QString(), 2, {}, 2), 0.0);

  ExchInfo byCode;
  ASSERT_TRUE(e.GetExchInfoByText(QStringLiteral("JPY"), byCode));
  EXPECT_EQ(byCode.ExchName, QStringLiteral("日元"));
  ASSERT_TRUE(e.GetExchInfoByText(QStringLiteral("日元"), byCode));
  EXPECT_FALSE(e.GetExchInfoByText(QStringLiteral("GBP"), byCode));
}

TEST_P(LedgerEnvExchTest, TheAccountRecordHoldsOnlyTheNamedProperties) {
  LedgerEnv& e = *env_;
  KmInfo k;
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("100202"), k, {10, 29, 34}));
  EXPECT_EQ(k.Code, QStringLiteral("100202"));
  EXPECT_EQ(k.CurrencyName, QStringLiteral("美元"));
  EXPECT_TRUE(k.IsLeaf);
  EXPECT_TRUE(k.IsBank);
  EXPECT_TRUE(k.Name.isEmpty());
  EXPECT_EQ(k.Grade, 0);
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("6001"), k, {3, 6, 7}));
  EXPECT_EQ(k.Name, QStringLiteral("主营业务收入"));
  EXPECT_EQ(k.Grade, 1);
  EXPECT_FALSE(k.IsDebit);
  EXPECT_FALSE(k.IsLeaf);
  EXPECT_TRUE(k.CurrencyName.isEmpty());
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("1604"), k, {19}));
  EXPECT_EQ(k.ItemClass, QStringLiteral("01"));
  EXPECT_FALSE(e.GetKmInfo(QStringLiteral("9999"), k, {3}));
  EXPECT_TRUE(k.Code.isEmpty());
  EXPECT_THROW(e.GetKmInfo(QStringLiteral("1001"), k, {3, 99}), DbError);

  // The full record tells a project-only account from one that keeps more.
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("1604"), k));
  EXPECT_TRUE(k.IsItemOnly);
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("1123"), k));
  EXPECT_FALSE(k.IsItemOnly);
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerEnvExchTest, kTestEngines, TestEngineName);

}  // namespace
