// The review windows over the engines: the conditions window's checks and
// search, the list's counts and its cancel of audit, the entry window's
// audit commands and batch, and the compare audit with its table. Each
// window is also left as a picture in the artefact folder.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "outside/AccSchema.h"
#include "support/ModalAnswer.h"
#include "support/PlatformInput.h"
#include "ReviewFixture.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/RefListDialog.h"
#include "outside/ui/ZwMainUi.h"
#include "voucher/VoucherLogin.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmInfor.h"
#include "voucher/ui/frmPZT.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmYHCheck.h"
#include "voucher/ui/frmZYX.h"
#include "voucher/ui/frmpzcx.h"

namespace {

class GrantingLogin : public VoucherLogin {
 public:
  bool TaskRequest(const QString&, bool, QString*) override { return true; }
};

void Picture(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  w->grab().save(dir + QLatin1Char('/') + name);
}

// Runs `step` on the next modal window once it is open (the work before it
// may run the event loop itself), while the watch it returns is held.
[[nodiscard]] std::shared_ptr<ModalWatch> OnNextModal(std::function<void(QWidget*)> step) {
  return WhenRefShows(std::move(step));
}

class ReviewWindowTest : public ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    // The lists the conditions window fills and the options its references
    // read, as the account-set schema has them.
    const std::vector<TableDef> tables = AccSchema::Tables();
    for (const char* name : {"dsign", "foreigncurrency", "SettleStyle", "AccInformation"})
      AccSchema::EnsureTable(conn_, *AccSchema::FindTable(tables, QString::fromLatin1(name)));
    env_->user = QStringLiteral("auditor");
    for (int no = 1; no <= 4; ++no) Voucher2(3, no, {{"cdigest", QStringLiteral("报销差旅费%1").arg(no)}});
    SetStored(3, 2, "ccheck = 'auditor'");
    SetStored(3, 4, "iflag = 2");
    task_.PzState = PzMode::Audit;
    task_.CurAuthId = QStringLiteral("GL0204");
    task_.EditState = EditMode::None;
  }
  // Account names, customers, suppliers, departments, persons and common
  // digests for the reference windows.
  void Archives() {
    conn_.ExecuteScript(QStringLiteral(
        "INSERT INTO Vendor (cVenCode, cVenName) VALUES ('V01', '丙厂');"
        "INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES ('0101', '财务部', 1), ('0102', '销售部', 1);"
        "INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES ('001', '张三', '0101'),"
        " ('002', '李四', '0102'), ('003', '王五', '0101');"
        "INSERT INTO GL_bdigest (cid, ctext) VALUES ('01', '提现金'), ('02', '报销差旅费');"));
  }
  QList<VouchListRow> Month3() {
    VouchQueryCond c;
    c.month = 3;
    return VoucherQuery::Search(conn_, c);
  }
  // The month's list on its first voucher and the compare audit of it,
  // shown, with the archives of the reference windows.
  struct CompareWindows {
    std::unique_ptr<frmPZT> list;
    std::unique_ptr<frmYHCheck> check;
  };
  CompareWindows OpenCompareAudit() {
    Archives();
    CompareWindows w;
    w.list = std::make_unique<frmPZT>(*env_, msg_, task_, Month3());
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.list->Filling(); }));
    w.list->SetCurrentRow(0);
    w.check = std::make_unique<frmYHCheck>(*env_, msg_, task_, *w.list);
    EXPECT_TRUE(w.check->LoadRow());
    w.check->show();
    return w;
  }
};

