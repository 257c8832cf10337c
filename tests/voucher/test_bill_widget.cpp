// The voucher bill driven by keys alone, offscreen: Enter moves and raises
// the leave events, space and "=" act on the amounts, F2 asks for a
// reference, refusals keep the focus; a filled bill is left as a picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "EntryWindowDriver.h"
#include "voucher/ui/PZBill.h"

namespace {

// Drives one PZBill by synthetic key presses and checks where the focus lands, what the cells hold
// and which signals came out. The keys go to the line edit found inside the bill; the fixture
// appends every leave and enter signal to `events`, and a test connects handlers of its own when
// it plays the host. Handlers answer through int references: 0 refuses or drops, an untouched
// value accepts. fillHead walks the header and ends in the digest of the first line, where the
// body tests start. Lines count from 0 at the top of the visible part, rows from 1 over the whole
// voucher.
Money yuan(const char* text) { return Money::Parse(QString::fromUtf8(text)); }

class BillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bill.resize(760, 480);
    bill.show();
    editor = bill.findChild<QLineEdit*>();
    // A fatal failure in SetUp keeps the test body from running, so no test sends keys to a null
    // editor.
    ASSERT_NE(editor, nullptr);
    // These recorders never touch the int references, so they refuse nothing. Qt calls slots in
    // the order of connection, so a leave is recorded here before a test's own handler can refuse
    // it.
    QObject::connect(&bill, &PZBill::HeadCellLeave,
                     [this](int col, int&) { events << QStringLiteral("head%1").arg(col); });
    QObject::connect(&bill, &PZBill::HeadLeave, [this](int&) { events << QStringLiteral("headLeave"); });
    QObject::connect(&bill, &PZBill::CellLeave, [this](int line, int col, int&) {
      // Line counted from 0, then the column number: leaving the debit of the first line is
      // recorded as "leave0.4", entering its credit as "enter0.5".
      events << QStringLiteral("leave%1.%2").arg(line).arg(col);
    });
    QObject::connect(&bill, &PZBill::CellEnter, [this](int line, int col) {
      events << QStringLiteral("enter%1.%2").arg(line).arg(col);
    });
    QObject::connect(&bill, &PZBill::RowLeave, [this](int&) { events << QStringLiteral("rowLeave"); });
    QObject::connect(&bill, &PZBill::RowChang, [this] { events << QStringLiteral("rowChang"); });
  }

  // Texts hold Chinese characters, which the char form of QTest::keyClick cannot carry; they go
  // through the shared TypeText, while key() serves the keys that only move or command.
  void type(const QString& text) { TypeText(editor, text); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(editor, k, m); }
  void enter() { key(Qt::Key_Return); }

  // Type, date and attachments, then Enter into the first line.
  void fillHead() {
    // Needs the focus in the type cell, as it is on a fresh bill. Each of the four Enters leaves
    // one header cell; the fourth also leaves the header as a whole.
    type(QStringLiteral("记"));
    enter();
    enter();  // number left to the system
    type(QStringLiteral("2026.12.17"));
    enter();
    type(QStringLiteral("2"));
    enter();
  }

  // googletest builds a new fixture object for each test, so bill, focus and events start fresh;
  // the editor belongs to the bill and goes with it.
  PZBill bill;
  QLineEdit* editor = nullptr;
  QStringList events;
};

TEST_F(BillTest, EnterWalksTheHeaderIntoTheFirstLine) {
  fillHead();
  // The number cell raises its leave event although nothing was typed there, and headLeave comes
  // between the last header cell and the entry into the body, which is the host's last chance to
  // refuse.
  EXPECT_EQ(events, (QStringList{"head0", "head1", "head2", "head3", "headLeave", "enter0.0"}));
  // HeadText counts texts, not the cells that Enter visits: title 0, type 1, number 2, date 4,
  // attachments 5. The leave events number the four visited cells 0 to 3, so the date is cell 2
  // but text 4.
  EXPECT_EQ(bill.HeadText(1), QStringLiteral("记"));
  EXPECT_EQ(bill.HeadText(4), QStringLiteral("2026.12.17"));
  EXPECT_EQ(bill.HeadText(5), QStringLiteral("2"));
  EXPECT_EQ(bill.Line(), 0);
  EXPECT_EQ(bill.Col(), PZBill::ColDigest);
}

TEST_F(BillTest, DisabledNumberCellIsSkipped) {
  // The 2 is the text index of the number, not HeadDate, which is cell 2 of the walk. One Enter
  // must then go from the type directly to the date.
  bill.SetHeadEnabled(2, false);
  enter();
  EXPECT_TRUE(bill.IsActiveCell(-1, PZBill::HeadDate));
}

