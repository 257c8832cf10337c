// Foreign currency and quantity in the entry window, typed by keys: the rate
// an account's currency brings, the conversions between foreign amount, rate
// and home amount, quantity and unit price, and what a saved voucher stores.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EntryWindowDriver.h"
#include "outside/AccSchema.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"
#include "voucher/BillCells.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmPz.h"

namespace {

Money yuan(const char* text) { return Money::Parse(QString::fromUtf8(text)); }

class EntryCurrencyTest : public EntryWindowDriver {
 protected:
  void SetUp() override {
    EntryWindowDriver::SetUp();
    addCurrencyAccounts();
    OpenWindow();
  }

  // The fixture's chart keeps no currency or unit: add accounts that do, the
  // currency tables of the account set and their rates.
  void addCurrencyAccounts() {
    auto account = [this](const char* code, const char* name, const char* currency, const char* unit) {
      VoucherAccount a;
      a.Code = QString::fromUtf8(code);
      a.Name = QString::fromUtf8(name);
      a.ClassName = QStringLiteral("资产");
      a.CurrencyName = QString::fromUtf8(currency);
      a.Measure = QString::fromUtf8(unit);
      env_->chart.insert(a.Code, a);
      conn_.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) VALUES (?, ?, 1)"), {a.Code, a.Name});
    };
    account("1003", "美元存款", "美元", "");
    account("1004", "日元存款", "日元", "");
    account("1005", "港币存款", "港币", "");
    account("1406", "原材料", "", "吨");
    const auto tables = AccSchema::Tables();
    for (const char* t : {"foreigncurrency", "exch"})
      AccSchema::EnsureTable(conn_, *AccSchema::FindTable(tables, QString::fromUtf8(t)));
    const QString currency = QStringLiteral(
        "INSERT INTO foreigncurrency (cexch_name, cexch_code, bcal, iRateDec, nErrorRate) VALUES (?, ?, ?, "
        "4, "
        "0.5)");
    conn_.Execute(currency, {QStringLiteral("美元"), QStringLiteral("USD"), 1});
    conn_.Execute(currency, {QStringLiteral("日元"), QStringLiteral("JPY"), 0});
    conn_.Execute(currency, {QStringLiteral("港币"), QStringLiteral("HKD"), 1});
    const QString fixed =
        QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES (?, ?, 1, ?)");
    conn_.Execute(fixed, {QStringLiteral("美元"), 3, 6.5});
    conn_.Execute(fixed, {QStringLiteral("美元"), 4, 6.9});
    conn_.Execute(fixed, {QStringLiteral("日元"), 3, 20});
    const QString day =
        QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, cdate, nday) VALUES (?, 3, 2, ?, ?)");
    conn_.Execute(day, {QStringLiteral("美元"), QStringLiteral("2026-03-05"), 6.6});
    conn_.Execute(day, {QStringLiteral("美元"), QStringLiteral("2026-03-12"), 6.7});
    env_->options.XchgRateStl = true;
  }

  // An empty text clears the cell with Delete.
  void typeCell(const QString& text) {
    if (text.isEmpty()) {
      editor->selectAll();
      key(Qt::Key_Delete);
    } else {
      EntryWindowDriver::typeCell(text);
    }
  }
  // A new voucher of type 记 on the login date; focus on the first digest.
  void typeHead() { EntryWindowDriver::typeHead(QStringLiteral("记"), QString()); }
  // Digest and account of the line under the cursor; the focus then goes on
  // as the window sends it.
  void typeAccount(const QString& code) {
    ASSERT_EQ(bill()->Col(), PZBill::ColDigest);
    typeCell(QStringLiteral("摘要"));
    enter();
    typeCell(code);
    enter();
    QApplication::setActiveWindow(window.get());
  }
  // Answers the next auxiliary dialog with texts by box (0 quantity, 1 unit
  // price) and confirms it.
  [[nodiscard]] std::shared_ptr<ModalWatch> answerAux(const QMap<int, QString>& boxes) {
    return WhenShows<frmFZXInfor>([boxes](frmFZXInfor* dlg) {
      for (auto it = boxes.begin(); it != boxes.end(); ++it) dlg->Box(it.key())->setText(it.value());
      dlg->OkButton()->click();
      if (dlg->isVisible()) dlg->CancelButton()->click();
    });
  }
};

