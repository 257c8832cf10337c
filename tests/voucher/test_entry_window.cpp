// The entry window driven by keys alone: a voucher typed on the bill is stored
// with its number, lines, maker and amounts, and refusals met while typing
// show their text and store nothing.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EntryWindowDriver.h"
#include "voucher/ui/frmFZXInfor.h"
#include "outside/CyPzZy.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherLogin.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmPz.h"
#include "support/ModalAnswer.h"

namespace {

// Types vouchers into the entry window and checks the rows in the database, the message texts and
// the window's edit state. SetUp opens the window, the driver's helpers send the head, lines and
// function keys, and some tests then call the window's methods directly, such as VoidOrRestore or
// ReverseVoucher. A dialog that comes up while a key is handled has to have its answer arranged
// before that key is sent. Tests that change the database behind the window's back need it to read
// the voucher again before they look at the bill.
class EntryWindowTest : public EntryWindowDriver {
 protected:
  void SetUp() override {
    EntryWindowDriver::SetUp();
    OpenWindow();
  }
};

TEST_F(EntryWindowTest, TwoLineVoucherTypedByKeysIsStored) {
  // Set after SetUp has already opened the window, so the maker expected in cbill below has to
  // come from the user at the time of entry or storing, not from the moment of opening.
  env_->user = QStringLiteral("张会计");
  typeHead();
  typeLine(QStringLiteral("收到货款"), QStringLiteral("1001"), QStringLiteral("1234.5"), {});
  // "=" in an amount cell fills in what balances the voucher: with 1234.5 on the debit side it
  // becomes a credit of 1234.5.
  typeLine(QStringLiteral("收到货款"), QStringLiteral("6001"), {}, QStringLiteral("="));
  key(Qt::Key_F6);

  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  // The rows are compared by position further down, so the order by inid is part of the check.
  auto rs = conn_.OpenRecordset(QStringLiteral(
      "SELECT iperiod, csign, ino_id, inid, ccode, md, mc, cbill, idoc, dbill_date, cdigest FROM GL_accvouch "
      "ORDER BY inid"));
  QStringList rows;
  // One text per stored line: period, type and number, line number, account, debit/credit, maker,
  // idoc, date, digest. The last arg() call takes two texts at once and fills %10 and %11, which
  // the nine calls before it leave over.
  for (; !rs->Eof(); rs->MoveNext())
    rows << QStringLiteral("%1 %2-%3 #%4 %5 %6/%7 %8 %9 %10 %11")
                .arg(rs->Int(QStringLiteral("iperiod")))
                .arg(rs->Text(QStringLiteral("csign")))
                .arg(rs->Int(QStringLiteral("ino_id")))
                .arg(rs->Int(QStringLiteral("inid")))
                .arg(rs->Text(QStringLiteral("ccode")))
                .arg(rs->Int(QStringLiteral("md")))
                .arg(rs->Int(QStringLiteral("mc")))
                .arg(rs->Text(QStringLiteral("cbill")))
                .arg(rs->Int(QStringLiteral("idoc")))
                .arg(rs->Text(QStringLiteral("dbill_date")), rs->Text(QStringLiteral("cdigest")));
  // Amounts are stored as whole ten-thousandths of a yuan: 1234.5 x 10000 = 12345000. Each line
  // carries its amount on one side and 0 on the other.
  EXPECT_EQ(rows, QStringList({QStringLiteral("3 记-1 #1 1001 12345000/0 张会计 2 2026-03-10 收到货款"),
                               QStringLiteral("3 记-1 #2 6001 0/12345000 张会计 2 2026-03-10 收到货款")}));
  EXPECT_EQ(window->EditState(), EditMode::Shown);
  // The bill shows the number padded to four digits, while ino_id holds plain 1.
  EXPECT_EQ(window->Bill()->HeadText(2), QStringLiteral("0001"));

  // A picture is kept only when GL_ARTIFACTS names a folder. The results of making the folder and
  // saving are not checked, so they cannot fail the test.
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    window->grab().save(dir + QStringLiteral("/voucher_entry.png"));
  }
}

