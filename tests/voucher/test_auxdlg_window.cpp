// The auxiliary-item dialog on screen: the boxes of a customer account, the
// refusal of an unknown customer, the checks in box order, the byte limit of
// the salesman box and cancelling.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "VoucherFixture.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/ui/frmFZXInfor.h"

namespace {

class AuxDialogTest : public VoucherTest {
 protected:
  AuxAccount Account(const QString& code) {
    AuxAccount a;
    // A copy, so changes to the chart must be made before Open() to reach the account handed to
    // the dialog.
    a.km = env_->chart.value(code);
    return a;
  }
  std::unique_ptr<frmFZXInfor> Open(const QString& code, const VoucherEntry& e) {
    auto dlg = std::make_unique<frmFZXInfor>(*env_, msg_, task_, Account(code), BillCells::ExchRule{}, e,
                                             true, nullptr, QDate(2026, 3, 10), false);
    // show() rather than exec(): the call returns at once, and the test drives the dialog itself
    // and can read it after it has closed. The boxes also report isVisible() only while the dialog
    // is shown.
    dlg->show();
    return dlg;
  }
  // Characters typed one by one as key presses (QTest cannot type Chinese).
  static void Keys(QLineEdit* box, const QString& text) {
    // sendEvent() delivers each press before the loop goes on, so the box takes or drops one
    // character at a time, judged against the text so far.
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  }
  static void Type(QLineEdit* box, const QString& text) {
    // clear() and insert() are not key presses, so the key filter plays no part, but both still
    // signal a changed text. What hangs on the text, such as the salesman that follows the
    // customer, reacts.
    box->clear();
    box->insert(text);
  }
};

TEST_F(AuxDialogTest, CustomerAccountRefusesAnUnknownCustomerThenCarriesTheConfirmedOne) {
  const VoucherEntry e = Entry(QStringLiteral("1122"), Yuan(10), Money());
  auto dlg = Open(QStringLiteral("1122"), e);
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("辅助项"));
  EXPECT_TRUE(dlg->Box(5)->isVisible());
  EXPECT_EQ(dlg->Label(5)->text(), QStringLiteral("客    户"));
  EXPECT_FALSE(dlg->Box(2)->isVisible());
  EXPECT_FALSE(dlg->Box(0)->isVisible());

  Type(dlg->Box(5), QStringLiteral("C99"));
  QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  EXPECT_EQ(msg_.Last(), QStringLiteral("输入的客户不合法!"));
  // A refused confirmation keeps the dialog open, moves the focus to the box at fault and writes
  // nothing to the entry. DlgCancel() stays true until a confirmation succeeds.
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->focusWidget(), dlg->Box(5));
  EXPECT_TRUE(dlg->DlgCancel());
  EXPECT_EQ(dlg->Entry().ccus_id, QString());

  Type(dlg->Box(5), QStringLiteral("C01"));
  Type(dlg->Box(9), QStringLiteral("N001"));
  QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_FALSE(dlg->DlgCancel());
  EXPECT_EQ(dlg->Entry().ccus_id, QStringLiteral("C01"));
  EXPECT_EQ(dlg->Entry().cn_id, QStringLiteral("N001"));
  EXPECT_EQ(dlg->Entry().dt_date, QDate());  // the entry had no bill date
}

TEST_F(AuxDialogTest, RequiredItemsAreCheckedInBoxOrder) {
  // A person account with a customer too: department, person, customer.
  env_->chart[QStringLiteral("1221")].IsCus = true;
  env_->options.CtlStlCust = true;
  // Contact persons are kept, none for C01: the salesman stays as typed.
  auto dlg = Open(QStringLiteral("1221"), Entry(QStringLiteral("1221"), Yuan(10), Money()));
  struct Step {
    int box;
    const char* text;
    const char* message;  // of the next confirmation, "" when it passes
  };
  // The texts stay in the dialog from step to step, so each correction lets the checks get one box
  // further: 99 stops at box 2, with 0101 the empty box 3 stops it, then the empty box 5.
  const Step steps[] = {
      {2, "99", "输入的部门不合法!"},
      {2, "0101", "姓名不能为空!"},
      {3, "001", "客户不能为空!"},
      {5, "C01", ""},
  };
  Type(dlg->Box(3), QString());
  Type(dlg->Box(5), QString());
  for (const Step& s : steps) {
    // Last() would otherwise still give the message of the step before, and the final step expects
    // none.
    msg_.shown.clear();
    Type(dlg->Box(s.box), QString::fromUtf8(s.text));
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(s.message)) << s.text;
  }
  EXPECT_FALSE(dlg->DlgCancel());
  EXPECT_EQ(dlg->Entry().cdept_id, QStringLiteral("0101"));
  EXPECT_EQ(dlg->Entry().cperson_id, QStringLiteral("001"));
  EXPECT_EQ(dlg->Entry().ccus_id, QStringLiteral("C01"));
}

TEST_F(AuxDialogTest, SalesmanBoxRefusesTheTwentyFirstByte) {
  auto dlg = Open(QStringLiteral("1122"), Entry(QStringLiteral("1122"), Yuan(10), Money()));
  QLineEdit* salesman = dlg->Box(7);
  salesman->setFocus();
  // A Chinese character counts as two bytes here: ten of them fill the 20 exactly, although the
  // text is only 10 characters long. The A would be byte 21.
  Keys(salesman, QStringLiteral("张张张张张张张张张张"));  // 20 bytes
  EXPECT_EQ(salesman->text().size(), 10);
  Keys(salesman, QStringLiteral("A"));
  EXPECT_EQ(salesman->text(), QStringLiteral("张张张张张张张张张张"));
  Keys(dlg->Box(9), QStringLiteral("N'1|"));
  EXPECT_EQ(dlg->Box(9)->text(), QStringLiteral("N1"));
}