TEST_F(BillTest, RefusedHeaderCellKeepsTheFocusAndText) {
  QObject::connect(&bill, &PZBill::HeadCellLeave, [this](int col, int& cancel) {
    // The handler reads the date back from the bill, so the typed text must be stored there before
    // the leave signal is raised. Despite its name, `cancel` refuses when it becomes 0.
    if (col == PZBill::HeadDate && bill.HeadText(4) == QStringLiteral("2026.13.01")) cancel = 0;
  });
  enter();
  enter();
  type(QStringLiteral("2026.13.01"));
  enter();
  EXPECT_TRUE(bill.IsActiveCell(-1, PZBill::HeadDate));
  EXPECT_EQ(editor->text(), QStringLiteral("2026.13.01"));
  // Selecting everything lets the new date replace the refused one instead of being added to it.
  editor->selectAll();
  type(QStringLiteral("2026.12.01"));
  enter();
  EXPECT_TRUE(bill.IsActiveCell(-1, PZBill::HeadAttachments));
}

TEST_F(BillTest, RefusedHeaderLeaveKeepsTheFocusInTheHeader) {
  // Every single cell is accepted here; only the step out of the header is refused, so the focus
  // must stay in the last header cell.
  QObject::connect(&bill, &PZBill::HeadLeave, [](int& ok) { ok = 0; });
  fillHead();
  EXPECT_TRUE(bill.IsActiveCell(-1, PZBill::HeadAttachments));
}

TEST_F(BillTest, TwoLineVoucherByKeysAlone) {
  fillHead();
  type(QStringLiteral("提现"));
  enter();
  type(QStringLiteral("1001"));
  enter();
  type(QStringLiteral("500"));
  enter();  // a debit ends the line
  EXPECT_EQ(bill.Row(), 2);
  EXPECT_EQ(bill.Col(), PZBill::ColDigest);
  // The voucher does not balance yet, so the digest comes down.
  EXPECT_EQ(bill.DigestText(1), QStringLiteral("提现"));
  // Enter alone accepts the digest that was carried down.
  enter();
  type(QStringLiteral("100201"));
  enter();
  enter();  // empty debit: on to the credit cell
  EXPECT_EQ(bill.Col(), PZBill::ColCredit);
  // "=" puts in what is missing for a balance: debits 500 less credits 0 gives 500 on the credit
  // side.
  type(QStringLiteral("="));
  EXPECT_EQ(bill.CreditAmount(1), yuan("500"));
  EXPECT_EQ(bill.DebitTotal(), yuan("500"));
  EXPECT_EQ(bill.CreditTotal(), yuan("500"));
  enter();
  EXPECT_EQ(bill.Row(), 3);
  EXPECT_EQ(bill.DigestText(2), QString());  // balanced: the new line starts empty
  // The count takes in the blank third line that Enter has just opened after the two filled ones.
  EXPECT_EQ(bill.Rows(), 3);
  EXPECT_EQ(bill.AccountText(0), QStringLiteral("1001"));
  EXPECT_EQ(bill.DebitAmount(0), yuan("500"));
}

TEST_F(BillTest, SpaceMovesTheAmountAndTheFocusToTheOtherSide) {
  fillHead();
  type(QStringLiteral("付款"));
  enter();
  type(QStringLiteral("2202"));
  enter();
  type(QStringLiteral("500"));
  // Drops the header's events, so that the list below shows the space key's work alone: one leave
  // and one enter.
  events.clear();
  type(QStringLiteral(" "));
  EXPECT_EQ(bill.DebitAmount(0), Money());
  EXPECT_EQ(bill.CreditAmount(0), yuan("500"));
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColCredit));
  EXPECT_EQ(events, (QStringList{"leave0.4", "enter0.5"}));
  type(QStringLiteral(" "));  // and back
  EXPECT_EQ(bill.DebitAmount(0), yuan("500"));
}

TEST_F(BillTest, DigitInTheDebitClearsTheCredit) {
  fillHead();
  enter();
  enter();
  enter();  // to the credit cell
  type(QStringLiteral("300"));
  // Back from credit to debit with 300 still standing in the credit. An entry holds one side only,
  // so the first digit typed in the debit must empty the other cell.
  key(Qt::Key_Backtab);
  type(QStringLiteral("7"));
  EXPECT_EQ(bill.CreditAmount(0), Money());
  // No Enter has been pressed: amounts are read as they are typed, not when the cell is left.
  EXPECT_EQ(bill.DebitAmount(0), yuan("7"));
}