// 打印 of a voucher being entered stores it first and prints it stored; an
// unbalanced one is refused by the store and not printed.
TEST_F(EntryWindowTest, PrintingANewVoucherStoresItFirst) {
  QList<int> opened;
  // Replaces the opening of the print window by a recorder, so the test can tell whether printing
  // was reached and with which index.
  window->SetPrintOpener([&opened](int tyIndex) { opened << tyIndex; });
  typeHead();
  typeLine(QStringLiteral("收到货款"), QStringLiteral("1001"), QStringLiteral("100"), {});
  typeLine(QStringLiteral("收到货款"), QStringLiteral("6001"), {}, QStringLiteral("90"));
  // Debit 100 against credit 90: the store refuses, the opener is not called and the voucher stays
  // in entry, so what was typed can still be corrected.
  window->ToolbarClick(QStringLiteral("Key1"));
  EXPECT_EQ(opened, QList<int>{});
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(window->EditState(), EditMode::New);
  // The refused voucher goes away with its window. The second half needs a fresh window, and the
  // recorder has to be set again because it belonged to the old one.
  window.reset();
  OpenWindow();
  window->SetPrintOpener([&opened](int tyIndex) { opened << tyIndex; });
  typeHead();
  typeLine(QStringLiteral("收到货款"), QStringLiteral("1001"), QStringLiteral("100"), {});
  typeLine(QStringLiteral("收到货款"), QStringLiteral("6001"), {}, QStringLiteral("="));
  window->ToolbarClick(QStringLiteral("Key1"));
  // Stored() counts lines, not vouchers: one voucher of two lines gives 2.
  EXPECT_EQ(Stored(), 2) << msg_.shown.join(QLatin1Char('|')).toStdString();
  // The list is shared by both halves, so a single entry also shows that the refused attempt added
  // nothing.
  EXPECT_EQ(opened, QList<int>{2});
  EXPECT_EQ(window->EditState(), EditMode::Shown);
}

TEST_F(EntryWindowTest, UnbalancedVoucherIsRefusedAndNothingStored) {
  typeHead();
  // Arranged before the line is typed, because the auxiliary dialog comes up while typeLine is
  // still sending keys and has to be answered there and then.
  auto aux = answerAux(2, {QStringLiteral("0101")});
  typeLine(QStringLiteral("付款"), QStringLiteral("5501"), QStringLiteral("100"), {});
  typeLine(QStringLiteral("付款"), QStringLiteral("1001"), {}, QStringLiteral("90"));
  key(Qt::Key_F6);
  // The sides differ by 10. The refusal comes from F6, after both lines were accepted one by one,
  // so balance is judged for the voucher as a whole.
  EXPECT_EQ(msg_.Last(), QStringLiteral("此凭证借贷不平衡"));
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(window->EditState(), EditMode::New);
}