TEST_F(AuxDialogTest, ChangedCustomerBringsItsContactPersonAsSalesman) {
  conn_.ExecuteScript(
      QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName) VALUES ('001', '李四');"
                     "UPDATE Customer SET cCusPPerson = '001' WHERE cCusCode = 'C01';"));
  auto dlg = Open(QStringLiteral("1122"), Entry(QStringLiteral("1122"), Yuan(10), Money()));
  // The change of text alone starts the look-up; no Enter or confirmation is needed.
  Type(dlg->Box(5), QStringLiteral("C01"));
  EXPECT_EQ(dlg->Box(7)->text(), QStringLiteral("李四"));
  // A customer without a contact empties the box.
  Type(dlg->Box(5), QStringLiteral("C02"));
  EXPECT_EQ(dlg->Box(7)->text(), QString());
}

TEST_F(AuxDialogTest, AssetAccountOffersDetailsAndConfirmationPassesTheNewItemToTheRows) {
  // The asset rows are kept in a work table, which has to exist before SaveEntryRows() below.
  VoucherWorkTables::Create(conn_, env_->machine, task_);
  conn_.Execute(QStringLiteral("UPDATE code SET bGCJS = 1 WHERE ccode = '1604'"));
  AssetDetails assets(*env_, msg_, task_);
  // The rows of entry 1 are first stored under item P2, so the P1 found at the end can only come
  // from the confirmation.
  AssetCodes old;
  old.cCode = QStringLiteral("1604");
  old.cItem_id = QStringLiteral("P2");
  AssetRow building;
  building.cStructure = QStringLiteral("砖混");
  ASSERT_TRUE(assets.SaveEntryRows(1, {building}, old));

  struct Case {
    const char* csign;
    int zbMsg;
    bool shown;
  };
  // The button needs both the sign 结 and iZBMsg 1: each of the other two cases changes one of them
  // and hides it.
  const Case cases[] = {{"结", 1, true}, {"记", 1, false}, {"结", 0, false}};
  for (const Case& c : cases) {
    task_.iZBMsg = c.zbMsg;
    auto dlg = Open(QStringLiteral("1604"), Entry(QStringLiteral("1604"), Yuan(10), Money()));
    dlg->SetAssetDetails(&assets, QString::fromUtf8(c.csign), 7, 1);
    EXPECT_EQ(dlg->DetailButton()->isVisible(), c.shown) << c.csign << c.zbMsg;
  }
  // iZBMsg is still 0 from the last case, so the button is hidden here, yet the confirmation
  // passes the new item on all the same. assets is declared earlier and so outlives the dialog
  // that was given its address.
  auto dlg = Open(QStringLiteral("1604"), Entry(QStringLiteral("1604"), Yuan(10), Money()));
  dlg->SetAssetDetails(&assets, QStringLiteral("结"), 7, 1);
  Type(dlg->Box(4), QStringLiteral("P1"));
  QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  ASSERT_FALSE(dlg->DlgCancel());
  EXPECT_EQ(conn_
                .Scalar(QStringLiteral("SELECT cItem_id FROM ") + VoucherWorkTables::AssetTable(task_) +
                        QStringLiteral(" WHERE inid = 1"))
                .toString(),
            QStringLiteral("P1"));
}

TEST_F(AuxDialogTest, EnterWalksTheBoxesAndConfirmsInTheLastOne) {
  const VoucherEntry e = Entry(QStringLiteral("1122"), Yuan(10), Money());
  auto dlg = Open(QStringLiteral("1122"), e);
  QList<int> open;
  for (int i = 0; i < 21; ++i) {
    if (dlg->Box(i)->isVisible() && dlg->Box(i)->isEnabled() && !dlg->Box(i)->isReadOnly()) open << i;
  }
  // open[1] is used below, and the first and last box have to be different ones.
  ASSERT_GE(open.size(), 2);
  Type(dlg->Box(open.first()), QStringLiteral("C01"));
  QTest::keyClick(dlg->Box(open.first()), Qt::Key_Return);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->focusWidget(), dlg->Box(open[1]));
  QTest::keyClick(dlg->Box(open.last()), Qt::Key_Return);
  EXPECT_FALSE(dlg->isVisible()) << msg_.Last().toStdString();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(dlg->Entry().ccus_id, QStringLiteral("C01"));
}

TEST_F(AuxDialogTest, CancelLeavesTheEntryAsItWas) {
  VoucherEntry e = Entry(QStringLiteral("1122"), Yuan(10), Money());
  e.ccus_id = QStringLiteral("C01");
  auto dlg = Open(QStringLiteral("1122"), e);
  Type(dlg->Box(5), QStringLiteral("C02"));
  // Escape pressed inside a box cancels the whole dialog. The typed C02 does not reach the entry,
  // which takes the box texts only on a confirmation.
  QTest::keyClick(dlg->Box(5), Qt::Key_Escape);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_TRUE(dlg->DlgCancel());
  EXPECT_EQ(dlg->Entry().ccus_id, QStringLiteral("C01"));
}

}  // namespace
