// The entry window's answers to the bill's line events, driven by keys: leaving
// a line checks the entry and runs the entry-time controls (deficit question,
// cheque registration stored with the voucher), Ctrl+L opens the entry's
// auxiliary items, the header is checked whole on the way into the entries,
// Enter at the end of a line opens the blank line, and the page label follows
// the current entry.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "EntryWindowDriver.h"
#include "outside/DbRecordset.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmDJPH.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmPz.h"

namespace {

class EventWindowTest : public EntryWindowDriver {
 protected:
  void SetUp() override {
    EntryWindowDriver::SetUp();
    // The offscreen platform gives the activation back to no window after a
    // dialog: the window's own keys need it.
    activateBeforeKey = true;
  }
  void Open() { OpenWindow(); }
  // A new voucher of type 记 on the login date; the cursor on line 1.
  void typeHead() {
    key(Qt::Key_F5);
    typeCell(QStringLiteral("记"));
    enter();
    enter();  // date
    enter();  // attachments
    ASSERT_EQ(bill()->Line(), 0);
  }
  // Digest, account, then the amount: a debit, else the credit; Enter ends
  // the line.
  void typeLine(const QString& digest, const QString& account, const QString& debit, const QString& credit) {
    ASSERT_EQ(bill()->Col(), PZBill::ColDigest);
    typeCell(digest);
    enter();
    typeCell(account);
    enter();
    while (bill()->Col() != PZBill::ColDebit && bill()->Line() >= 0) enter();
    if (!debit.isEmpty()) {
      typeCell(debit);
      enter();
      return;
    }
    enter();
    if (!credit.isEmpty()) typeCell(credit);
    enter();
  }
  void StoredRows(const QStringList& values) {
    conn_.Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                       "ccode, md, mc, ccus_id, cbill, cdigest) VALUES ") +
        values.join(QLatin1Char(',')));
  }
};

// ---- Leaving a line: the deficit control --------------------------------------

struct DeficitCase {
  const char* name;
  bool control;      // 赤字控制 on
  bool yes;          // the operator's answer
  const char* cash;  // debit on cash typed on line 1 first ("" none)
  const char* asked;
  int row, col;  // cursor afterwards
};

class DeficitTest : public EventWindowTest, public ::testing::WithParamInterface<DeficitCase> {};

TEST_P(DeficitTest, CashPaymentBelowZeroIsAskedWhenItsLineIsLeft) {
  const DeficitCase& c = GetParam();
  env_->options.CurRed = c.control;
  msg_.answer = c.yes;
  Open();
  typeHead();
  int payRow = 1;
  if (*c.cash) {
    typeLine(QStringLiteral("提现"), QStringLiteral("1001"), QString::fromUtf8(c.cash), {});
    payRow = 2;
  }
  ASSERT_EQ(bill()->Row(), payRow);
  typeLine(QStringLiteral("付款"), QStringLiteral("1001"), {}, QStringLiteral("100"));
  EXPECT_EQ(msg_.asked.join(QLatin1Char('|')), QString::fromUtf8(c.asked));
  EXPECT_EQ(bill()->Row(), payRow + c.row);
  EXPECT_EQ(bill()->Col(), c.col);
  // Whatever the answer, the totals row adds up what the cells show.
  Money debit, credit;
  for (int line = 0; line < bill()->Rows(); ++line) {
    debit += bill()->DebitAmount(line);
    credit += bill()->CreditAmount(line);
  }
  EXPECT_EQ(credit, Money::FromUnits(1000000));
  EXPECT_EQ(bill()->DebitTotal(), debit);
  EXPECT_EQ(bill()->CreditTotal(), credit);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeficitTest,
    ::testing::Values(
        DeficitCase{"ControlOff", false, false, "", "", 1, PZBill::ColDigest},
        DeficitCase{"NoKeepsTheCursorOnTheCredit", true, false, "",
                    "现金科目: 库存现金(1001)\r\n赤字金额: 贷 100.00\r\n是否继续", 0, PZBill::ColCredit},
        DeficitCase{"YesGoesOn", true, true, "",
                    "现金科目: 库存现金(1001)\r\n赤字金额: 贷 100.00\r\n是否继续", 1, PZBill::ColDigest},
        DeficitCase{"LinesAboveCount", true, false, "60",
                    "现金科目: 库存现金(1001)\r\n赤字金额: 贷 40.00\r\n是否继续", 0, PZBill::ColCredit},
        DeficitCase{"LinesAboveCover", true, false, "100", "", 1, PZBill::ColDigest}),
    [](const ::testing::TestParamInfo<DeficitCase>& i) { return std::string(i.param.name); });