TEST_F(EntryCurrencyTest, AccountsCurrencyBringsTheRateOfTheRule) {
  struct Case {
    const char* account;
    bool fixed;        // fixed rates of the period, else the day rate in force
    const char* rate;  // rate cell after leaving the account
  };
  const Case cases[] = {
      {"1003", true, "6.5000"},   // period 3's fixed rate
      {"1003", false, "6.6000"},  // the day rate of 03-05 is in force on 03-10
      {"1004", true, "20.0000"},
      {"1005", true, ""},  // no rate recorded: the operator types it
  };
  for (const Case& c : cases) {
    env_->options.XchgRateStl = c.fixed;
    typeHead();
    typeAccount(QString::fromUtf8(c.account));
    EXPECT_TRUE(bill()->HasCurrency()) << c.account;
    EXPECT_TRUE(bill()->CurrencyLineShown(0)) << c.account;
    EXPECT_TRUE(bill()->IsActiveCell(0, PZBill::ColForeign)) << c.account;
    EXPECT_EQ(bill()->RateText(0), QString::fromUtf8(c.rate)) << c.account << " fixed " << c.fixed;
    EXPECT_EQ(bill()->CurrencyText(0), env_->chart.value(QString::fromUtf8(c.account)).CurrencyName);
    window->CancelChange();
  }
}

// Questions about amounts that disagree with foreign amount x rate.
int Disagreements(const RecordingMessages& msg) {
  int n = 0;
  for (const QString& q : msg.asked)
    if (q.startsWith(QStringLiteral("[金额 - 外币"))) ++n;
  return n;
}

TEST_F(EntryCurrencyTest, ConversionsOfANewLine) {
  struct Case {
    const char* account;
    const char* foreign;  // typed into the cell; "" leaves it empty
    const char* rate;     // typed; nullptr keeps the rate the account brought
    const char* debit;    // typed; nullptr leaves the computed one
    const char* debitAfter;
    const char* foreignAfter;
    const char* rateAfter;
  };
  const Case cases[] = {
      // home amount = foreign x rate
      {"1003", "100", nullptr, nullptr, "650", "100", "6.5000"},
      // a currency that divides: home amount = foreign / rate
      {"1004", "1000", nullptr, nullptr, "50", "1000", "20.0000"},
      // foreign amount back from the home amount
      {"1003", "", nullptr, "650", "650", "100", "6.5000"},
      {"1004", "", nullptr, "50", "50", "1000", "20.0000"},
      // a typed rate instead of the table's
      {"1003", "", "7", "700", "700", "100", "7.0000"},
      // no rate recorded: it follows from both amounts, to four decimals
      {"1005", "100", nullptr, "123.45", "123.45", "100", "1.2345"},
  };
  for (const Case& c : cases) {
    const QString what =
        QStringLiteral("%1 %2/%3/%4")
            .arg(QString::fromUtf8(c.account), QString::fromUtf8(c.foreign),
                 QString::fromUtf8(c.rate ? c.rate : "-"), QString::fromUtf8(c.debit ? c.debit : "-"));
    typeHead();
    typeAccount(QString::fromUtf8(c.account));
    ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColForeign)) << what.toStdString();
    typeCell(QString::fromUtf8(c.foreign));
    enter();
    if (c.rate) typeCell(QString::fromUtf8(c.rate));
    enter();
    ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColDebit)) << what.toStdString();
    if (c.debit) typeCell(QString::fromUtf8(c.debit));
    key(Qt::Key_Tab);
    EXPECT_EQ(bill()->DebitAmount(0), yuan(c.debitAfter)) << what.toStdString();
    EXPECT_EQ(bill()->ForeignAmount(0), yuan(c.foreignAfter)) << what.toStdString();
    EXPECT_EQ(bill()->RateText(0), QString::fromUtf8(c.rateAfter)) << what.toStdString();
    window->CancelChange();
  }
  EXPECT_EQ(Disagreements(msg_), 0) << msg_.asked.join(QLatin1Char('|')).toStdString();
}

TEST_F(EntryCurrencyTest, RateFollowsFromBothAmountsWhileTheLineIsNew) {
  typeHead();
  typeAccount(QStringLiteral("1005"));  // no rate recorded
  enter();
  enter();
  typeCell(QStringLiteral("650"));
  key(Qt::Key_Tab);
  // Back along the same line to the foreign amount.
  for (int i = 0; i < 3; ++i) key(Qt::Key_Backtab);
  ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColForeign));
  typeCell(QStringLiteral("100"));
  key(Qt::Key_Tab);
  EXPECT_EQ(bill()->RateText(0), QStringLiteral("6.5000"));
  EXPECT_EQ(bill()->DebitAmount(0), yuan("650"));
  EXPECT_EQ(Disagreements(msg_), 0);
}