TEST_F(BillTest, AmountCellsTakeFiguresOnly) {
  fillHead();
  enter();
  enter();
  // The "a" and the "x" are dropped one by one and the rest stays, so "12a.5x" leaves 12.5.
  type(QStringLiteral("12a.5x"));
  EXPECT_EQ(editor->text(), QStringLiteral("12.5"));
  type(QStringLiteral("'"));  // quotes and bars are refused everywhere
  EXPECT_EQ(editor->text(), QStringLiteral("12.5"));
  editor->selectAll();
  type(QStringLiteral("-8"));
  EXPECT_EQ(bill.DebitAmount(0), yuan("-8"));
  EXPECT_EQ(bill.DebitTotal(), yuan("-8"));
}

TEST_F(BillTest, LockedBillMovesButTakesNoText) {
  bill.SetHeadLocked(true);
  bill.SetBodyLocked(true);
  // The locks stop typing only; the program's own setters still write.
  bill.SetDigestText(0, QStringLiteral("已记账"));
  int asked = 0;
  QObject::connect(&bill, &PZBill::BeforeEdit, [&](int&) { ++asked; });
  type(QStringLiteral("X"));
  EXPECT_EQ(bill.HeadText(1), QString());
  // The same walk as on an open bill: its Enters move on to the first line while its texts are
  // dropped.
  fillHead();
  EXPECT_EQ(bill.HeadText(4), QString());
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColDigest));
  type(QStringLiteral("abc"));
  EXPECT_EQ(bill.DigestText(0), QStringLiteral("已记账"));
  // A locked bill drops the key without asking the host first.
  EXPECT_EQ(asked, 0);
  // The last line of a locked bill gets no blank line after it.
  enter();
  enter();
  enter();
  enter();
  // Four Enters pass digest, account, empty debit and credit. On an open bill the end of a line
  // opens the next one; here the count must stay at 1.
  EXPECT_EQ(bill.Rows(), 1);
}

TEST_F(BillTest, CtrlLAsksForTheAuxiliaryItems) {
  int requests = 0;
  QObject::connect(&bill, &PZBill::AuxRequest, [&](int) { ++requests; });
  fillHead();
  key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(bill.DigestText(0), QString());
}

TEST_F(BillTest, F2RaisesTheReferenceRequestOfTheCell) {
  QList<int> kinds;
  QStringList handedIn;
  // `value` works both ways: the cell's text goes in, and what the host leaves in it is written
  // back into the cell.
  QObject::connect(&bill, &PZBill::RefRequest, [&](int kind, QString& value) {
    kinds << kind;
    handedIn << value;
    if (kind == PZBill::RefAccount) value = QStringLiteral("100201");
  });
  key(Qt::Key_F2);  // type cell
  enter();
  enter();
  key(Qt::Key_F2);  // date cell
  enter();
  enter();
  enter();
  type(QStringLiteral("10"));
  key(Qt::Key_F2);
  EXPECT_EQ(kinds, (QList<int>{PZBill::RefType, PZBill::RefDate, PZBill::RefAccount}));
  EXPECT_EQ(handedIn.last(), QStringLiteral("10"));  // the cell's text goes in
  EXPECT_EQ(bill.AccountText(0), QStringLiteral("100201"));
  EXPECT_EQ(editor->text(), QStringLiteral("100201"));
  // The reference button beside the cell does the same; cells without a
  // reference have none.
  auto* button = bill.findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(kinds.size(), 4);
  EXPECT_EQ(kinds.last(), PZBill::RefAccount);
  enter();
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColDebit));
  EXPECT_FALSE(button->isVisible());
}

TEST_F(BillTest, HostRefusalsAndDroppedKeys) {
  // A refused first change drops the key; it is asked once per visit.
  int asked = 0;
  bool allow = false;
  QObject::connect(&bill, &PZBill::BeforeEdit, [&](int& ok) {
    ++asked;
    // A refusal does not use up the question: the next key in the same cell asks again. Once
    // allowed, further keys in that visit pass unasked, so "记账" costs one question for two
    // characters.
    if (!allow) ok = 0;
  });
  type(QStringLiteral("记"));
  EXPECT_EQ(bill.HeadText(1), QString());
  allow = true;
  asked = 0;
  type(QStringLiteral("记账"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(bill.HeadText(1), QStringLiteral("记账"));

  // CellKeyPress may drop a key of an entry cell.
  QObject::connect(&bill, &PZBill::CellKeyPress, [](int, int col, int& k) {
    if (col == PZBill::ColDigest && k == 'x') k = 0;
  });
  fillHead();
  type(QStringLiteral("axb"));
  EXPECT_EQ(bill.DigestText(0), QStringLiteral("ab"));

  // A refused cell leave keeps the focus in the cell.
  QObject::connect(&bill, &PZBill::CellLeave, [](int, int col, int& cancel) {
    if (col == PZBill::ColAccount) cancel = 0;
  });
  enter();
  type(QStringLiteral("9999"));
  enter();
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColAccount));
}