TEST_F(ReviewWindowTest, ConditionsWindowRefusesBadValuesAndLeavesTheFoundList) {
  frmpzcx w(*env_, msg_, task_, 3);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("凭证审核"));
  EXPECT_TRUE(w.optBooked->isHidden());
  EXPECT_TRUE(w.cmdFZX->isHidden());
  w.txtNo->setText(QStringLiteral("99999"));
  w.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证号超出限制范围<32767"));
  w.txtNo->setText(QStringLiteral("32767"));
  w.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("没有符合条件的凭证"));
  w.txtNo->clear();
  // A bad date counts only in date mode.
  w.txtBeginDate->setText(QStringLiteral("2026.13.01"));
  w.optDate->setChecked(true);
  w.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("起始日期不合法"));
  w.OptMonth->setChecked(true);
  msg_.shown.clear();
  w.cmdOK_Click();
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();
  EXPECT_EQ(w.Cancelled(), 0);
  EXPECT_FALSE(w.NotYetConfirmed());
  EXPECT_EQ(w.Rows().size(), 4);
  // The query task offers the line conditions and starts on posted vouchers.
  task_.PzState = PzMode::Query;
  frmpzcx query(*env_, msg_, task_, 3);
  EXPECT_EQ(query.windowTitle(), QStringLiteral("凭证查询"));
  EXPECT_TRUE(query.optBooked->isChecked());
  query.cmdFZX_Click();
  query.txtCusTomer->setText(QStringLiteral("C99"));
  query.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("客户不合法"));
  query.txtCusTomer->setText(QStringLiteral("o'brien|"));  // pasted: taken literally, never as SQL
  query.txtCusTomer->clear();
  query.txtDigest->setText(QStringLiteral("差旅费3"));
  query.optBook->setChecked(true);
  query.cmdOK_Click();
  ASSERT_EQ(query.Rows().size(), 1);
  EXPECT_EQ(query.Rows()[0].ino_id, 3);
  query.show();
  Picture(&query, QStringLiteral("review_conditions.png"));
}

// The window is disabled while it searches, which took the keys out of it
// for good: after "没有符合条件的凭证" the user's Enter went nowhere. The
// button clicked holds them again.
TEST_F(ReviewWindowTest, AQueryThatFindsNothingLeavesTheKeysOnTheButtonClicked) {
  frmpzcx w(*env_, msg_, task_, 3);
  w.txtNo->setText(QStringLiteral("32767"));
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  platforminput::Click(w.cmdOK);
  EXPECT_EQ(msg_.Last(), QStringLiteral("没有符合条件的凭证"));
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.cmdOK);
}

TEST_F(ReviewWindowTest, EveryAmountBoundTheBoxesTakeNarrowsTheSearch) {
  // Whatever the amount boxes let the operator type must become a bound:
  // a bound the search cannot read would be dropped and widen the search.
  task_.PzState = PzMode::Query;
  frmpzcx w(*env_, msg_, task_, 3);
  w.cmdFZX_Click();
  struct Case {
    QLineEdit* box;
    const char* keys;
    std::optional<Money> VouchQueryCond::*bound;
  };
  const QList<Case> cases = {
      {w.txtJe1, "123456789012345678", &VouchQueryCond::amountFrom},
      {w.txtJe2, "-99999999999999999.99", &VouchQueryCond::amountTo},
      {w.txtWb1, "1234567890123456", &VouchQueryCond::foreignFrom},
      {w.txtWb2, "88.5", &VouchQueryCond::foreignTo},
  };
  for (const Case& c : cases) {
    c.box->clear();
    QTest::keyClicks(c.box, QString::fromLatin1(c.keys));
    VouchQueryCond cond;
    ASSERT_TRUE(w.Gather(cond)) << msg_.Last().toStdString();
    const std::optional<Money>& bound = cond.*c.bound;
    ASSERT_TRUE(bound.has_value()) << c.keys << " typed as " << c.box->text().toStdString();
    bool ok = false;
    EXPECT_EQ(*bound, Money::Parse(c.box->text(), &ok)) << c.keys;
    EXPECT_TRUE(ok);
    c.box->clear();
  }
}