TEST_F(EventWindowTest, RefusedPaymentIsAskedAgainAndTakenOnYes) {
  env_->options.CurRed = true;
  msg_.answer = false;
  Open();
  typeHead();
  typeLine(QStringLiteral("付款"), QStringLiteral("1001"), {}, QStringLiteral("100"));
  ASSERT_EQ(bill()->Row(), 1);
  msg_.answer = true;
  enter();
  EXPECT_EQ(msg_.asked.size(), 2);
  EXPECT_EQ(bill()->Row(), 2);
  // Back on the taken line and down again without a change: no question.
  key(Qt::Key_Up);
  ASSERT_EQ(bill()->Row(), 1);
  key(Qt::Key_Down);
  EXPECT_EQ(bill()->Row(), 2);
  EXPECT_EQ(msg_.asked.size(), 2);
}

// F6 with the cursor still on a changed line: the line's controls run
// before the voucher is stored, as leaving the line would run them.
TEST_F(EventWindowTest, SavingFromAnUnleftLineRunsItsControlsFirst) {
  env_->options.CurRed = true;
  msg_.answer = false;
  Open();
  typeHead();
  typeLine(QStringLiteral("收入"), QStringLiteral("6001"), QStringLiteral("100"), {});
  ASSERT_EQ(bill()->Row(), 2);
  typeCell(QStringLiteral("付款"));
  enter();
  typeCell(QStringLiteral("1001"));
  enter();
  while (bill()->Col() != PZBill::ColCredit && bill()->Line() >= 0) enter();
  typeCell(QStringLiteral("100"));
  key(Qt::Key_F6);
  EXPECT_EQ(msg_.asked.join(QLatin1Char('|')),
            QStringLiteral("现金科目: 库存现金(1001)\r\n赤字金额: 贷 100.00\r\n是否继续"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);

  msg_.answer = true;
  key(Qt::Key_F6);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = '1001' AND mc = 1000000")),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 2);
}

// The amount cell keeps an amount no voucher line can carry, with the limit
// said, and lets the largest one pass.
TEST_F(EventWindowTest, AmountAboveWhatALineCarriesIsKeptForCorrection) {
  Open();
  typeHead();
  typeCell(QStringLiteral("收入"));
  enter();
  typeCell(QStringLiteral("6001"));
  enter();
  while (bill()->Col() != PZBill::ColDebit && bill()->Line() >= 0) enter();
  for (const char* typed :
       {"10000000000000", "-9999999999999.991", "99999999999999", "123456789012345678901"}) {
    msg_.shown.clear();
    typeCell(QString::fromLatin1(typed));
    enter();
    EXPECT_EQ(msg_.Last(), QStringLiteral("金额超出范围：一条分录的金额不能超过9999999999999.99")) << typed;
    EXPECT_EQ(bill()->Col(), PZBill::ColDebit) << typed;
  }
  msg_.shown.clear();
  typeCell(QStringLiteral("9999999999999.99"));
  enter();
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();
  EXPECT_EQ(bill()->DebitAmount(0), Money::FromUnits(99'999'999'999'999'900LL));
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    window->grab().save(dir + QStringLiteral("/voucher_entry_line_limit.png"));
  }
}

// Under numbering by hand the number cell refuses a number no voucher can
// carry and keeps it for correction; the largest one passes.
TEST_F(EventWindowTest, ManualNumberAboveTheLargestIsRefusedWithAMessage) {
  env_->options.ManualProofNo = true;
  Open();
  key(Qt::Key_F5);
  typeCell(QStringLiteral("记"));
  enter();
  ASSERT_EQ(bill()->Col(), PZBill::HeadNumber);
  for (const char* typed : {"32768", "99999999999999999999"}) {
    typeCell(QString::fromLatin1(typed));
    enter();
    EXPECT_EQ(msg_.Last(), QStringLiteral("凭证号超出最大值32767")) << typed;
    EXPECT_EQ(bill()->Col(), PZBill::HeadNumber) << typed;
    EXPECT_EQ(bill()->HeadText(2), QString::fromLatin1(typed));
  }
  const int shown = msg_.shown.size();
  typeCell(QStringLiteral("32767"));
  enter();
  EXPECT_EQ(bill()->Col(), PZBill::HeadDate);
  EXPECT_EQ(bill()->HeadText(2), QStringLiteral("32767"));
  EXPECT_EQ(msg_.shown.size(), shown);
}

// A voucher filled from a common voucher has no line left by hand: its lines
// meet the deficit control at the save, and a No keeps it unstored.
TEST_F(EventWindowTest, CommonVoucherLinesMeetTheDeficitControlAtTheSave) {
  Open();
  typeHead();
  typeLine(QStringLiteral("收入"), QStringLiteral("6001"), QStringLiteral("100"), {});
  typeLine(QStringLiteral("付款"), QStringLiteral("1001"), {}, QStringLiteral("="));
  ASSERT_TRUE(window->StoreAsCommon(QStringLiteral("01"), QStringLiteral("付款"))) << msg_.Last().toStdString();
  key(Qt::Key_F6);
  ASSERT_EQ(Stored(), 2) << msg_.Last().toStdString();
  ASSERT_TRUE(msg_.asked.isEmpty());

  env_->options.CurRed = true;
  msg_.answer = false;
  ASSERT_TRUE(window->CallCommonVoucher(QStringLiteral("01")));
  key(Qt::Key_F6);
  EXPECT_EQ(msg_.asked.join(QLatin1Char('|')),
            QStringLiteral("现金科目: 库存现金(1001)\r\n赤字金额: 贷 100.00\r\n是否继续"));
  EXPECT_EQ(Stored(), 2);
  EXPECT_EQ(bill()->Row(), 2);

  msg_.answer = true;
  key(Qt::Key_F6);
  EXPECT_EQ(Stored(), 4) << msg_.Last().toStdString();
  EXPECT_EQ(msg_.asked.size(), 2);
}

// ---- Leaving a line: the entry rules ---------------------------------------

struct EntryRuleCase {
  const char* name;
  const char* digest;
  const char* debit;
  const char* refusal;
  int col;
};

class EntryRuleTest : public EventWindowTest, public ::testing::WithParamInterface<EntryRuleCase> {};

TEST_P(EntryRuleTest, FaultyEntryKeepsTheCursorOnItsCell) {
  const EntryRuleCase& c = GetParam();
  Open();
  typeHead();
  typeLine(QString::fromUtf8(c.digest), QStringLiteral("6001"), QString::fromUtf8(c.debit), {});
  EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.refusal));
  EXPECT_EQ(bill()->Row(), 1);
  EXPECT_EQ(bill()->Col(), c.col);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EntryRuleTest,
    ::testing::Values(EntryRuleCase{"NoDigest", "", "100", "摘要不能为空", PZBill::ColDigest},
                      EntryRuleCase{"NoAmount", "收入", "", "借方金额和贷方金额不能同时为0或不为0",
                                    PZBill::ColDebit}),
    [](const ::testing::TestParamInfo<EntryRuleCase>& i) { return std::string(i.param.name); });