TEST_F(EntryCurrencyTest, DisagreeingAmountAsksAndNoKeepsTheFocus) {
  typeHead();
  typeAccount(QStringLiteral("1003"));
  typeCell(QStringLiteral("100"));
  enter();
  enter();
  ASSERT_EQ(bill()->DebitAmount(0), yuan("650"));
  typeCell(QStringLiteral("700"));
  msg_.answer = false;
  enter();
  ASSERT_EQ(msg_.asked.size(), 1);
  EXPECT_TRUE(msg_.asked[0].startsWith(QStringLiteral("[金额 - 外币*汇率]超出误差, 是否确认?")))
      << msg_.asked[0].toStdString();
  EXPECT_TRUE(bill()->IsActiveCell(0, PZBill::ColDebit));
  msg_.answer = true;
  enter();
  EXPECT_EQ(bill()->Row(), 2);
  EXPECT_EQ(bill()->DebitAmount(0), yuan("700"));
}

TEST_F(EntryCurrencyTest, F11ComputesOneFigureBackFromTheOthers) {
  struct Case {
    const char* foreign;  // typed, then Tab
    const char* rate;     // typed (nullptr keeps the table's 6.5), then Tab
    const char* debit;    // typed (nullptr keeps the computed one), then Tab
    int back;             // Backtab from the credit cell: 1 debit, 2 rate, 3 foreign amount
    const char* debitAfter;
    const char* foreignAfter;
    const char* rateAfter;
  };
  const Case cases[] = {
      {"100", "7", nullptr, 2, "650", "100", "6.5000"},    // rate = 650 / 100
      {"120", nullptr, "650", 3, "650", "100", "6.5000"},  // foreign amount = 650 / 6.5
      {"100", nullptr, "700", 1, "650", "100", "6.5000"},  // debit = 100 x 6.5
  };
  for (const Case& c : cases) {
    const QString what = QStringLiteral("F11 at %1").arg(c.back);
    typeHead();
    typeAccount(QStringLiteral("1003"));
    typeCell(QString::fromUtf8(c.foreign));
    key(Qt::Key_Tab);
    if (c.rate) typeCell(QString::fromUtf8(c.rate));
    key(Qt::Key_Tab);
    if (c.debit) typeCell(QString::fromUtf8(c.debit));
    key(Qt::Key_Tab);
    ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColCredit)) << what.toStdString();
    // The typed figure disagreed and was kept (the question answered Yes).
    EXPECT_EQ(Disagreements(msg_), 1) << what.toStdString();
    msg_.asked.clear();
    for (int i = 0; i < c.back; ++i) key(Qt::Key_Backtab);
    key(Qt::Key_F11);
    EXPECT_EQ(bill()->DebitAmount(0), yuan(c.debitAfter)) << what.toStdString();
    EXPECT_EQ(bill()->ForeignAmount(0), yuan(c.foreignAfter)) << what.toStdString();
    EXPECT_EQ(bill()->RateText(0), QString::fromUtf8(c.rateAfter)) << what.toStdString();
    // Leaving the cell finds the figures agreeing.
    key(Qt::Key_Tab);
    EXPECT_EQ(Disagreements(msg_), 0) << what.toStdString();
    window->CancelChange();
    msg_.asked.clear();
  }
}

TEST_F(EntryCurrencyTest, QuantityAndUnitPrice) {
  struct Case {
    const char* quantity;  // typed into the dialog
    const char* price;
    const char* debit;  // typed afterwards; nullptr leaves the amount as it is
    const char* debitAfter;
    const char* quantityAfter;
    const char* priceAfter;
  };
  const Case cases[] = {
      {"4", "2.5", nullptr, "10", "4.00", "2.50"},  // quantity x price gives the amount
      {"", "2.5", "10", "10", "4.00", "2.50"},      // amount / price gives the quantity
      {"4", "", "12", "12", "4.00", "3.00"},        // amount / quantity gives the price
  };
  for (const Case& c : cases) {
    const QString what =
        QStringLiteral("%1 x %2").arg(QString::fromUtf8(c.quantity), QString::fromUtf8(c.price));
    typeHead();
    auto aux = answerAux({{0, QString::fromUtf8(c.quantity)}, {1, QString::fromUtf8(c.price)}});
    typeAccount(QStringLiteral("1406"));
    ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColDebit)) << what.toStdString();
    if (c.debit) typeCell(QString::fromUtf8(c.debit));
    key(Qt::Key_Tab);
    EXPECT_EQ(bill()->DebitAmount(0), yuan(c.debitAfter)) << what.toStdString();
    EXPECT_EQ(bill()->AuxText(2), QString::fromUtf8(c.quantityAfter)) << what.toStdString();
    EXPECT_EQ(bill()->AuxText(3), QStringLiteral("吨")) << what.toStdString();
    EXPECT_EQ(bill()->AuxText(5), QString::fromUtf8(c.priceAfter)) << what.toStdString();
    window->CancelChange();
  }
}