TEST_F(ReviewWindowTest, ACurrencyIsChosenByItsWholeName) {
  // Currency names are the operator's own and may hold a blank.
  conn_.ExecuteScript(QStringLiteral(
      "INSERT INTO foreigncurrency (cexch_name, cexch_code) VALUES ('US Dollar', 'USD'), ('港币', 'HKD');"
      "INSERT INTO code (ccode, ccode_name, igrade, cexch_name) VALUES ('1122_02', 'dollars', 2, 'US Dollar'),"
      " ('1122_03', '港币户', 2, '港币');"));
  Line(3, 9, 1, QStringLiteral("1122_02"), 70, 0);
  Line(3, 9, 2, QStringLiteral("6001"), 0, 70);
  Line(3, 10, 1, QStringLiteral("1122_03"), 80, 0);
  Line(3, 10, 2, QStringLiteral("6001"), 0, 80);
  task_.PzState = PzMode::Query;
  frmpzcx w(*env_, msg_, task_, 3);
  w.cmdFZX_Click();
  w.optBook->setChecked(true);
  const struct {
    const char* currency;
    int found;
  } cases[] = {{"US Dollar", 9}, {"港币", 10}};
  for (const auto& c : cases) {
    w.cboWb->setCurrentIndex(w.cboWb->findText(QString::fromUtf8(c.currency)));
    ASSERT_EQ(w.cboWb->currentText(), QString::fromUtf8(c.currency));
    VouchQueryCond cond;
    ASSERT_TRUE(w.Gather(cond)) << msg_.Last().toStdString();
    EXPECT_EQ(cond.currency, QString::fromUtf8(c.currency));
    const QList<VouchListRow> rows = VoucherQuery::Search(conn_, cond);
    ASSERT_EQ(rows.size(), 1) << c.currency;
    EXPECT_EQ(rows[0].ino_id, c.found);
  }
}

