// The entry window's project asset details, cash-flow split, calculator and
// rate look-up, driven by keys: details typed through the auxiliary dialog are
// stored with the voucher and follow their entry, a cash account's amount asks
// for its split, F9 writes into the amount cell and F2 on the rate cell puts
// the chosen rate.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "EntryWindowDriver.h"
#include "outside/AccSchema.h"
#include "outside/DbRecordset.h"
#include "outside/ui/RefListDialog.h"
#include "voucher/AssetDetails.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmCashFL.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmFZXLR.h"
#include "voucher/ui/frmPz.h"

namespace {

// Plays a user at the whole entry window and checks the bill's cells as well as the rows that F6
// stores. A modal dialog runs inside the key press that opens it, so each test arms its answer
// with WhenModal beforehand, and the callback fills and closes the dialog. Asset details live in
// the task's work table under the number of their entry until the voucher is saved; inserting or
// deleting an entry has to renumber them. EntryCashFlowTest adds the cash-flow split on top of the
// same fixture. Stored amounts are whole numbers of 1/10000, so 100 is stored as 1000000.
class EntryAssetsTest : public EntryWindowDriver {
 protected:
  void SetUp() override {
    EntryWindowDriver::SetUp();
    // Asset details are recorded, in the task's own work tables.
    task_.iZBMsg = 1;
    // Comes after iZBMsg is set, because Create is handed the task, and before the window opens,
    // because the window works on these tables.
    VoucherWorkTables::Create(conn_, env_->machine, task_);
    // Marks 1604 as the account whose auxiliary dialog offers the asset details.
    conn_.Execute(QStringLiteral("UPDATE code SET bGCJS = 1 WHERE ccode = '1604'"));
    env_->types.insert(QStringLiteral("结"), VoucherType{QStringLiteral("结转凭证"), 3, 0});
    OpenWindow();
  }