TEST_F(EntryWindowTest, DateInClosedMonthIsRefusedInTheDateCell) {
  // Months are indexed from 0 here, so period 3 is closed by inserting 2.
  env_->closed.insert(2);  // March
  key(Qt::Key_F5);
  typeCell(QStringLiteral("记"));
  // The first Enter moves from the type cell to the date cell; the second tries to leave the date
  // cell with the proposed date unchanged. The closed month is therefore caught on leaving the
  // cell, even when the user typed no date.
  enter();
  enter();
  EXPECT_EQ(msg_.Last(), QStringLiteral("制单日期所在月份已经结账，请重新输入日期"));
  EXPECT_EQ(window->Bill()->Col(), PZBill::HeadDate);
  // Entry lines count from 0, so a negative line means the cursor is still in the head of the
  // bill.
  EXPECT_LT(window->Bill()->Line(), 0);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(EntryWindowTest, AccountNotAtTheEndGradeIsRefusedInTheAccountCell) {
  typeHead();
  typeCell(QStringLiteral("购入设备"));
  enter();
  typeCell(QStringLiteral("1601"));
  enter();
  EXPECT_EQ(msg_.Last(), QStringLiteral("不是末级科目"));
  // The refused account keeps the cursor in its cell, so no amount can be typed against an account
  // that has further grades below it.
  EXPECT_EQ(window->Bill()->Col(), PZBill::ColAccount);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(EntryWindowTest, StoredVoucherIsVoidedAndRestored) {
  typeHead();
  typeLine(QStringLiteral("退货"), QStringLiteral("6001"), QStringLiteral("80"), {});
  typeLine(QStringLiteral("退货"), QStringLiteral("1001"), {}, QStringLiteral("="));
  key(Qt::Key_F6);
  // The rest needs a stored voucher. Stopping here with the last message tells why the save
  // failed, instead of leaving a row of follow-on failures.
  ASSERT_EQ(window->EditState(), EditMode::Shown) << msg_.Last().toStdString();
  const QString flags = QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag = 1");

  // The same call works as a switch: the first one sets iflag to 1 on both lines and puts stamp 2
  // on the bill, the second clears both again.
  window->VoidOrRestore();
  EXPECT_EQ(Count(flags), 2);
  EXPECT_EQ(window->Bill()->Stamp(), 2);
  window->VoidOrRestore();
  EXPECT_EQ(Count(flags), 0);
  EXPECT_EQ(window->Bill()->Stamp(), 0);

  // Another maker's voucher without the right to change it.
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET cbill = '王五'"));
  // The UPDATE went past the window, so the voucher is read again. The maker shown on the next
  // line confirms that the refusal is tested against 王五 and not against the earlier user.
  window->Browse(frmPz::Walk::First);
  EXPECT_EQ(window->Bill()->HeadText(11), QStringLiteral("王五"));
  window->VoidOrRestore();
  EXPECT_EQ(msg_.Last(), QStringLiteral("不能作废(恢复)他人填制(作废)的凭证"));
  EXPECT_EQ(Count(flags), 0);
}

TEST_F(EntryWindowTest, ReversalIsShownAsANewVoucherAndSaved) {
  typeHead();
  typeLine(QStringLiteral("收到货款"), QStringLiteral("1001"), QStringLiteral("300"), {});
  typeLine(QStringLiteral("收到货款"), QStringLiteral("6001"), {}, QStringLiteral("="));
  key(Qt::Key_F6);
  ASSERT_EQ(window->EditState(), EditMode::Shown) << msg_.Last().toStdString();
  // Only a posted voucher can be reversed. This one still has ibook 0, so the call returns false;
  // after the UPDATE to ibook 1 the same arguments succeed.
  EXPECT_FALSE(window->ReverseVoucher(3, QStringLiteral("记"), 1));
  EXPECT_EQ(msg_.Last(), QStringLiteral("无指定的已记账凭证"));
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1"));

  ASSERT_TRUE(window->ReverseVoucher(3, QStringLiteral("记"), 1));
  EXPECT_EQ(window->EditState(), EditMode::New);
  // The digest names the reversed voucher by date, type and padded number, and keeps the original
  // digest behind it.
  EXPECT_EQ(window->Bill()->DigestText(0), QStringLiteral("[冲销2026.03.10 记-0001号凭证] 收到货款"));
  // A reversal keeps the side and turns the sign: debit 300 becomes debit -300, not credit 300.
  EXPECT_EQ(window->Bill()->DebitAmount(0), -Yuan(300));
  key(Qt::Key_F6);
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"));
  // Adding md and mc allows one test for both lines, since one of the two is 0: -300 + 0 on the
  // first and 0 + -300 on the second. The reversal is unposted (ibook 0) and takes the next
  // number, 2.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 0 AND ino_id = 2 AND md + mc = ?"),
            {(-Yuan(300)).ToDb()}),
      2);
}

