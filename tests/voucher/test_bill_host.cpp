// The bill and its cell rules together, as the entry window joins them: a
// small host answers CellLeave with the currency and quantity rules, and the
// conversions are typed in by keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <map>

#include "VoucherFixture.h"
#include "voucher/BillCells.h"
#include "voucher/ui/PZBill.h"

namespace {

using namespace BillCells;

Money yuan(const char* text) { return Money::Parse(QString::fromUtf8(text)); }

// Keeps the stored figures of each row and applies the leave rules of the
// amount columns; every line counts as a new line.
class CurrencyHost {
 public:
  CurrencyHost(PZBill& bill, const ExchRule& exch, RecordingMessages& msg) : bill_(bill), msg_(msg) {
    ctx_.newLine = true;
    ctx_.hasCurrency = true;
    ctx_.exch = exch;
    QObject::connect(&bill, &PZBill::CellLeave,
                     [this](int line, int col, int& cancel) { leave(line, col, cancel); });
  }

 private:
  void leave(int line, int col, int& cancel) {
    if (col < PZBill::ColForeign) return;
    EntryFigures& e = figures_[bill_.TopRow() + line];
    e.foreign = bill_.ForeignAmount(line);
    e.rate = bill_.RateText(line).trimmed().toDouble();
    e.debit = bill_.DebitAmount(line);
    e.credit = bill_.CreditAmount(line);
    LeaveAnswer a;
    if (col == PZBill::ColForeign) {
      a = LeaveForeignCell(e, ctx_, msg_);
    } else if (col == PZBill::ColRate) {
      a = LeaveRateCell(e, ctx_, msg_);
    } else {
      a = LeaveAmountCell(e, col == PZBill::ColDebit, ctx_, msg_);
    }
    if (!a.accepted) {
      cancel = 0;
      return;
    }
    const bool filling = bill_.Filling();
    bill_.SetFilling(true);
    bill_.SetForeignAmount(line, e.foreign);
    bill_.SetRateText(line, RateText(e.rate, ctx_.exch.RateDecDgt).trimmed());
    bill_.SetDebitAmount(line, e.debit);
    bill_.SetCreditAmount(line, e.credit);
    bill_.SetFilling(filling);
  }

  PZBill& bill_;
  RecordingMessages& msg_;
  LeaveContext ctx_;
  std::map<int, EntryFigures> figures_;
};

class BillHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bill.resize(760, 480);
    bill.show();
    editor = bill.findChild<QLineEdit*>();
    bill.SetHasCurrency(true);
    bill.ShowCurrencyLine(0, true);
    bill.SetCurrencyText(0, QStringLiteral("美元"));
  }
  void type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(editor, c.toLatin1());
  }
  void enter() { QTest::keyClick(editor, Qt::Key_Return); }
  // From the type cell to the foreign amount of the first line.
  void toForeign() {
    for (int i = 0; i < 6; ++i) enter();
    ASSERT_TRUE(bill.IsActiveCell(0, PZBill::ColForeign));
  }

  PZBill bill;
  QLineEdit* editor = nullptr;
  RecordingMessages msg;
};

TEST_F(BillHostTest, ConversionsTypedIntoTheCells) {
  struct Case {
    bool byMul;
    const char* foreign;  // typed, "" leaves the cell empty
    const char* rate;
    const char* debit;
    const char* debitAfter;
    const char* foreignAfter;
    const char* rateAfter;
  };
  const Case cases[] = {
      {true, "100", "6.5", "", "650", "100", "6.5000"},    // home amount from foreign and rate
      {true, "", "6.5", "650", "650", "100", "6.5000"},    // foreign amount from home and rate
      {true, "100", "", "650", "650", "100", "6.5000"},    // rate from home and foreign
      {false, "1000", "20", "", "50", "1000", "20.0000"},  // a currency that divides
      {false, "", "20", "50", "50", "1000", "20.0000"},
      {true, "33.33", "7.1234", "", "237.42", "33.33", "7.1234"},
  };
  for (const auto& c : cases) {
    PZBill fresh;
    fresh.resize(760, 480);
    fresh.show();
    fresh.SetHasCurrency(true);
    fresh.ShowCurrencyLine(0, true);
    QLineEdit* ed = fresh.findChild<QLineEdit*>();
    const ExchRule exch{QStringLiteral("X"), c.byMul, 4, 0.5};
    CurrencyHost host(fresh, exch, msg);
    auto typeIn = [&](const char* text) {
      for (const char ch : std::string(text)) QTest::keyClick(ed, ch);
      QTest::keyClick(ed, Qt::Key_Return);
    };
    for (int i = 0; i < 6; ++i) QTest::keyClick(ed, Qt::Key_Return);
    ASSERT_TRUE(fresh.IsActiveCell(0, PZBill::ColForeign));
    typeIn(c.foreign);
    typeIn(c.rate);
    ASSERT_TRUE(fresh.IsActiveCell(0, PZBill::ColDebit)) << c.foreign << " " << c.rate;
    if (*c.debit) {
      typeIn(c.debit);
    } else {
      QTest::keyClick(ed, Qt::Key_Tab);  // leave the computed debit as it is
    }
    EXPECT_EQ(fresh.DebitAmount(0), yuan(c.debitAfter)) << c.foreign << " " << c.rate << " " << c.debit;
    EXPECT_EQ(fresh.ForeignAmount(0), yuan(c.foreignAfter)) << c.foreign << " " << c.rate << " " << c.debit;
    EXPECT_EQ(fresh.RateText(0), QString::fromUtf8(c.rateAfter))
        << c.foreign << " " << c.rate << " " << c.debit;
  }
  EXPECT_TRUE(msg.asked.isEmpty());
}

TEST_F(BillHostTest, DisagreeingDebitAsksAndNoKeepsTheFocus) {
  CurrencyHost host(bill, {QStringLiteral("美元"), true, 4, 0.5}, msg);
  toForeign();
  type(QStringLiteral("100"));
  enter();
  type(QStringLiteral("6.5"));
  enter();
  ASSERT_EQ(bill.DebitAmount(0), yuan("650"));
  editor->selectAll();
  type(QStringLiteral("700"));
  msg.answer = false;
  enter();
  ASSERT_EQ(msg.asked.size(), 1);
  EXPECT_TRUE(msg.asked[0].startsWith(QStringLiteral("[金额 - 外币*汇率]超出误差, 是否确认?")));
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColDebit));
  EXPECT_EQ(editor->text(), QStringLiteral("700"));
  msg.answer = true;
  enter();
  EXPECT_EQ(bill.Row(), 2);
  EXPECT_EQ(bill.DebitAmount(0), yuan("700"));
}

}  // namespace