// Answers the next reference window with the row whose first cell is
// `code` (a cancel when it is empty); `offered` gets the rows it listed.
[[nodiscard]] std::shared_ptr<ModalWatch> PickRow(const QString& code, int* offered = nullptr) {
  return WhenRefShows([code, offered](QWidget* w) {
    QAbstractItemModel* table = nullptr;
    if (auto* list = qobject_cast<RefListDialog*>(w)) table = list->Table()->model();
    if (auto* digests = qobject_cast<CyPzZyDlg*>(w)) table = digests->List()->model();
    if (!table) {
      ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
      w->close();
      return;
    }
    if (offered) *offered = table->rowCount();
    if (code.isEmpty()) {
      static_cast<QDialog*>(w)->reject();
      return;
    }
    if (auto* digests = qobject_cast<CyPzZyDlg*>(w)) {
      digests->SelectCode(code);
      digests->PickEntry();
      return;
    }
    auto* list = static_cast<RefListDialog*>(w);
    for (int r = 0; r < table->rowCount(); ++r)
      if (list->Text(r, 0) == code) list->SetCurrentRow(r);
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
}

// Answers the next calendar with `pick`; `opened` gets the date it opened on.
[[nodiscard]] std::shared_ptr<ModalWatch> PickDate(const QDate& pick, QDate* opened) {
  return WhenRefShows([pick, opened](QWidget* pad) {
    auto* calendar = pad->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    *opened = calendar->selectedDate();
    calendar->setSelectedDate(pick);
    QTest::mouseClick(pad->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
}

TEST_F(ReviewWindowTest, ConditionBoxesTakeTheirReferenceAndCalendarChoices) {
  Archives();
  env_->depts.insert(QStringLiteral("0101"));
  task_.PzState = PzMode::Query;
  frmpzcx w(*env_, msg_, task_, 3);
  w.show();
  w.cmdFZX_Click();
  struct Case {
    QLineEdit* box;
    const char* button;
    const char* preset;    // the department box before the look-up
    const char* pick;      // the row chosen
    int offered;           // rows the reference listed
    const char* expected;  // the box afterwards
    const char* dept;      // the department box afterwards ("" unchanged)
  };
  const Case cases[] = {
      {w.txtKm, "Command5", "", "1001", -1, "1001", ""},
      {w.txtCusTomer, "Command7", "", "C02", 2, "乙公司", ""},
      {w.txtVendor, "Command1", "", "V01", 1, "丙厂", ""},
      {w.txtDept, "Command8", "", "0102", 2, "销售部", ""},
      {w.txtPerson, "Command9", "0101", "003", 2, "王五", "财务部"},  // the department's persons only
      {w.txtPerson, "Command9", "", "002", 3, "李四", "销售部"},      // all, and the department follows
      {w.txtCname, "Command2", "", "001", 3, "张三", ""},
      {w.txtDigest, "Command6", "", "02", 2, "报销差旅费", ""},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.button);
    ASSERT_EQ(w.RefButton(c.box), w.findChild<QToolButton*>(name)) << c.button;
    w.txtDept->setText(QString::fromUtf8(c.preset));
    c.box->clear();
    int offered = -1;
    auto pick = PickRow(QString::fromUtf8(c.pick), &offered);
    c.box->setFocus();
    QTest::keyClick(c.box, Qt::Key_F2);
    if (c.offered >= 0) { EXPECT_EQ(offered, c.offered) << c.button; }
    EXPECT_EQ(c.box->text(), QString::fromUtf8(c.expected)) << c.button;
    if (*c.dept) { EXPECT_EQ(w.txtDept->text(), QString::fromUtf8(c.dept)) << c.button; }
    // The button does what F2 does; a cancelled reference leaves the box.
    pick = PickRow(QString());
    w.RefButton(c.box)->click();
    EXPECT_EQ(c.box->text(), QString::fromUtf8(c.expected)) << c.button;
  }

  // The calendars: disabled with their boxes in month mode, the chosen date
  // written with dots; the bill date's calendar is there in both modes.
  EXPECT_FALSE(w.RefButton(w.txtBeginDate)->isEnabled());
  EXPECT_TRUE(w.RefButton(w.txtBillDate)->isEnabled());
  w.optDate->setChecked(true);
  for (QLineEdit* box : {w.txtBeginDate, w.txtEndDate, w.txtBillDate}) {
    ASSERT_TRUE(w.RefButton(box)->isEnabled());
    box->setText(QStringLiteral("2026.03.10"));
    QDate opened;
    auto calendar = PickDate(QDate(2026, 3, 21), &opened);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(opened, QDate(2026, 3, 10));
    EXPECT_EQ(box->text(), QStringLiteral("2026.03.21"));
  }
  // The chosen values are the conditions the search takes (the fake ledger
  // resolves codes only, so the boxes chosen by name are emptied).
  for (QLineEdit* box : {w.txtPerson, w.txtCusTomer, w.txtVendor}) box->clear();
  w.txtDept->setText(QStringLiteral("0101"));
  VouchQueryCond c;
  ASSERT_TRUE(w.Gather(c)) << msg_.Last().toStdString();
  EXPECT_EQ(c.dateFrom, QDate(2026, 3, 21));
  EXPECT_EQ(c.billDate, QDate(2026, 3, 21));
  EXPECT_EQ(c.account, QStringLiteral("1001"));
  EXPECT_EQ(c.digest, QStringLiteral("报销差旅费"));
  w.OptMonth->setChecked(true);
  EXPECT_FALSE(w.RefButton(w.txtEndDate)->isEnabled());
  Picture(&w, QStringLiteral("review_conditions_refs.png"));
}

TEST_F(ReviewWindowTest, UserItemBoxesOpenTheHelperOfTheirDataType) {
  // The fake ledger's item 4 is a date, item 5 an integer, the others texts.
  conn_.ExecuteScript(QStringLiteral(
      "INSERT INTO UserDef (cItem, cItemName, cType, cID) VALUES ('cDefine1', '地区', '文本', 'D1');"
      "INSERT INTO UserDefine (cID, cValue) VALUES ('D1', '北京'), ('D1', '上海'), ('D1', '河北'), ('D2', '北方');"));
  frmZYX z(*env_, msg_);
  z.show();
  EXPECT_TRUE(z.cmdCz[0]->isVisible());
  EXPECT_EQ(z.cmdCz[3]->toolTip(), QStringLiteral("日历 (F2)"));
  EXPECT_FALSE(z.cmdCz[4]->isVisible());  // a number has the calculator only

  // Text: the values containing the typed text, all of them when none does.
  struct Pick {
    const char* typed;
    int offered;
    const char* pick;
    const char* expected;
  };
  const Pick picks[] = {{"北", 2, "河北", "河北"}, {"广州", 3, "上海", "上海"}, {"上", 1, "", "上"}};
  for (const Pick& p : picks) {
    z.Text1[0]->setText(QString::fromUtf8(p.typed));
    int offered = -1;
    auto pick = PickRow(QString::fromUtf8(p.pick), &offered);
    QTest::keyClick(z.Text1[0], Qt::Key_F2);
    EXPECT_EQ(offered, p.offered) << p.typed;
    EXPECT_EQ(z.Text1[0]->text(), QString::fromUtf8(p.expected)) << p.typed;
  }

  // Date: the calendar opens on the box's date, F9 as well as F2.
  z.Text1[3]->setText(QStringLiteral("2026.03.10"));
  QDate opened;
  auto calendar = PickDate(QDate(2026, 4, 1), &opened);
  QTest::keyClick(z.Text1[3], Qt::Key_F9);
  EXPECT_EQ(opened, QDate(2026, 3, 10));
  EXPECT_EQ(z.Text1[3]->text(), QStringLiteral("2026.04.01"));

  // Integer: the calculator starts at the box's number; 0 empties the box.
  struct Calc {
    const char* start;
    const char* keys;
    const char* expected;
  };
  const Calc calcs[] = {{"12", "*3=", "36"}, {"7", "-7=", ""}};
  for (const Calc& c : calcs) {
    z.Text1[4]->setText(QString::fromUtf8(c.start));
    const QString keys = QString::fromUtf8(c.keys);
    auto calculator = WhenRefShows([keys](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), QStringLiteral("计算器"));
      QTest::keyClicks(w, keys);
      QTest::keyClick(w, Qt::Key_Return);
    });
    QTest::keyClick(z.Text1[4], Qt::Key_F2);
    EXPECT_EQ(z.Text1[4]->text(), QString::fromUtf8(c.expected)) << c.keys;
  }
  // The chosen values make the conditions.
  z.Command1_Click();
  ASSERT_EQ(z.Conditions().size(), 2);
  Picture(&z, QStringLiteral("review_user_items.png"));
}

TEST_F(ReviewWindowTest, LongListFillsAfterTheWindowIsUpAndCanBeStopped) {
  // A long list made by repeating the month's vouchers (the window shows
  // what it is given).
  QList<VouchListRow> rows;
  const QList<VouchListRow> month = Month3();
  for (int i = 0; i < 20000; ++i) {
    VouchListRow r = month.at(i % month.size());
    r.ino_id = i + 1;
    rows << r;
  }
  {
    frmPZT list(*env_, msg_, task_, rows);
    list.show();
    // Nothing before the timer's first tick; 确定 reads 停止处理 meanwhile.
    EXPECT_EQ(list.Model()->rowCount(), 0);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("未记帐凭证"));
    EXPECT_EQ(list.cmdOK->text(), QStringLiteral("停止处理"));
    QTRY_VERIFY(list.Model()->rowCount() > 0);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("凭证审核"));
    EXPECT_EQ(list.CurrentRow(), 0);
    // 退出 while it fills only stops it; the rows so far stay.
    list.cmdExit_Click();
    const int shown = list.Model()->rowCount();
    ASSERT_FALSE(list.Filling());
    ASSERT_LT(shown, 20000) << "filled before it could be stopped";
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(list.Incomplete());
    EXPECT_EQ(list.cmdOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核"));
    EXPECT_EQ(list.labSH->text(), QStringLiteral("未审核"));
    EXPECT_EQ(list.labSHSum->text(),
              QStringLiteral("已列出 %1 张（停止处理，列表不完整，共 20000 张）").arg(shown));
    QTest::qWait(150);
    EXPECT_EQ(list.Model()->rowCount(), shown);  // stays stopped
    Picture(&list, QStringLiteral("review_list_stopped.png"));
    // 确定 now takes the current row; a second 退出 would leave.
    list.SetCurrentRow(shown - 1);
    list.cmdOK_Click();
    EXPECT_EQ(list.Chosen(), shown - 1);
    EXPECT_EQ(list.Cancelled(), 0);
  }
  // Left alone it fills to the end with the counts of the whole list
  // (one voucher of four is audited).
  frmPZT list(*env_, msg_, task_, rows);
  QTRY_VERIFY_WITH_TIMEOUT(!list.Filling(), 30000);
  EXPECT_FALSE(list.Incomplete());
  EXPECT_EQ(list.Model()->rowCount(), 20000);
  EXPECT_EQ(list.labSHSum->text(), QStringLiteral("凭证共 20000 张"));
  EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核 5000 张"));
  EXPECT_EQ(list.labSH->text(), QStringLiteral("未审核 15000 张"));
  EXPECT_FALSE(list.Label1->isVisible());
}

TEST_F(ReviewWindowTest, ListCountsItsAuditedVouchersAndCancelsTheOperatorsAudit) {
  frmPZT list(*env_, msg_, task_, Month3());
  QTRY_VERIFY(!list.Filling());
  GrantingLogin login;
  list.SetLogin(&login);
  EXPECT_EQ(list.labSHSum->text(), QStringLiteral("凭证共 4 张"));
  EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核 1 张"));
  EXPECT_EQ(list.labSH->text(), QStringLiteral("未审核 3 张"));
  VouchListModel* m = list.Model();
  EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("记 - 0002"));
  EXPECT_EQ(m->data(m->index(3, 8), Qt::DisplayRole).toString(), QStringLiteral("有错"));
  EXPECT_EQ(m->data(m->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("100.00"));
  EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
  list.show();
  Picture(&list, QStringLiteral("review_list.png"));
  // An unaudited row: nothing happens.
  list.SetCurrentRow(0);
  list.cmdNoCheck_Click();
  EXPECT_TRUE(msg_.shown.isEmpty());
  list.SetCurrentRow(1);
  list.cmdNoCheck_Click();
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());
  EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核 0 张"));
  EXPECT_EQ(list.labSH->text(), QStringLiteral("未审核 4 张"));
  EXPECT_FALSE(m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
  list.SetCurrentRow(2);
  list.cmdOK_Click();
  EXPECT_EQ(list.Chosen(), 2);
  EXPECT_EQ(list.Cancelled(), 0);
}

TEST_F(ReviewWindowTest, EntryWindowAuditsMovesOnAndRunsTheBatch) {
  frmPz w(*env_, msg_, task_);
  w.SetLoginDate(QDate(2026, 3, 10));
  w.SetReviewList(Month3(), 0, nullptr);
  ASSERT_TRUE(w.OpenByState());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("审核凭证"));
  EXPECT_TRUE(w.Action(QStringLiteral("menuSHpz"))->isEnabled());
  w.ToolbarClick(QStringLiteral("Key4"));  // 审核
  EXPECT_EQ(Stored(3, 1, "ccheck").toString(), QStringLiteral("auditor"));
  EXPECT_EQ(w.Head().ino_id, 2);  // moved on to the next voucher
  w.ToolbarClick(QStringLiteral("Key4"));
  EXPECT_EQ(msg_.Last(), QStringLiteral("已复核凭证不需再次复核"));
  w.ToolbarClick(QStringLiteral("Key5"));  // 取消审核 of the own audit
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());
  EXPECT_EQ(w.Bill()->HeadText(9), QString());
  w.ToolbarClick(QStringLiteral("Key6"));  // 标错
  EXPECT_EQ(Stored(3, 2, "iflag").toInt(), 2);
  w.show();
  Picture(&w, QStringLiteral("review_audit_window.png"));
  QString summary;
  auto modal = OnNextModal([&summary](QWidget* m) {
    if (auto* infor = qobject_cast<frmInfor*>(m)) {
      summary = infor->Label1->text();
      Picture(infor, QStringLiteral("review_batch_result.png"));
    }
    m->close();
  });
  w.BatchReview(frmPz::BatchKind::Audit);
  EXPECT_EQ(Stored(3, 3, "ccheck").toString(), QStringLiteral("auditor"));
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());  // marked in error
  EXPECT_EQ(summary, QStringLiteral("本次共选择[ 4 ]张凭证进行审核\r\n原已审核凭证有[ 1 ]张\r\n本次审核成功的凭证有[ 1 ]张\r\n"
                                    "本次未能审核的凭证有[ 2 ]张"));
}