  // A new voucher of type `sign` on the login date, attachments left as
  // they are; focus on line 1.
  void typeHead(const QString& sign) { EntryWindowDriver::typeHead(sign, QString()); }
  // Digest and account of the line under the cursor, then on to its debit cell.
  void typeAccount(const QString& digest, const QString& account) {
    // A failed ASSERT ends only this helper, not the calling test, so later failures in a test may
    // merely follow from this one.
    ASSERT_EQ(bill()->Col(), PZBill::ColDigest);
    typeCell(digest);
    enter();
    typeCell(account);
    enter();
    // A dialog may have run during that Enter and taken the activation with it; the window is made
    // active again before more keys are sent.
    QApplication::setActiveWindow(window.get());
    // The loop passes whatever lies between account and debit, such as foreign amount and rate on
    // a currency line. Comparing the row stops it if an Enter ends the line, so it does not wander
    // through the next one.
    const int row = bill()->Row();
    while (bill()->Row() == row && bill()->Col() != PZBill::ColDebit) enter();
  }
  // A whole line; the credit cell is reached when the debit is left empty.
  void typeLine(const QString& digest, const QString& account, const QString& debit, const QString& credit) {
    typeAccount(digest, account);
    const int row = bill()->Row();
    if (!debit.isEmpty()) typeCell(debit);
    enter();
    QApplication::setActiveWindow(window.get());
    // Three outcomes of the debit's Enter meet here. A debit of 100 ends the line, so the row has
    // changed; an empty debit leads to the credit cell, which is filled now; a refused debit
    // leaves the cursor in the debit, and no credit is typed.
    if (bill()->Row() == row && bill()->Col() == PZBill::ColCredit) {
      if (!credit.isEmpty()) typeCell(credit);
      enter();
    }
  }
  // Answers the auxiliary dialog of 在建工程: project P1, and through its
  // 资料 button one building of 100.00; `detailShown` tells whether the
  // button was there.
  [[nodiscard]] std::shared_ptr<ModalWatch> answerAuxWithBuilding(bool* detailShown) {
    // The flag is written through the pointer while the dialog is open, so the caller's variable
    // has to outlive the watch. The caller also keeps the returned watch in a variable while it
    // types.
    return WhenModal([detailShown](QWidget* w) {
      auto* dlg = qobject_cast<frmFZXInfor*>(w);
      ASSERT_NE(dlg, nullptr);
      *detailShown = dlg->DetailButton()->isVisible();
      // Box 4 takes the project; it is stored with the details as cItem_id.
      dlg->Box(4)->setText(QStringLiteral("P1"));
      // Armed before the button is clicked: the click does not return until the inner dialog is
      // closed, so nothing after it could answer that dialog.
      auto modal = WhenModal([](QWidget* w2) {
        auto* lr = qobject_cast<frmFZXLR*>(w2);
        ASSERT_NE(lr, nullptr);
        // Adds the grid's row 0; the two cells filled next do not exist before that. Column 1 is
        // the structure, column 3 the cost.
        lr->AddButton()->click();
        lr->Grid()->item(0, 1)->setText(QStringLiteral("砖混"));
        lr->Grid()->item(0, 3)->setText(QStringLiteral("100"));
        lr->OkButton()->click();
        // Still visible means that OK was refused. Closing the dialog anyway lets the test go on
        // and fail in its checks instead of hanging in the modal loop.
        if (lr->isVisible()) lr->reject();
      });
      if (*detailShown) dlg->DetailButton()->click();
      dlg->OkButton()->click();
      if (dlg->isVisible()) dlg->CancelButton()->click();
    });
  }
  // 1003 美元存款, kept in 美元 (multiplies, 4 rate decimals), with the fixed
  // rate 6.5 of March and the day rate 6.6 of 03-05; 英镑 has a rate too.
  void addDollarAccount() {
    VoucherAccount usd;
    usd.Code = QStringLiteral("1003");
    usd.Name = QStringLiteral("美元存款");
    usd.ClassName = QStringLiteral("资产");
    usd.CurrencyName = QStringLiteral("美元");
    // The account is entered twice, in the chart the environment holds in memory and in the code
    // table, since the window and the database each need to find it.
    env_->chart.insert(usd.Code, usd);
    conn_.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) VALUES ('1003', '美元存款', 1)"));
    const auto tables = AccSchema::Tables();
    for (const char* t : {"foreigncurrency", "exch"})
      AccSchema::EnsureTable(conn_, *AccSchema::FindTable(tables, QString::fromUtf8(t)));
    conn_.Execute(
        QStringLiteral("INSERT INTO foreigncurrency (cexch_name, cexch_code, bcal, iRateDec, nErrorRate) "
                       "VALUES ('美元', 'USD', 1, 4, 0.5)"));
    // itype 1 is the fixed rate of a period, held in nflat; itype 2 below is the rate of one day,
    // held in nday with its date.
    conn_.Execute(
        QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('美元', 3, 1, 6.5)"));
    conn_.Execute(
        QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, cdate, nday) VALUES ('美元', 3, 2, "
                       "'2026-03-05', 6.6)"));
    // There only to be left out: the look-up on a dollar line must not offer it.
    conn_.Execute(
        QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('英镑', 3, 1, 9)"));
    env_->options.XchgRateStl = true;
  }
  // Rows of the task's copy of the asset details: "inid structure cost".
  QStringList copyRows() {
    QStringList out;
    // Reads the working copy, not GL_XmZcDetail, so it shows the numbering before anything is
    // saved.
    auto rs = conn_.OpenRecordset(QStringLiteral("SELECT inid, cStructure, curBuildCost FROM ") +
                                  VoucherWorkTables::AssetTable(task_) + QStringLiteral(" ORDER BY inid"));
    for (; !rs->Eof(); rs->MoveNext())
      out << QStringLiteral("%1 %2 %3")
                 .arg(rs->Int(QStringLiteral("inid")))
                 .arg(rs->Text(QStringLiteral("cStructure")))
                 .arg(rs->Int(QStringLiteral("curBuildCost")));
    return out;
  }
};

TEST_F(EntryAssetsTest, AssetDetailsTypedThroughTheDialogAreStoredAndFollowTheirEntry) {
  typeHead(QStringLiteral("结"));
  bool detailShown = false;
  auto aux = answerAuxWithBuilding(&detailShown);
  // The debit equals the cost of the one building, 100.
  typeLine(QStringLiteral("工程"), QStringLiteral("1604"), QStringLiteral("100"), {});
  EXPECT_TRUE(detailShown);
  EXPECT_EQ(copyRows(), QStringList{QStringLiteral("1 砖混 1000000")});
  // The voucher is left 50 short on the debit side; the entry inserted later brings 50, and 50 +
  // 100 = 150 lets F6 save.
  typeLine(QStringLiteral("工程"), QStringLiteral("6001"), {}, QStringLiteral("150"));

  // An entry inserted above the asset entry: the details move to row 2.
  bill()->FocusCell(0, PZBill::ColDigest);
  // The insertion goes above the line under the cursor, so 1604 moves from row 1 to row 2. Details
  // still numbered 1 would belong to the new entry.
  key(Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(copyRows(), QStringList{QStringLiteral("2 砖混 1000000")});
  typeLine(QStringLiteral("工程"), QStringLiteral("1001"), QStringLiteral("50"), {});
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();

  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE inid = 2 AND ccode = '1604'")), 1);
  auto rs = conn_.OpenRecordset(QStringLiteral(
      "SELECT iPeriod, cSign, iNo_id, inid, cCode, cItem_id, cStructure, curBuildCost FROM GL_XmZcDetail"));
  ASSERT_FALSE(rs->Eof());
  // Period 3, type 结, voucher number 1, entry 2: the stored details carry the voucher's own key
  // beside the project and the raw cost.
  EXPECT_EQ(QStringLiteral("%1 %2-%3 #%4 %5 %6 %7 %8")
                .arg(rs->Int(QStringLiteral("iPeriod")))
                .arg(rs->Text(QStringLiteral("cSign")))
                .arg(rs->Int(QStringLiteral("iNo_id")))
                .arg(rs->Int(QStringLiteral("inid")))
                .arg(rs->Text(QStringLiteral("cCode")), rs->Text(QStringLiteral("cItem_id")),
                     rs->Text(QStringLiteral("cStructure")))
                .arg(rs->Int(QStringLiteral("curBuildCost"))),
            QStringLiteral("3 结-1 #2 1604 P1 砖混 1000000"));
  // One row and no more: the renumbering must not have left a copy under the old number.
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());

  // A new voucher starts without details; showing the stored one brings them back.
  key(Qt::Key_F5);
  EXPECT_TRUE(copyRows().isEmpty());
  // The details must be read again from the stored voucher, since F5 emptied the working copy;
  // they return under entry 2, as saved.
  window->CancelChange();  // 放弃 goes back to the stored voucher
  EXPECT_EQ(bill()->HeadText(1), QStringLiteral("结"));
  EXPECT_EQ(copyRows(), QStringList{QStringLiteral("2 砖混 1000000")});

  // Deleting the entry above takes them back to row 1.
  bill()->FocusCell(0, PZBill::ColDigest);
  typeCell(QStringLiteral("改"));  // the voucher is now being changed
  ASSERT_EQ(window->EditState(), EditMode::Changed);
  // Row 1 goes and 1604 moves up, so its details must change from 2 to 1. Only the working copy is
  // checked, as the change is not saved.
  key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(copyRows(), QStringList{QStringLiteral("1 砖混 1000000")});
}

class EntryCashFlowTest : public EntryAssetsTest {
 protected:
  void SetUp() override {
    EntryAssetsTest::SetUp();
    // Set in this fixture only, so the tests of the base fixture can use 1001 without a split
    // being asked for. The window is already open here, so the flag has to be read when the entry
    // is handled.
    conn_.Execute(QStringLiteral("UPDATE code SET bcashitem = 1 WHERE ccode = '1001'"));
    conn_.Execute(QStringLiteral("INSERT INTO fitem (citem_class, citem_text) VALUES ('98', '现金流量项目')"));
  }
  // Adds one split line at the bottom of the grid: item code in column 0, amount in column 2. The
  // grid takes ownership of the cells. Being static, it can be called from the dialog callbacks
  // without capturing the fixture.
  static void Row(QTableWidget* g, const QString& code, const QString& amount) {
    // The old row count is the index of the new row; it is read before insertRow changes it, and
    // setItem needs the row to exist.
    const int r = g->rowCount();
    g->insertRow(r);
    g->setItem(r, 0, new QTableWidgetItem(code));
    g->setItem(r, 2, new QTableWidgetItem(amount));
  }
};

TEST_F(EntryCashFlowTest, CashAccountAmountAsksForItsSplitWhichIsStoredWithTheVoucher) {
  typeHead(QStringLiteral("记"));
  int opened = 0;
  auto modal = WhenModal([&opened](QWidget* w) {
    auto* dlg = qobject_cast<frmCashFL*>(w);
    ASSERT_NE(dlg, nullptr);
    ++opened;
    // 600 + 400 equals the debit of 1000; a split with another total would not match the entry.
    Row(dlg->Grid(), QStringLiteral("P1"), QStringLiteral("600"));
    Row(dlg->Grid(), QStringLiteral("P2"), QStringLiteral("400"));
    dlg->SaveButton()->click();
    // Reached with the dialog open only if saving was refused; it is then closed so that the key
    // press can return.
    if (dlg->isVisible()) static_cast<QDialog*>(dlg)->done(QDialog::Rejected);
  });
  typeLine(QStringLiteral("收款"), QStringLiteral("1001"), QStringLiteral("1000"), {});
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(bill()->Row(), 2);  // the saved split lets the entry go
  // "=" fills the credit with the missing 1000, so the voucher balances without the figure being
  // repeated.
  typeLine(QStringLiteral("收款"), QStringLiteral("6001"), {}, QStringLiteral("="));
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  auto rs = conn_.OpenRecordset(QStringLiteral(
      "SELECT iperiod, isignseq, ino_id, inid, cCashItem, md, mc FROM GL_CashTable ORDER BY cCashItem"));
  QStringList rows;
  for (; !rs->Eof(); rs->MoveNext())
    rows << QStringLiteral("%1/%2/%3 #%4 %5 %6/%7")
                .arg(rs->Int(QStringLiteral("iperiod")))
                .arg(rs->Int(QStringLiteral("isignseq")))
                .arg(rs->Int(QStringLiteral("ino_id")))
                .arg(rs->Int(QStringLiteral("inid")))
                .arg(rs->Text(QStringLiteral("cCashItem")))
                .arg(rs->Int(QStringLiteral("md")))
                .arg(rs->Int(QStringLiteral("mc")));
  // Both lines hang on entry 1 of period 3, voucher 1. A debit split fills md and leaves mc at 0:
  // 600 is stored as 6000000 and 400 as 4000000.
  EXPECT_EQ(rows,
            QStringList({QStringLiteral("3/1/1 #1 P1 6000000/0"), QStringLiteral("3/1/1 #1 P2 4000000/0")}));
}

TEST_F(EntryCashFlowTest, SplitFollowsItsEntryAndAnAmountThatNoLongerMatchesIsRefused) {
  typeHead(QStringLiteral("记"));
  auto modal = WhenModal([](QWidget* w) {
    auto* dlg = qobject_cast<frmCashFL*>(w);
    ASSERT_NE(dlg, nullptr);
    Row(dlg->Grid(), QStringLiteral("P1"), QStringLiteral("300"));
    dlg->SaveButton()->click();
    if (dlg->isVisible()) static_cast<QDialog*>(dlg)->done(QDialog::Rejected);
  });
  typeLine(QStringLiteral("收款"), QStringLiteral("1001"), QStringLiteral("300"), {});
  typeLine(QStringLiteral("收款"), QStringLiteral("6001"), {}, QStringLiteral("="));

  // An entry inserted above: the split stays with the cash entry, now row 2.
  bill()->FocusCell(0, PZBill::ColDigest);
  key(Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(bill()->Row(), 1);

  // The cash entry's amount changed away from its split may not leave its cell.
  bill()->FocusCell(1, PZBill::ColDebit);
  // The split still says 300 while the cell says 250, so the leave is refused and the cursor
  // stays. Typing 300 again agrees with the kept split, and the cell can be left without entering
  // it anew.
  typeCell(QStringLiteral("250"));
  enter();
  EXPECT_EQ(msg_.Last(), QStringLiteral("现金流量总金额与录入的借方金额不等,请重新输入现金流量"));
  EXPECT_TRUE(bill()->IsActiveCell(1, PZBill::ColDebit));
  typeCell(QStringLiteral("300"));
  enter();
  EXPECT_FALSE(bill()->IsActiveCell(1, PZBill::ColDebit));

  // Deleting the blank entry above: the voucher stores the split on line 1.
  bill()->FocusCell(0, PZBill::ColDigest);
  key(Qt::Key_D, Qt::ControlModifier);
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  // 300 in ten-thousandths, under entry 1: the split moved to row 2 with the insertion and back
  // with the deletion.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_CashTable WHERE inid = 1 AND cCashItem = 'P1' AND md = "
                           "3000000")),
      1);
}