TEST_F(EntryCurrencyTest, ForeignAndQuantityLinesAreStoredAndShownAgain) {
  typeHead();
  // 4 t at 2.50
  auto aux = answerAux({{0, QStringLiteral("4")}, {1, QStringLiteral("2.5")}});
  typeAccount(QStringLiteral("1406"));
  enter();
  // USD 100 at 6.5
  typeAccount(QStringLiteral("1003"));
  typeCell(QStringLiteral("100"));
  enter();
  enter();
  enter();
  // JPY 13,200 at 20, moved to the credit side by the space bar
  typeAccount(QStringLiteral("1004"));
  typeCell(QStringLiteral("13200"));
  enter();
  enter();
  ASSERT_EQ(bill()->DebitAmount(2), yuan("660"));
  type(QStringLiteral(" "));
  ASSERT_TRUE(bill()->IsActiveCell(2, PZBill::ColCredit));
  enter();
  QApplication::setActiveWindow(window.get());
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();

  auto rs =
      conn_.OpenRecordset(QStringLiteral("SELECT inid, ccode, cexch_name, md, mc, md_f, mc_f, nfrat, nd_s, "
                                         "nc_s FROM GL_accvouch ORDER BY inid"));
  QStringList rows;
  for (; !rs->Eof(); rs->MoveNext())
    rows << QStringLiteral("%1 %2 [%3] %4/%5 f%6/%7 r%8 q%9/%10")
                .arg(rs->Int(QStringLiteral("inid")))
                .arg(rs->Text(QStringLiteral("ccode")), rs->IsNull(QStringLiteral("cexch_name"))
                                                            ? QStringLiteral("null")
                                                            : rs->Text(QStringLiteral("cexch_name")))
                .arg(rs->Int(QStringLiteral("md")))
                .arg(rs->Int(QStringLiteral("mc")))
                .arg(rs->Int(QStringLiteral("md_f")))
                .arg(rs->Int(QStringLiteral("mc_f")))
                .arg(rs->Dbl(QStringLiteral("nfrat")))
                .arg(rs->Dbl(QStringLiteral("nd_s")))
                .arg(rs->Dbl(QStringLiteral("nc_s")));
  EXPECT_EQ(rows, QStringList({QStringLiteral("1 1406 [null] 100000/0 f0/0 r0 q4/0"),
                               QStringLiteral("2 1003 [美元] 6500000/0 f1000000/0 r6.5 q0/0"),
                               QStringLiteral("3 1004 [日元] 0/6600000 f0/132000000 r20 q0/0")}));

  // Shown again from the store: the currency lines with their figures.
  EXPECT_TRUE(bill()->HasCurrency());
  EXPECT_FALSE(bill()->CurrencyLineShown(0));
  EXPECT_TRUE(bill()->CurrencyLineShown(1));
  EXPECT_EQ(bill()->ForeignAmount(1), yuan("100"));
  EXPECT_EQ(bill()->RateText(1), QStringLiteral("6.5000"));
  EXPECT_EQ(bill()->ForeignAmount(2), yuan("13200"));
  EXPECT_EQ(bill()->CurrencyText(2), QStringLiteral("日元"));
  // The first entry's quantity in the auxiliary area.
  EXPECT_EQ(bill()->AuxText(2), QStringLiteral("4.00"));
  EXPECT_EQ(bill()->AuxText(5), QStringLiteral("2.50"));
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    window->grab().save(dir + QStringLiteral("/voucher_entry_currency.png"));
  }

  // A new voucher after it starts without the currency columns.
  typeHead();
  EXPECT_FALSE(bill()->HasCurrency());
}