// A database failure in a command of the entry window is said, and the
// window stays usable; it never escapes into the event loop.
TEST_F(ReviewWindowTest, EntryWindowSaysADatabaseFailureOfACommand) {
  frmPz w(*env_, msg_, task_);
  w.SetLoginDate(QDate(2026, 3, 10));
  w.SetReviewList(Month3(), 0, nullptr);
  ASSERT_TRUE(w.OpenByState());
  env_->Conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME TO GL_accvouch_gone"));
  const int before = msg_.shown.size();
  w.Action(QStringLiteral("menuSHpz"))->trigger();
  EXPECT_EQ(msg_.shown.size(), before + 1);
  EXPECT_TRUE(w.isEnabled());
  env_->Conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch_gone RENAME TO GL_accvouch"));
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
}

TEST_F(ReviewWindowTest, CompareAuditAuditsAgreeingLinesAndShowsWhereTheyDiffer) {
  frmPZT list(*env_, msg_, task_, Month3());
  QTRY_VERIFY(!list.Filling());
  GrantingLogin login;
  list.SetLogin(&login);
  list.SetCurrentRow(0);
  frmYHCheck check(*env_, msg_, task_, list);
  check.SetLogin(&login);
  ASSERT_TRUE(check.LoadRow());
  EXPECT_EQ(check.lblPZNum->text(), QStringLiteral("凭证号：记 - 0001"));
  QTableWidget* g = check.SuperGrid1;
  auto typeLine = [g](int row, const QString& code, const QString& dir, const QString& amount) {
    g->item(row, 7)->setText(code);
    g->item(row, 14)->setText(dir);
    g->item(row, 15)->setText(amount);
  };
  typeLine(0, QStringLiteral("6001"), QStringLiteral("贷"), QStringLiteral("100"));
  check.cmdAdd_Click();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("主营业务收入"));
  typeLine(1, QStringLiteral("1001"), QStringLiteral("借"), QStringLiteral("10"));  // planted difference
  QString marks;
  auto modal = OnNextModal([&marks](QWidget* m) {
    if (auto* table = qobject_cast<frmYHCheckTable*>(m)) {
      for (int r = 0; r < table->SuperGrid1->rowCount(); ++r) marks += table->SuperGrid1->item(r, 0)->text();
      marks += QLatin1Char('|');
      for (int r = 0; r < table->OldPZGrid->rowCount(); ++r)
        marks += table->OldPZGrid->item(r, 0)->text().isEmpty() ? QStringLiteral("_") : table->OldPZGrid->item(r, 0)->text();
      table->show();
      Picture(table, QStringLiteral("review_compare_table.png"));
    }
    m->close();
  });
  check.cmdCheck_Click();  // does not agree: the table, nothing written
  EXPECT_EQ(marks, QStringLiteral("YX|_1"));
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
  check.show();
  Picture(&check, QStringLiteral("review_compare_entry.png"));
  g->item(1, 15)->setText(QStringLiteral("1,00.00"));
  g->item(1, 15)->setText(QStringLiteral("100.00"));
  check.cmdCheck_Click();
  EXPECT_EQ(Stored(3, 1, "ccheck").toString(), QStringLiteral("auditor"));
  EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核 2 张"));
  EXPECT_EQ(list.CurrentRow(), 1);  // on to the next row of the list
  EXPECT_EQ(check.lblPZNum->text(), QStringLiteral("凭证号：记 - 0002"));
}