TEST_F(EntryCashFlowTest, BlankInsertedRowLeftAtSaveTakesNoNumberFromTheDetails) {
  typeHead(QStringLiteral("结"));
  bool detailShown = false;
  auto aux = answerAuxWithBuilding(&detailShown);
  typeLine(QStringLiteral("工程"), QStringLiteral("1604"), QStringLiteral("100"), {});
  ASSERT_TRUE(detailShown);
  // Armed after the first line is finished, when the auxiliary dialog has been answered; the next
  // dialog expected is the split of 1001.
  auto modal = WhenModal([](QWidget* w) {
    auto* dlg = qobject_cast<frmCashFL*>(w);
    ASSERT_NE(dlg, nullptr);
    Row(dlg->Grid(), QStringLiteral("P2"), QStringLiteral("100"));
    dlg->SaveButton()->click();
    if (dlg->isVisible()) static_cast<QDialog*>(dlg)->done(QDialog::Rejected);
  });
  // The cash account stands on the credit side this time, so its split has to end up in mc.
  typeLine(QStringLiteral("工程"), QStringLiteral("1001"), {}, QStringLiteral("100"));

  // A blank entry inserted on top and left so: the voucher is stored without
  // it, and the details and split keep to their entries' stored numbers.
  QApplication::setActiveWindow(window.get());
  bill()->FocusCell(0, PZBill::ColDigest);
  key(Qt::Key_I, Qt::ControlModifier);
  // In the window the entries now stand on rows 2 and 3, but they are stored as 1 and 2. Details
  // and split must be shifted by the same step, or they would point at the wrong entry or at none.
  key(Qt::Key_F6);
  ASSERT_EQ(msg_.Last(), QStringLiteral("凭证已成功保存!"))
      << msg_.shown.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE inid = 1 AND ccode = '1604'")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE inid = 2 AND ccode = '1001'")), 1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_XmZcDetail WHERE inid = 1 AND cStructure = '砖混'")), 1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_CashTable WHERE inid = 2 AND cCashItem = 'P2' AND mc = "
                           "1000000")),
      1);
}