// F5 then F4: the new voucher is empty, so nothing is stored first and the
// code dialog opens; F2 there lists the common vouchers, and a pick calls it.
TEST_F(EntryWindowTest, F4OnANewEmptyVoucherOpensTheCodeDialogAndF2PicksFromTheList) {
  // A common voucher of a single debit line. It does not balance, which is allowed because calling
  // it only fills the bill and stores nothing.
  conn_.Execute(QStringLiteral("INSERT INTO GL_bfreq (c_id, csign, ctext, idoc, inid, cdigest, cCode, md, mc) "
                               "VALUES ('07', '收', '收现', 1, 1, '收到现金', '1001', ?, 0)"),
                {Yuan(80).ToDb()});
  key(Qt::Key_F5);
  ASSERT_EQ(window->EditState(), EditMode::New);
  QStringList titles;
  // Has to be in place before F4, since the dialog runs inside the handling of that key and key()
  // does not return until it is closed.
  onModal([&titles](QWidget* w) {
    titles << w->windowTitle();
    // The list opens inside this step, so it is answered from here.
    auto modal = WhenModal([&titles](QWidget* list) {
      titles << list->windowTitle();
      QTest::keyClick(list, Qt::Key_Return);
    });
    // Sent to the first input box of the code dialog; the list opened by it is answered by the
    // inner handler, whose guard must still be alive at this point.
    QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_F2);
  });
  key(Qt::Key_F4);
  // The order of the titles shows that the list was opened from the code dialog. The extra
  // parentheses are needed because the macro would otherwise split its arguments at the comma
  // between the braces.
  EXPECT_EQ(titles, (QStringList{QStringLiteral("调用常用凭证"), QStringLiteral("常用凭证")}));
  EXPECT_EQ(window->EditState(), EditMode::New);
  EXPECT_EQ(window->Bill()->HeadText(1), QStringLiteral("收"));
  EXPECT_EQ(window->Bill()->DigestText(0), QStringLiteral("收到现金"));
  EXPECT_EQ(window->Bill()->DebitAmount(0), Yuan(80));
  EXPECT_EQ(Stored(), 0);
}

// The panel under the bill shows every stored field of the entry: here the
// customer, the salesman and the bill date typed in the auxiliary dialog.
TEST_F(EntryWindowTest, AuxiliaryPanelShowsSalesmanAndBillDateOfACustomerEntry) {
  typeHead();
  // The boxes of the dialog and the fields of the panel are numbered differently: customer is box
  // 5 and field 10, salesman box 7 and field 11, bill date box 10 and field 4.
  auto modal = WhenShows<frmFZXInfor>([](frmFZXInfor* dlg) {
    dlg->Box(5)->setText(QStringLiteral("C01"));
    dlg->Box(7)->setText(QStringLiteral("李四"));
    dlg->Box(10)->setText(QStringLiteral("2026.03.08"));
    dlg->OkButton()->click();
    // If OK refuses the input the dialog stays open and would block typeLine. Cancelling lets the
    // test go on and fail at the checks below.
    if (dlg->isVisible()) dlg->CancelButton()->click();
  });
  typeLine(QStringLiteral("销售"), QStringLiteral("1122"), QStringLiteral("300"), {});
  key(Qt::Key_Up);
  ASSERT_EQ(bill()->Line(), 0);
  EXPECT_EQ(bill()->AuxText(11), QStringLiteral("李四"));
  EXPECT_EQ(bill()->AuxText(4), QStringLiteral("2026.03.08"));
  EXPECT_FALSE(bill()->AuxText(10).isEmpty());
  if (const QString dir = qEnvironmentVariable("GL_ARTIFACTS"); !dir.isEmpty())
    window->grab().save(dir + "/entry_aux_panel.png");
}

TEST_F(EntryWindowTest, F2OnADigestCellPicksACommonDigest) {
  CyPzZy::EnsureTables(conn_);
  // AddDigest answers with an error text; an empty one means the digest was added.
  ASSERT_EQ(CyPzZy::AddDigest(conn_, QStringLiteral("11"), QStringLiteral("支付水电费")), QString());
  typeHead();
  ASSERT_EQ(bill()->Col(), PZBill::ColDigest);
  typeCell(QStringLiteral("水电"));  // the list opens on the digest containing it
  onModal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Return); });
  key(Qt::Key_F2);
  // The pick replaces the typed part: 水电 becomes 支付水电费 and is not put in front of it.
  EXPECT_EQ(editor->text(), QStringLiteral("支付水电费"));
}