// ---- Leaving a line: the cheque register --------------------------------------

TEST_F(EventWindowTest, UnregisteredChequeIsRegisteredAndStoredWithTheVoucher) {
  env_->options.Cheque = true;
  Open();
  typeHead();
  typeLine(QStringLiteral("付款"), QStringLiteral("6001"), QStringLiteral("100"), {});
  // The bank account asks for its settlement style and cheque number.
  onModal([](QWidget* w) {
    auto* dlg = qobject_cast<frmFZXInfor*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Box(8)->setText(QStringLiteral("202"));
    dlg->Box(9)->setText(QStringLiteral("ZP9"));
    dlg->OkButton()->click();
  });
  onModal([](QWidget* w) {
    auto* dlg = qobject_cast<frmDJPH*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Text1->setText(QStringLiteral("2026.03.09"));
    dlg->Text3->setText(QStringLiteral("李四"));
    dlg->Command1->click();
  });
  typeLine(QStringLiteral("付款"), QStringLiteral("1002"), {}, QStringLiteral("100"));
  EXPECT_EQ(seen, QStringList({QStringLiteral("frmFZXInfor"), QStringLiteral("frmDJPH")}));
  EXPECT_EQ(msg_.asked,
            QStringList({QStringLiteral("账号: 银行存款(1002)\r\n票号: ZP9\r\n此支票尚未登记,是否登记?")}));
  EXPECT_EQ(bill()->Row(), 3);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RP_cheque")), 0);  // not before the voucher

  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  auto rs =
      conn_.OpenRecordset(QStringLiteral("SELECT ccode, ccheque_id, dbill_date, cname, dout FROM RP_cheque"));
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Text(QStringLiteral("ccode")), QStringLiteral("1002"));
  EXPECT_EQ(rs->Text(QStringLiteral("ccheque_id")), QStringLiteral("ZP9"));
  EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), QStringLiteral("2026-03-09"));
  EXPECT_EQ(rs->Text(QStringLiteral("cname")), QStringLiteral("李四"));
  EXPECT_EQ(rs->Text(QStringLiteral("dout")), QStringLiteral("2026-03-10"));
}