TEST_F(EntryCashFlowTest, CancelledSplitKeepsTheCursorInTheAmount) {
  typeHead(QStringLiteral("记"));
  auto modal = WhenModal([](QWidget* w) {
    auto* dlg = qobject_cast<frmCashFL*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->CancelButton()->click();
  });
  // The refused debit leaves the cursor where it was, so typeLine finds neither a new row nor the
  // credit cell and types nothing more.
  typeLine(QStringLiteral("收款"), QStringLiteral("1001"), QStringLiteral("1000"), {});
  EXPECT_TRUE(bill()->IsActiveCell(0, PZBill::ColDebit));
}

TEST_F(EntryAssetsTest, F9WritesTheCalculatorsResultIntoTheAmountCell) {
  struct Case {
    bool debit;
    const char* keys;  // typed on the calculator, then Enter
    Money stored;
  };
  // 12*3 = 36 goes to the debit and 2.5*4 = 10 to the credit, so both amount cells and a decimal
  // point are covered.
  const Case cases[] = {
      {true, "12*3=", Yuan(36)},
      {false, "2.5*4=", Yuan(10)},
  };
  for (const Case& c : cases) {
    typeHead(QStringLiteral("记"));
    typeAccount(QStringLiteral("计算"), QStringLiteral("6001"));
    // Enter on the empty debit leads to the credit.
    if (!c.debit) enter();
    ASSERT_EQ(bill()->Col(), c.debit ? PZBill::ColDebit : PZBill::ColCredit);
    QString title;
    const QString keys = QString::fromUtf8(c.keys);
    // The title can be captured by reference because F9 does not return before the dialog is
    // closed.
    auto modal = WhenModal([&title, keys](QWidget* w) {
      title = w->windowTitle();
      QTest::keyClicks(w, keys);
      // Enter closes the calculator and hands its result to the cell.
      QTest::keyClick(w, Qt::Key_Return);
    });
    key(Qt::Key_F9);
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(title, QStringLiteral("计算器"));
    EXPECT_EQ(c.debit ? bill()->DebitAmount(0) : bill()->CreditAmount(0), c.stored) << c.keys;
    enter();
    // The second line takes the opposite side and lets "=" find the amount, so the voucher
    // balances for either case.
    typeLine(QStringLiteral("计算"), QStringLiteral("1001"), c.debit ? QString() : QStringLiteral("="),
             c.debit ? QStringLiteral("=") : QString());
    key(Qt::Key_F6);
    // Side and amount together single out the voucher of this case, so the one stored in the first
    // pass cannot satisfy the second.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = '6001' AND md = ? AND mc = ?"),
              {c.debit ? c.stored.ToDb() : QVariant(0), c.debit ? QVariant(0) : c.stored.ToDb()}),
        1)
        << c.keys << " " << msg_.shown.join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(EntryAssetsTest, F2OnTheRateCellPutsTheChosenRate) {
  addDollarAccount();

  typeHead(QStringLiteral("记"));
  ASSERT_EQ(bill()->Col(), PZBill::ColDigest);
  typeCell(QStringLiteral("外币"));
  enter();
  typeCell(QStringLiteral("1003"));
  enter();
  ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColForeign));
  // The fixed rate of the period is put in with the account, written with the currency's four
  // decimals.
  EXPECT_EQ(bill()->RateText(0), QStringLiteral("6.5000"));
  enter();
  ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColRate));

  // Cancelled: the cell keeps its rate.
  int offered = -1;
  // `offered` starts at -1, so a list that never opened cannot be taken for an empty one.
  auto modal = WhenModal([&offered](QWidget* w) {
    auto* list = qobject_cast<RefListDialog*>(w);
    ASSERT_NE(list, nullptr);
    offered = list->RowCount();
    list->reject();
  });
  key(Qt::Key_F2);
  // Two of the three stored rates are for dollars, 6.5 and 6.6.
  EXPECT_EQ(offered, 2);  // the line's currency only
  EXPECT_EQ(editor->text().trimmed(), QStringLiteral("6.5000"));

  // The new watch replaces the first one, which would have cancelled the list again.
  modal = WhenModal([](QWidget* w) {
    auto* list = qobject_cast<RefListDialog*>(w);
    ASSERT_NE(list, nullptr);
    // The row is found by its rate in column 3, so the order of the list does not matter.
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->Text(r, 3) == QLatin1String("6.6")) list->SetCurrentRow(r);
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  key(Qt::Key_F2);
  QApplication::setActiveWindow(window.get());
  // The chosen rate stands as the list gives it; only leaving the cell with Enter brings it to
  // four decimals, 6.6000.
  EXPECT_EQ(editor->text().trimmed(), QStringLiteral("6.6"));
  enter();
  EXPECT_EQ(bill()->RateText(0), QStringLiteral("6.6000"));
}