TEST_F(BillTest, TheHostsOwnMoveInALeaveWins) {
  // As the entry window does after an account: straight to the debit cell.
  QObject::connect(&bill, &PZBill::CellLeave, [this](int line, int col, int&) {
    // The handler moves the focus while the bill is still busy with the Enter; the bill must then
    // not add its own step.
    if (col == PZBill::ColAccount) bill.FocusCell(line, PZBill::ColDebit);
  });
  // With a currency line the normal step from the account is the foreign amount. Without it the
  // debit would come next anyway and the test would prove nothing.
  bill.SetHasCurrency(true);
  bill.ShowCurrencyLine(0, true);
  fillHead();
  enter();
  type(QStringLiteral("1002"));
  enter();
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColDebit));
}

TEST_F(BillTest, CurrencyLineCellsAndBackCalculationKey) {
  bill.SetHasCurrency(true);
  bill.ShowCurrencyLine(0, true);
  bill.SetCurrencyText(0, QStringLiteral("美元"));
  QList<int> which;
  QObject::connect(&bill, &PZBill::RecalcKey, [&](int w) { which << w; });
  fillHead();
  enter();
  enter();
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColForeign));
  type(QStringLiteral("100"));
  key(Qt::Key_F11);
  enter();
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColRate));
  type(QStringLiteral("6.5"));
  key(Qt::Key_F11);
  enter();
  EXPECT_TRUE(bill.IsActiveCell(0, PZBill::ColDebit));
  EXPECT_EQ(bill.ForeignAmount(0), yuan("100"));
  // The rate stays as typed: bringing it to a fixed number of decimals is the host's work, and no
  // host is connected here.
  EXPECT_EQ(bill.RateText(0), QStringLiteral("6.5"));
  EXPECT_EQ(which, (QList<int>{5, 2}));
}

TEST(BillWindowKeys, TheWindowsShortcutsPassTheCellEditor) {
  QWidget window;
  auto* bill = new PZBill(&window);
  bill->resize(760, 480);
  QStringList fired;
  const std::pair<const char*, QKeySequence> shortcuts[] = {
      {"find", QKeySequence(Qt::CTRL | Qt::Key_K)},
      {"insert", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"delete", QKeySequence(Qt::CTRL | Qt::Key_D)},
      {"save", QKeySequence(Qt::Key_F6)},
      {"breakpoints", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)}};
  for (const auto& [name, keys] : shortcuts) {
    auto* action = new QAction(&window);
    // A shortcut is live only through a widget that holds its action, hence addAction on the
    // window below; the bill is a child of that window.
    action->setShortcut(keys);
    const QString label = QString::fromLatin1(name);
    QObject::connect(action, &QAction::triggered, [&fired, label] { fired << label; });
    window.addAction(action);
  }
  window.show();
  // Window shortcuts fire only in the active window, so it is activated before any key is sent.
  QApplication::setActiveWindow(&window);
  auto* editor = bill->findChild<QLineEdit*>();
  editor->setFocus();
  editor->setText(QStringLiteral("记"));
  // Ctrl+K in a QLineEdit deletes from the cursor to the end. With the cursor behind the text
  // there would be nothing to delete, and the last check could not fail.
  editor->setCursorPosition(0);
  // Qt first offers a shortcut key to the focused widget as an override; if the editor claimed it,
  // the window's action would not fire.
  QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_F6);
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(fired, (QStringList{"find", "insert", "delete", "save", "breakpoints"}));
  EXPECT_EQ(editor->text(), QStringLiteral("记"));  // Ctrl+K did not cut the line
}