TEST_F(EventWindowTest, RegisteredChequeIsMarkedUsedWithTheVoucher) {
  env_->options.Cheque = true;
  conn_.Execute(
      QStringLiteral("INSERT INTO RP_cheque (ccode, ccheque_id, dbill_date) VALUES ('1002', 'ZP5', "
                     "'2026-03-01')"));
  Open();
  typeHead();
  typeLine(QStringLiteral("付款"), QStringLiteral("6001"), QStringLiteral("100"), {});
  onModal([](QWidget* w) {
    auto* dlg = qobject_cast<frmFZXInfor*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Box(8)->setText(QStringLiteral("202"));
    dlg->Box(9)->setText(QStringLiteral("ZP5"));
    dlg->OkButton()->click();
  });
  typeLine(QStringLiteral("付款"), QStringLiteral("1002"), {}, QStringLiteral("100"));
  EXPECT_EQ(msg_.asked,
            QStringList({QStringLiteral("账号: 银行存款(1002)\r\n票号: ZP5\r\n此支票已登记过,是否报销?")}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RP_cheque WHERE dout IS NULL")), 1);
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RP_cheque WHERE dout = '2026-03-10'")), 1);
}

TEST_F(EventWindowTest, UsedChequeNumberIsCorrectedInTheEntrysItems) {
  env_->options.Cheque = true;
  msg_.answer = false;
  conn_.Execute(
      QStringLiteral("INSERT INTO RP_cheque (ccode, ccheque_id, dbill_date, dout) VALUES ('1002', "
                     "'ZP5', '2026-03-01', '2026-03-02')"));
  Open();
  typeHead();
  typeLine(QStringLiteral("付款"), QStringLiteral("6001"), QStringLiteral("100"), {});
  auto chequeBoxes = [](const char* number) {
    return [number](QWidget* w) {
      auto* dlg = qobject_cast<frmFZXInfor*>(w);
      ASSERT_NE(dlg, nullptr);
      dlg->Box(8)->setText(QStringLiteral("202"));
      dlg->Box(9)->setText(QString::fromLatin1(number));
      dlg->OkButton()->click();
    };
  };
  onModal(chequeBoxes("ZP5"));
  // No to "already used": the items open again for the cheque number.
  onModal(chequeBoxes("ZP6"));
  typeLine(QStringLiteral("付款"), QStringLiteral("1002"), {}, QStringLiteral("100"));
  EXPECT_EQ(seen, QStringList({QStringLiteral("frmFZXInfor"), QStringLiteral("frmFZXInfor")}));
  EXPECT_EQ(msg_.asked,
            QStringList({QStringLiteral("账号: 银行存款(1002)\r\n票号: ZP5\r\n此支票已报销,是否正确?")}));
  EXPECT_EQ(bill()->Row(), 2);
  EXPECT_EQ(bill()->AuxText(1), QStringLiteral("ZP6"));

  // The corrected number is looked up when the line is left again; without
  // registering it the entry is taken.
  enter();
  EXPECT_EQ(msg_.asked.value(1),
            QStringLiteral("账号: 银行存款(1002)\r\n票号: ZP6\r\n此支票尚未登记,是否登记?"));
  EXPECT_EQ(bill()->Row(), 3);
  EXPECT_EQ(seen.size(), 2);
}

// ---- Ctrl+L -------------------------------------------------------------------

TEST_F(EventWindowTest, CtrlLOpensTheAuxiliaryItemsOfTheEntry) {
  StoredRows(
      {QStringLiteral("(0, 3, '记', 1, 1, 1, '2026-03-10', '1122', 500000, 0, 'C02', 'demo', '赊销')"),
       QStringLiteral("(0, 3, '记', 1, 1, 2, '2026-03-10', '6001', 0, 500000, NULL, 'demo', '赊销')")});
  Open();
  ASSERT_EQ(window->EditState(), EditMode::Shown);
  bill()->FocusCell(0, PZBill::ColDigest);
  QString opened;
  onModal([&opened](QWidget* w) {
    auto* dlg = qobject_cast<frmFZXInfor*>(w);
    ASSERT_NE(dlg, nullptr);
    opened = dlg->Box(5)->text();
    dlg->Box(5)->setText(QStringLiteral("C01"));
    dlg->OkButton()->click();
  });
  key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(seen, QStringList({QStringLiteral("frmFZXInfor")}));
  EXPECT_EQ(opened, QStringLiteral("C02"));
  EXPECT_EQ(window->EditState(), EditMode::Changed);
  EXPECT_EQ(bill()->AuxText(10), QStringLiteral("C01"));

  // The sales line's account keeps no items: nothing opens.
  bill()->FocusCell(1, PZBill::ColDigest);
  key(Qt::Key_L, Qt::ControlModifier);
  // Any window the key opens is up before the key returns; none is.
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(seen.size(), 1);

  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = '1122' AND ccus_id = 'C01'")), 1);
}

TEST_F(EventWindowTest, CtrlLOnAnotherMakersVoucherIsRefusedWithoutTheDialog) {
  StoredRows(
      {QStringLiteral("(0, 3, '记', 1, 1, 1, '2026-03-10', '1122', 500000, 0, 'C01', '王五', '赊销')"),
       QStringLiteral("(0, 3, '记', 1, 1, 2, '2026-03-10', '6001', 0, 500000, NULL, '王五', '赊销')")});
  Open();
  bill()->FocusCell(0, PZBill::ColDigest);
  onModal([](QWidget*) {});
  key(Qt::Key_L, Qt::ControlModifier);
  // Any window the key opens is up before the key returns; none is.
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(seen, QStringList());
  EXPECT_EQ(msg_.Last(), QStringLiteral("不能修改他人填制的凭证"));
  EXPECT_EQ(window->EditState(), EditMode::Shown);
}

// ---- Header, new line, page label -------------------------------------------

TEST_F(EventWindowTest, HeaderWithoutTypeIsRefusedOnTheWayIntoTheEntries) {
  Open();
  key(Qt::Key_F5);
  bill()->FocusHead(PZBill::HeadDate);
  enter();
  enter();
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证类别不合法"));
  EXPECT_LT(bill()->Line(), 0);
}

struct NewLineCase {
  const char* name;
  const char* credit;  // second line's credit ("" no second line)
  int row;
  const char* digest;
};

class NewLineTest : public EventWindowTest, public ::testing::WithParamInterface<NewLineCase> {};

TEST_P(NewLineTest, EnterAtTheEndOfALineOpensTheBlankLine) {
  const NewLineCase& c = GetParam();
  Open();
  typeHead();
  typeLine(QStringLiteral("提现"), QStringLiteral("1001"), QStringLiteral("100"), {});
  if (*c.credit) typeLine(QStringLiteral("提现"), QStringLiteral("6001"), {}, QString::fromUtf8(c.credit));
  EXPECT_EQ(bill()->Row(), c.row);
  EXPECT_EQ(bill()->Col(), PZBill::ColDigest);
  EXPECT_EQ(bill()->DigestText(bill()->Line()), QString::fromUtf8(c.digest));
}

INSTANTIATE_TEST_SUITE_P(Balance, NewLineTest,
                         ::testing::Values(NewLineCase{"UnbalancedCarriesTheDigest", "", 2, "提现"},
                                           NewLineCase{"PartlyBalancedCarriesTheDigest", "40", 3, "提现"},
                                           NewLineCase{"BalancedStartsEmpty", "100", 3, ""}),
                         [](const ::testing::TestParamInfo<NewLineCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(EventWindowTest, PageLabelFollowsTheCurrentEntry) {
  QStringList rows;
  for (int i = 1; i <= 6; ++i)
    rows << QStringLiteral("(0, 3, '记', 1, 1, %1, '2026-03-10', '%2', %3, %4, NULL, 'demo', '结转')")
                .arg(i)
                .arg(i < 6 ? QStringLiteral("1001") : QStringLiteral("6001"))
                .arg(i < 6 ? 10000 : 0)
                .arg(i < 6 ? 0 : 50000);
  StoredRows(rows);
  Open();
  bill()->FocusCell(0, PZBill::ColDigest);
  EXPECT_EQ(bill()->HeadText(3), QStringLiteral("0001/0002"));
  for (int i = 1; i < 6; ++i) key(Qt::Key_Down);
  ASSERT_EQ(bill()->Row(), 6);
  EXPECT_EQ(bill()->HeadText(3), QStringLiteral("0002/0002"));
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    window->grab().save(dir + QStringLiteral("/voucher_second_page.png"));
  }
  key(Qt::Key_Up);
  EXPECT_EQ(bill()->HeadText(3), QStringLiteral("0001/0002"));
}

}  // namespace

namespace {

// An empty window has no voucher to change: typing is refused with the hint
// to start one through 增加, in the header as in an entry, and nothing starts.
TEST_F(EventWindowTest, TypingIntoAnEmptyWindowPointsToAddAndStartsNoVoucher) {
  Open();
  ASSERT_EQ(window->EditState(), EditMode::None);
  const QString head = bill()->HeadText(PZBill::HeadType);
  type(QStringLiteral("转"));
  EXPECT_EQ(window->EditState(), EditMode::None);
  EXPECT_EQ(msg_.Last(), QStringLiteral("请点击增加菜单进行增加凭证"));
  ASSERT_FALSE(msg_.Recorder().said.isEmpty());
  EXPECT_EQ(msg_.Recorder().said.last().icon, EngineReporter::Icon::Information);
  EXPECT_EQ(msg_.Recorder().said.last().caption, QStringLiteral("凭证"));
  EXPECT_EQ(bill()->HeadText(PZBill::HeadType), head);
  msg_.shown.clear();
  window->Bill()->FocusCell(0, PZBill::ColDebit);
  type(QStringLiteral("5"));
  EXPECT_EQ(msg_.shown, QStringList{QStringLiteral("请点击增加菜单进行增加凭证")});
  EXPECT_EQ(window->EditState(), EditMode::None);
  EXPECT_EQ(Stored(), 0);
}

}  // namespace