TEST_F(EntryAssetsTest, MinusInTheAmountCellTurnsTheQuantityWhereTheVoucherAllowsIt) {
  VoucherAccount stock;
  stock.Code = QStringLiteral("1406");
  stock.Name = QStringLiteral("原材料");
  stock.ClassName = QStringLiteral("资产");
  // The unit of measure is what gives the account a quantity.
  stock.Measure = QStringLiteral("吨");
  env_->chart.insert(stock.Code, stock);
  conn_.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) VALUES ('1406', '发出商品', 1)"));
  struct Case {
    bool editable;         // the voucher's header lets its values change as typed
    const char* quantity;  // quantity cell after "-" in the debit of 200
  };
  const Case cases[] = {{true, "-10"}, {false, "10"}};
  int number = 0;
  for (const Case& c : cases) {
    Voucher v = NewVoucher();
    v.head.bvouchedit = c.editable;
    VoucherEntry in = Entry(QStringLiteral("1406"), Yuan(200), Money());
    in.nd_s = 10;
    v.entries = {in, Entry(QStringLiteral("6001"), Money(), Yuan(200))};
    v.entries[0].inid = 1;
    v.entries[1].inid = 2;
    // The voucher is saved directly through the store, not by keys, so the task has to be told
    // each time that it is a new one.
    task_.EditState = EditMode::New;
    ASSERT_TRUE(VoucherStore(*env_, msg_, task_).SavePz(v)) << msg_.Last().toStdString();
    ++number;
    window->LoadFirst();
    // Makes sure that the window shows the voucher just stored, number 1 and then number 2, and
    // not the one of the other case.
    ASSERT_EQ(window->Head().ino_id, number);
    bill()->FocusCell(0, PZBill::ColDebit);
    // Text 2 of the auxiliary line begins with the quantity; only its beginning is compared, as
    // more may follow the figure.
    ASSERT_TRUE(bill()->AuxText(2).startsWith(QLatin1String("10"))) << bill()->AuxText(2).toStdString();
    editor->selectAll();
    // The minus replaces the selected 200 and acts at once, before the cell is left: quantity 10
    // becomes -10 if the header allows it and stays 10 if not.
    type(QStringLiteral("-"));
    EXPECT_TRUE(bill()->AuxText(2).startsWith(QString::fromUtf8(c.quantity)))
        << bill()->AuxText(2).toStdString();
    // Drops the half-typed amount, so the next pass does not meet a voucher that is being changed.
    window->CancelChange();
  }
}