TEST_F(EntryCurrencyTest, StoredLineOnlyWarnsWhenItsFiguresDisagree) {
  typeHead();
  typeAccount(QStringLiteral("1003"));
  typeCell(QStringLiteral("100"));
  enter();
  enter();
  enter();
  typeAccount(QStringLiteral("6001"));
  key(Qt::Key_Tab);
  typeCell(QStringLiteral("="));
  enter();
  QApplication::setActiveWindow(window.get());
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();

  // The stored voucher is changed: its line is no new line, so a new foreign
  // amount is checked against the home amount, not converted into it.
  bill()->FocusCell(0, PZBill::ColForeign);
  typeCell(QStringLiteral("120"));
  msg_.answer = false;
  enter();
  ASSERT_EQ(Disagreements(msg_), 1);
  EXPECT_TRUE(msg_.asked.last().startsWith(
      QStringLiteral("[金额 - 外币*汇率]超出误差, 是否确认?\r\n[650.00 - 120*6.5000]")))
      << msg_.asked.last().toStdString();
  EXPECT_TRUE(bill()->IsActiveCell(0, PZBill::ColForeign));
  msg_.answer = true;
  enter();
  EXPECT_EQ(bill()->DebitAmount(0), yuan("650"));
  EXPECT_EQ(bill()->ForeignAmount(0), yuan("120"));
  EXPECT_EQ(window->EditState(), EditMode::Changed);
}

TEST_F(EntryCurrencyTest, SpaceBarMovesAStoredLineWithItsForeignAmount) {
  typeHead();
  typeAccount(QStringLiteral("1003"));
  typeCell(QStringLiteral("100"));
  enter();
  enter();
  enter();
  typeAccount(QStringLiteral("6001"));
  key(Qt::Key_Tab);
  typeCell(QStringLiteral("="));
  enter();
  QApplication::setActiveWindow(window.get());
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"));

  // Both stored lines change sides by the space bar alone.
  bill()->FocusCell(0, PZBill::ColDebit);
  type(QStringLiteral(" "));
  ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColCredit));
  bill()->FocusCell(1, PZBill::ColCredit);
  type(QStringLiteral(" "));
  ASSERT_TRUE(bill()->IsActiveCell(1, PZBill::ColDebit));
  QApplication::setActiveWindow(window.get());
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Disagreements(msg_), 0) << msg_.asked.join(QLatin1Char('|')).toStdString();
  auto rs =
      conn_.OpenRecordset(QStringLiteral("SELECT ccode, md, mc, md_f, mc_f FROM GL_accvouch ORDER BY inid"));
  QStringList rows;
  for (; !rs->Eof(); rs->MoveNext())
    rows << QStringLiteral("%1 %2/%3 f%4/%5")
                .arg(rs->Text(QStringLiteral("ccode")))
                .arg(rs->Int(QStringLiteral("md")))
                .arg(rs->Int(QStringLiteral("mc")))
                .arg(rs->Int(QStringLiteral("md_f")))
                .arg(rs->Int(QStringLiteral("mc_f")));
  EXPECT_EQ(rows, QStringList(
                      {QStringLiteral("1003 0/6500000 f0/1000000"), QStringLiteral("6001 6500000/0 f0/0")}));
}

// The facts the window needs, as the ledger environment answers them from a
// real account set: each account's unit, currency and user-defined items,
// the price, rate and money options, the currency record and its rates.
class LedgerCurrencyFactsTest : public ::testing::Test {
 protected:
  void SetUp() override { set = std::make_unique<TestAccountSet>(TestAccountSet::Create()); }
  void Bind() {
    ledger = std::make_unique<LedgerEnv>();
    ledger->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->plain().id,
                 QDate(set->year(), 3, 15));
    env = std::make_unique<LedgerVoucherEnv>(*ledger, &msg);
  }
  void TearDown() override {
    env.reset();
    ledger.reset();
    set.reset();
  }
  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> ledger;
  std::unique_ptr<LedgerVoucherEnv> env;
  RecordingMessages msg;
};