TEST_F(ReviewWindowTest, CompareAuditChecksTheAccountOfALineBeingLeft) {
  const CompareWindows w = OpenCompareAudit();
  ASSERT_FALSE(HasFailure());
  frmYHCheck& check = *w.check;
  QTableWidget* g = check.SuperGrid1;
  check.AddEntryRow();
  ASSERT_EQ(g->rowCount(), 2);

  // An untouched line is left without a word.
  g->setCurrentCell(0, 14);
  g->setCurrentCell(1, 14);
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();

  // A line with an amount but no account is reported when it is left.
  g->setCurrentCell(0, 15);
  g->item(0, 15)->setText(QStringLiteral("100"));
  msg_.shown.clear();
  g->setCurrentCell(1, 15);
  EXPECT_EQ(msg_.Last(), QStringLiteral("科目非法!"));
  EXPECT_TRUE(check.ErrorShown());
  EXPECT_TRUE(check.LeaveRow(0));  // reported, not held

  // With its account the same line is left quietly, its name filled in.
  check.EditBegins();
  g->item(0, 7)->setText(QStringLiteral("1001"));
  msg_.shown.clear();
  EXPECT_TRUE(check.LeaveRow(0));
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();
  EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("库存现金"));
}

TEST_F(ReviewWindowTest, CompareAuditCellsLookUpAndAddALineOnlyAfterAnAgreeingOne) {
  const CompareWindows w = OpenCompareAudit();
  ASSERT_FALSE(HasFailure());
  frmYHCheck& check = *w.check;
  QTableWidget* g = check.SuperGrid1;
  auto text = [g](int row, int col) { return g->item(row, col) ? g->item(row, col)->text() : QString(); };

  // The account through the button in the cell's editor, opened on the
  // typed text; the code, name and project class land in the line.
  g->setCurrentCell(0, 7);
  g->editItem(g->item(0, 7));
  auto* editor = g->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("10"));
  auto* button = editor->findChild<QAction*>(QStringLiteral("lookup"));
  ASSERT_NE(button, nullptr);
  auto pick = PickRow(QStringLiteral("1001"));
  button->trigger();
  QTRY_VERIFY(!g->findChild<QLineEdit*>() || !g->findChild<QLineEdit*>()->isVisible());
  EXPECT_EQ(text(0, 7), QStringLiteral("1001"));
  EXPECT_EQ(text(0, 8), QStringLiteral("库存现金"));
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();

  // The archives: the name into the cell, the code behind it.
  struct Case {
    int col;
    const char* pick;
    const char* name;
    int codeCol;
  };
  const Case cases[] = {{9, "0102", "销售部", 2}, {10, "003", "王五", 3}, {12, "C02", "乙公司", 5}, {13, "V01", "丙厂", 6}};
  for (const Case& c : cases) {
    auto pickName = PickRow(QString::fromUtf8(c.pick));
    check.LookupCell(0, c.col, QString());
    EXPECT_EQ(text(0, c.col), QString::fromUtf8(c.name)) << c.col;
    EXPECT_EQ(text(0, c.codeCol), QString::fromUtf8(c.pick)) << c.col;
    pickName = PickRow(QString());  // a cancelled reference changes nothing
    check.LookupCell(0, c.col, QString());
    EXPECT_EQ(text(0, c.col), QString::fromUtf8(c.name)) << c.col;
  }
  // A project on an account without a project class.
  check.LookupCell(0, 11, QString());
  EXPECT_EQ(msg_.Last(), QStringLiteral("请先输入科目"));
  EXPECT_TRUE(check.ErrorShown());
  // While that message stands, 增加 adds nothing and says nothing more.
  const qsizetype said = msg_.shown.size();
  check.cmdAdd_Click();
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_EQ(msg_.shown.size(), said);

  // The stored line is 1001 借 100 without auxiliary items.
  check.EditBegins();
  for (int col : {9, 10, 12, 13}) g->item(0, col)->setText(QString());
  g->item(0, 14)->setText(QStringLiteral("借"));
  g->item(0, 15)->setText(QStringLiteral("10"));
  ASSERT_FALSE(check.ErrorShown()) << msg_.Last().toStdString();
  // Down past the last line: a line that differs gets no line after it, and
  // one error shows one message.
  g->setCurrentCell(0, 15);
  QTest::keyClick(g, Qt::Key_Down);
  EXPECT_EQ(msg_.Last(), QStringLiteral("输入有误！"));
  EXPECT_EQ(g->rowCount(), 1);
  msg_.shown.clear();
  QTest::keyClick(g, Qt::Key_Down);
  EXPECT_TRUE(msg_.shown.isEmpty());
  // Mended, the line agrees and Enter in its last cell adds the next line.
  check.EditBegins();
  g->item(0, 15)->setText(QStringLiteral("100"));
  g->setCurrentCell(0, 17);
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(text(0, 0), QStringLiteral("Y"));
  Picture(&check, QStringLiteral("review_compare_lookups.png"));
}

// A batch's result without a list of failures is as narrow as its counts;
// its caption still shows whole in the title bar (it read "成批出… 结果表").
TEST(BatchResultWindow, ItsCaptionShowsWholeWithoutTheList) {
  for (const char* title : {"成批审核结果表", "成批出纳签字结果表", "成批取消出纳签字结果表"}) {
    frmInfor infor;
    infor.setWindowTitle(QString::fromUtf8(title));
    infor.SetMessage(QStringLiteral("本次共选择[ 1 ]张凭证进行签字\r\n原已签字凭证有[ 0 ]张\r\n本次签字成功的凭证有[ 1 ]张"));
    infor.HideGrid();
    infor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&infor));
    EXPECT_GE(infor.width(), ZwMain::CaptionWidth(infor.windowTitle())) << title;
  }
}

}  // namespace