// Storing a voucher as a common one asks for its code and description in
// one frame that says so; 取 消 stores nothing.
TEST_F(EntryWindowTest, StoringACommonVoucherAsksForCodeAndDescriptionInOneFrame) {
  typeHead();
  typeLine(QStringLiteral("提现"), QStringLiteral("1001"), QStringLiteral("500"), {});
  QStringList seenTexts;
  // Collects the title, then the frames, then the buttons. Since the whole list is compared below,
  // a second frame or a further button would fail the test as well.
  onModal([&seenTexts](QWidget* w) {
    seenTexts << w->windowTitle();
    for (const QGroupBox* g : w->findChildren<QGroupBox*>()) seenTexts << g->title();
    for (const QPushButton* b : w->findChildren<QPushButton*>()) seenTexts << b->text();
    w->grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath()))
                       .filePath(QStringLiteral("voucher_common_code.png")));
    // Closes the dialog the way a cancel does, so that StoreCommon can return; the cast relies on
    // the modal window being a QDialog.
    static_cast<QDialog*>(w)->reject();
  });
  window->StoreCommon();
  EXPECT_EQ(seenTexts, (QStringList{QStringLiteral("常用凭证生成"), QStringLiteral("请输入常用凭证代号及说明"),
                                    QStringLiteral("确 认"), QStringLiteral("取 消")}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bfreq")), 0);
}

TEST_F(EntryWindowTest, CommonVoucherIsStoredAndCalledAsANewVoucher) {
  typeHead();
  typeLine(QStringLiteral("提现"), QStringLiteral("1001"), QStringLiteral("500"), {});
  auto aux = answerAux(5, {QStringLiteral("C01")});
  typeLine(QStringLiteral("提现"), QStringLiteral("1122"), {}, QStringLiteral("="));
  ASSERT_TRUE(auxOpened);
  // Customer codes are kept only while the account keeps customers.
  ASSERT_TRUE(window->StoreAsCommon(QStringLiteral(" 01 "), QStringLiteral("提现")))
      << msg_.Last().toStdString();
  // Puts the customer on both lines, also on 1001, which takes none. The two counts at the end
  // then show that the new voucher keeps C01 for 1122 and leaves NULL for 1001.
  conn_.Execute(QStringLiteral("UPDATE GL_bfreq SET ccus_id = 'C01'"));
  EXPECT_FALSE(window->StoreAsCommon(QStringLiteral("01"), QStringLiteral("again")));
  EXPECT_EQ(msg_.Last(), QStringLiteral("常用凭证代号已存在"));
  key(Qt::Key_F6);
  ASSERT_EQ(window->EditState(), EditMode::Shown) << msg_.Last().toStdString();

  ASSERT_TRUE(window->CallCommonVoucher(QStringLiteral("01")));
  EXPECT_EQ(window->EditState(), EditMode::New);
  EXPECT_EQ(window->Bill()->HeadText(2), QStringLiteral("0002"));
  EXPECT_EQ(window->Bill()->DigestText(1), QStringLiteral("提现"));
  EXPECT_EQ(window->Bill()->CreditAmount(1), Yuan(500));
  key(Qt::Key_F6);
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 2")), 2);
  EXPECT_EQ(Count(QStringLiteral(
                "SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 2 AND ccode = '1001' AND ccus_id IS "
                "NULL")),
            1);
  EXPECT_EQ(Count(QStringLiteral(
                "SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 2 AND ccode = '1122' AND ccus_id = "
                "'C01'")),
            1);
}

TEST_F(EntryWindowTest, CustomerAccountAsksForTheCustomerAndStoresIt) {
  typeHead();
  // Two answers for one dialog: C99 is refused with a message and the dialog asks again, then C01
  // is accepted.
  auto aux = answerAux(5, {QStringLiteral("C99"), QStringLiteral("C01")});
  typeLine(QStringLiteral("赊销"), QStringLiteral("1122"), QStringLiteral("50"), {});
  ASSERT_TRUE(auxOpened);
  // value(0) gives an empty text when no message was shown, so a missing refusal fails the
  // comparison instead of stopping the program.
  EXPECT_EQ(msg_.shown.value(0), QStringLiteral("输入的客户不合法!"));
  EXPECT_EQ(window->Bill()->AuxText(10), QStringLiteral("C01"));
  typeLine(QStringLiteral("赊销"), QStringLiteral("6001"), {}, QStringLiteral("="));
  key(Qt::Key_F6);
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"));
  EXPECT_EQ(conn_.Scalar(QStringLiteral("SELECT ccus_id FROM GL_accvouch WHERE ccode = '1122'")).toString(),
            QStringLiteral("C01"));
}

// Grants each task request and writes it down, so a test can check the order in which tasks are
// given up and taken.
class RecordingLogin : public VoucherLogin {
 public:
  bool TaskRequest(const QString& funcId, bool take, QString*) override {
    // Taking GL0202 is noted as "+GL0202", giving it up as "-GL0202".
    calls << (take ? QStringLiteral("+") : QStringLiteral("-")) + funcId;
    return true;
  }
  QStringList calls;
};

TEST_F(EntryWindowTest, RenumberingDeletesMarkedVoidedVouchersAndClosesGaps) {
  // Inserts a balanced voucher of two lines, 1001 debit 5 and 6001 credit 5. An empty iflag is
  // bound as NULL, meaning not voided.
  auto voucher = [this](int ibook, int no, const QVariant& iflag) {
    for (int inid : {1, 2})
      conn_.Execute(
          QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                         "dbill_date, idoc, ccode, md, mc, iflag, cbill) VALUES (?, 3, '记', 1, ?, ?, "
                         "'2026-03-06', 0, ?, ?, ?, ?, 'demo')"),
          {ibook, no, inid, inid == 1 ? QStringLiteral("1001") : QStringLiteral("6001"),
           inid == 1 ? Yuan(5).ToDb() : QVariant(0), inid == 2 ? Yuan(5).ToDb() : QVariant(0), iflag});
  };
  // Number 1 is posted, 3 and 4 are voided, 7 is ordinary. Numbers 2, 5 and 6 are missing, so
  // there are gaps both before and after the voided ones.
  voucher(1, 1, {});
  voucher(0, 3, 1);
  voucher(0, 4, 1);
  voucher(0, 7, {});
  window->LoadFirst();
  ASSERT_EQ(window->EditState(), EditMode::Shown);
  RecordingLogin login;
  window->SetLogin(&login);
  // Stands for the task the window holds when renumbering begins; it is the one expected to be
  // given up first and taken back last.
  task_.CurAuthId = QStringLiteral("GL0201");

  QList<PzRenumber::VoidedVoucher> offered;
  window->RenumberMonth(3, [&](const QList<PzRenumber::VoidedVoucher>& rows) {
    offered = rows;
    // The answers go by position with the offered rows: true deletes voucher 3, false keeps
    // voucher 4.
    return QList<bool>{true, false};
  });
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(msg_.asked.value(0), QStringLiteral("是否还需整理凭证断号"));
  // Voided 3 deleted, voided 4 kept and moved to 2, 7 moved to 3.
  EXPECT_EQ(
      conn_
          .Scalar(QStringLiteral("SELECT group_concat(ino_id || ':' || ifnull(iflag, '-')) FROM (SELECT "
                                 "ino_id, iflag FROM GL_accvouch WHERE inid = 1 ORDER BY ino_id)"))
          .toString(),
      QStringLiteral("1:-,2:1,3:-"));
  // The two tasks are never held together: the current one is released before the renumbering task
  // is taken, and the other way round at the end.
  EXPECT_EQ(login.calls, QStringList({QStringLiteral("-GL0201"), QStringLiteral("+GL0202"),
                                      QStringLiteral("-GL0202"), QStringLiteral("+GL0201")}));
  // The window shows the month afresh: the newest unposted voucher.
  EXPECT_EQ(window->Bill()->HeadText(2), QStringLiteral("0003"));
}

TEST_F(EntryWindowTest, RenumberingIsRefusedWhileAVoucherIsBeingEntered) {
  // F5 alone is enough for the refusal: the voucher is in entry although nothing has been typed.
  key(Qt::Key_F5);
  window->RenumberMonth(3, [](const auto&) { return QList<bool>(); });
  EXPECT_EQ(msg_.Last(), QStringLiteral("请先保存当前凭证，再进行凭证整理"));
}

}  // namespace