TEST_F(LedgerCurrencyFactsTest, AccountsCarryUnitCurrencyAndUserDefinedItems) {
  set->acc().Execute(QStringLiteral("UPDATE code SET bDefine3 = 1, bDefine10 = 1 WHERE ccode = '1403'"));
  Bind();
  struct Case {
    const char* code;
    const char* measure;
    const char* currency;
    QList<int> defines;  // user-defined items kept, 1..10
  };
  const Case cases[] = {
      {"100202", "", "美元", {}},
      {"1403", "吨", "", {3, 10}},
      {"1001", "", "", {}},
  };
  for (const Case& c : cases) {
    VoucherAccount km;
    ASSERT_TRUE(env->GetKmInfo(QString::fromUtf8(c.code), km)) << c.code;
    EXPECT_EQ(km.Measure, QString::fromUtf8(c.measure)) << c.code;
    EXPECT_EQ(km.CurrencyName, QString::fromUtf8(c.currency)) << c.code;
    QList<int> kept;
    for (int i = 0; i < 10; ++i)
      if (km.UseDefine[i]) kept << i + 1;
    EXPECT_EQ(kept, c.defines) << c.code;
  }
}

TEST_F(LedgerCurrencyFactsTest, OptionsOfPricesRatesAndMoney) {
  {
    Bind();
    const VoucherOptions o = env->Options();
    // A new account set: fixed rates, two decimals for prices and money.
    EXPECT_EQ(o.PriceDecDgt, 2);
    EXPECT_TRUE(o.XchgRateStl);
    EXPECT_EQ(o.MoneyDecDgt, 2);
  }
  TearDown();
  SetUp();
  set->withOption(QStringLiteral("GL"), QStringLiteral("iPriceDecDgt"), QStringLiteral("4"));
  set->withOption(QStringLiteral("AA"), QStringLiteral("iXchgRateStl"), QStringLiteral("False"));
  set->withOption(QStringLiteral("GL"), QStringLiteral("iMoneyDecDgt"), QStringLiteral("3"));
  Bind();
  const VoucherOptions o = env->Options();
  EXPECT_EQ(o.PriceDecDgt, 4);
  EXPECT_FALSE(o.XchgRateStl);
  EXPECT_EQ(o.MoneyDecDgt, 3);
}

TEST_F(LedgerCurrencyFactsTest, CurrencyRecordAndItsRates) {
  DbConnection& acc = set->acc();
  acc.Execute(
      QStringLiteral("UPDATE foreigncurrency SET iRateDec = 4, nErrorRate = 0.05 WHERE cexch_name = ?"),
      {QStringLiteral("美元")});
  acc.Execute(QStringLiteral("INSERT INTO foreigncurrency (cexch_name, cexch_code, bcal) VALUES (?, ?, 0)"),
              {QStringLiteral("日元"), QStringLiteral("JPY")});
  const QString day =
      QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, cdate, nday) VALUES (?, ?, 2, ?, ?)");
  acc.Execute(day, {QStringLiteral("美元"), 3, QStringLiteral("%1-03-02").arg(set->year()), 7.2});
  acc.Execute(day, {QStringLiteral("美元"), 3, QStringLiteral("%1-03-20").arg(set->year()), 7.3});
  Bind();

  BillCells::ExchRule usd;
  ASSERT_TRUE(env->GetExchInfo(QStringLiteral("美元"), usd));
  EXPECT_EQ(usd.ExchName, QStringLiteral("美元"));
  EXPECT_TRUE(usd.CalcByMul);
  EXPECT_EQ(usd.RateDecDgt, 4);
  EXPECT_DOUBLE_EQ(usd.ErrLimit, 0.05);
  BillCells::ExchRule jpy;
  ASSERT_TRUE(env->GetExchInfo(QStringLiteral("日元"), jpy));
  EXPECT_FALSE(jpy.CalcByMul);
  BillCells::ExchRule none;
  EXPECT_FALSE(env->GetExchInfo(QStringLiteral("英镑"), none));
  EXPECT_TRUE(none.ExchName.isEmpty());

  const int y = set->year();
  struct Case {
    const char* currency;
    int kind;  // 1 by date, 2 by period
    QDate date;
    int period;
    double rate;
  };
  const Case cases[] = {
      {"美元", 2, {}, 3, 7.1},               // the fixed rate every period has
      {"美元", 1, QDate(y, 3, 15), 0, 7.2},  // the day rate of 03-02 is in force
      {"美元", 1, QDate(y, 3, 20), 0, 7.3},
      {"美元", 1, QDate(y, 3, 1), 0, 0},  // before any day rate
      {"日元", 2, {}, 3, 0},              // no rate recorded
      {"英镑", 2, {}, 3, 0},              // no such currency
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(env->GetExchRate(QString::fromUtf8(c.currency), c.kind, c.date, c.period), c.rate)
        << c.currency << " kind " << c.kind << " " << c.date.toString(Qt::ISODate).toStdString();
}

}  // namespace