TEST_F(BillTest, ScrollingKeepsLinesOnTheirRows) {
  QList<int> offsets;
  QObject::connect(&bill, &PZBill::Scrolled, [&](int o) { offsets << o; });
  fillHead();
  for (int i = 1; i <= 6; ++i) {
    // An unbalanced voucher carries the digest down, and the typed text has to replace it: row 3
    // must read 第3行 alone.
    type(QStringLiteral("第%1行").arg(i));
    enter();
    enter();
    type(QString::number(i));
    enter();
  }
  EXPECT_EQ(bill.Row(), 7);
  // Five lines are in view, rows 3 to 7. Opening rows 6 and 7 scrolled by one each, which gives
  // the two offsets.
  EXPECT_EQ(bill.TopRow(), 3);
  EXPECT_EQ(offsets, (QList<int>{1, 1}));
  EXPECT_EQ(bill.DigestText(0), QStringLiteral("第3行"));
  // 1+2+3+4+5+6 = 21, so rows 1 and 2 count although they are scrolled out of view.
  EXPECT_EQ(bill.DebitTotal(), yuan("21"));
  for (int i = 0; i < 6; ++i) key(Qt::Key_Up);
  EXPECT_EQ(bill.Row(), 1);
  EXPECT_EQ(bill.TopRow(), 1);
}

TEST_F(BillTest, ClearAndResetHeadEmptyTheBill) {
  fillHead();
  type(QStringLiteral("提现"));
  // The digest is still being edited at this point; its text must not find its way back into the
  // emptied line.
  bill.Clear();
  bill.ResetHead();
  EXPECT_EQ(bill.Rows(), 1);
  EXPECT_EQ(bill.DigestText(0), QString());
  EXPECT_EQ(bill.HeadText(1), QString());
  EXPECT_EQ(bill.DebitTotal(), Money());
  EXPECT_TRUE(bill.IsActiveCell(-1, PZBill::HeadType));
}

TEST_F(BillTest, FilledVoucherPicture) {
  bill.SetHeadText(0, QStringLiteral("记 账 凭 证"));
  bill.SetHeadText(1, QStringLiteral("记"));
  bill.SetHeadText(2, QStringLiteral("0012"));
  bill.SetHeadText(4, QStringLiteral("2026.12.17"));
  bill.SetHeadText(5, QStringLiteral("2"));
  bill.SetHeadText(8, QStringLiteral("王会计"));
  bill.SetHeadText(9, QStringLiteral("李主管"));
  bill.SetHeadText(11, QStringLiteral("张三"));
  bill.SetHasCurrency(true);
  struct Line {
    const char* digest;
    const char* account;
    const char* debit;
    const char* credit;
  };
  // A null side is left unset, not written as zero.
  const Line lines[] = {
      {"收到货款", "100201 银行存款/美元户", "6500", nullptr},
      {"收到货款", "1122 应收账款", nullptr, "6500"},
      {"提取备用金", "1001 库存现金", "1200.5", nullptr},
      {"提取备用金", "100202 银行存款/人民币户", nullptr, "1200.5"},
  };
  for (int i = 0; i < 4; ++i) {
    bill.SetDigestText(i, QString::fromUtf8(lines[i].digest));
    bill.SetAccountText(i, QString::fromUtf8(lines[i].account));
    if (lines[i].debit) bill.SetDebitAmount(i, yuan(lines[i].debit));
    if (lines[i].credit) bill.SetCreditAmount(i, yuan(lines[i].credit));
  }
  bill.ShowCurrencyLine(0, true);
  bill.SetCurrencyText(0, QStringLiteral("美元"));
  bill.SetForeignAmount(0, yuan("1000"));
  bill.SetRateText(0, QStringLiteral("6.5000"));
  bill.SetAuxText(0, QStringLiteral("202 转账支票"));
  bill.SetAuxText(1, QStringLiteral("ZP0012"));
  bill.SetAuxText(4, QStringLiteral("2026.12.17"));
  bill.SetAuxText(10, QStringLiteral("华光公司"));
  bill.SetAuxButton(10, 99);
  bill.SetRows(5);
  bill.FocusCell(0, PZBill::ColDigest);
  // 6500 + 1200.5 on either side; the first line's 6500 is also 1000 * 6.5.
  EXPECT_EQ(bill.DebitTotal(), yuan("7700.5"));
  EXPECT_EQ(bill.CreditTotal(), yuan("7700.5"));

  const QImage shot = bill.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (dir.isEmpty()) dir = QDir::tempPath();
  // QImage::save does not create folders, so the target folder is made first.
  QDir().mkpath(dir);
  const QString path = dir + QStringLiteral("/voucher_bill.png");
  // Only the saving is checked, not the drawing; each run overwrites the picture of the one
  // before.
  ASSERT_TRUE(shot.save(path));
  EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