TEST_F(EntryAssetsTest, F9OnTheCurrencyCellsWritesTheForeignAmountOrTheRate) {
  addDollarAccount();
  struct Case {
    int col;
    const char* keys;     // typed on the calculator, then Enter
    const char* foreign;  // cells afterwards
    const char* rate;
  };
  // "100*2=" writes 200 and leaves the rate alone. "7" has no "=": Enter takes the number on
  // display.
  const Case cases[] = {
      {PZBill::ColForeign, "100*2=", "200.00", "6.5000"},
      {PZBill::ColRate, "7", "", "7"},
      {PZBill::ColRate, "C", "", ""},  // a result of 0 empties the rate
  };
  for (const Case& c : cases) {
    typeHead(QStringLiteral("记"));
    typeCell(QStringLiteral("外币"));
    enter();
    typeCell(QStringLiteral("1003"));
    enter();
    ASSERT_TRUE(bill()->IsActiveCell(0, PZBill::ColForeign));
    // The foreign amount stays empty and still lets the cursor through to the rate.
    if (c.col == PZBill::ColRate) enter();
    ASSERT_TRUE(bill()->IsActiveCell(0, c.col));
    const QString keys = QString::fromUtf8(c.keys);
    auto modal = WhenModal([keys](QWidget* w) {
      QTest::keyClicks(w, keys);
      QTest::keyClick(w, Qt::Key_Return);
    });
    key(Qt::Key_F9);
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(bill()->ForeignAmount(0), Money::Parse(QString::fromUtf8(c.foreign))) << c.keys;
    // Read before the cell is left, so a rate of 7 is still "7" and not yet "7.0000".
    EXPECT_EQ(bill()->RateText(0), QString::fromUtf8(c.rate)) << c.keys;
    window->CancelChange();
  }
}

}  // namespace
