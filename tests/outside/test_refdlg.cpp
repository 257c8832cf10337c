// The reference dialogs and pop-ups: what goes in, what the operator picks,
// what comes back, on a small account set.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/RefLists.h"
#include "outside/ui/CalculatorPad.h"
#include "outside/ui/CalendarPad.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/ExchRefDlg.h"
#include "outside/ui/KmRefDlg.h"
#include "outside/ui/RefListDialog.h"
#include "outside/ui/RstRefDlg.h"
#include "outside/ui/XmFlRefDlg.h"
#include "outside/ui/XmRefDlg.h"
#include "support/LedgerEnvFixture.h"
#include "support/TestAccountSet.h"
#include "support/ModalAnswer.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Picks the current row of the reference window (after checking what it
// opened on), or cancels it.
[[nodiscard]] std::shared_ptr<ModalWatch> AnswerRef(int expectOpenRow, bool choose, int pickRow = -1) {
  return WhenShows<RefListDialog>([=](RefListDialog* dlg) {
    EXPECT_EQ(dlg->CurrentRow(), expectOpenRow);
    if (pickRow >= 0) dlg->SetCurrentRow(pickRow);
    if (choose) {
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    } else {
      dlg->reject();
    }
  });
}

using RefDlgTest = LedgerEnvFixture;

TEST_F(RefDlgTest, EntRefDlgDepartmentsOpenOnTheStartCode) {
  EntRefDlg ref;
  ref.SetPara(0, &env->Conn());
  ref.SetPara(1, EntRefDlg::kDepartment);
  ref.SetPara(2, QStringLiteral("02"));
  ref.SetPara(3, true);
  auto answer = AnswerRef(1, true);
  EXPECT_TRUE(ref.Show());
  EXPECT_EQ(S(ref.GetReturn(1)), "02");
  EXPECT_EQ(S(ref.GetReturn(2)), "财务部");

  answer = AnswerRef(1, false);
  EXPECT_FALSE(ref.Show());
  EXPECT_EQ(S(ref.GetReturn(1)), "");
  EXPECT_EQ(S(ref.GetReturn(2)), "");
}

TEST_F(RefDlgTest, EntRefDlgPartnersAndPersonsReturnTheirNumberedValues) {
  EntRefDlg cus;
  cus.SetPara(0, &env->Conn());
  cus.SetPara(1, EntRefDlg::kCustomer);
  cus.SetPara(2, QStringLiteral("上海"));  // a name's beginning
  auto answer = AnswerRef(1, true);
  ASSERT_TRUE(cus.Show());
  EXPECT_EQ(S(cus.GetReturn(3)), "002");
  EXPECT_EQ(S(cus.GetReturn(4)), "上海东方电子有限公司");
  EXPECT_EQ(S(env->FindCus(cus.GetReturn(4), 0)), "002");

  EntRefDlg persons;
  persons.SetPara(0, &env->Conn());
  persons.SetPara(1, EntRefDlg::kPersonOfDept);
  persons.SetPara(4, QStringLiteral("02"));
  auto watch = WhenShows<RefListDialog>([](RefListDialog* dlg) {
    EXPECT_EQ(dlg->Table()->rowCount(), 1);  // only the department's persons
    dlg->SetCurrentRow(0);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  ASSERT_TRUE(persons.Show());
  EXPECT_EQ(S(persons.GetReturn(1)), "002");
  EXPECT_EQ(S(persons.GetReturn(2)), "李四");
  EXPECT_EQ(S(persons.GetReturn(3)), "财务部");
  EXPECT_EQ(S(persons.GetReturn(4)), "02");

  EntRefDlg unknownKind;
  unknownKind.SetPara(0, &env->Conn());
  unknownKind.SetPara(1, 77);
  watch = WhenShows<RefListDialog>([](RefListDialog* dlg) {
    EXPECT_EQ(dlg->Table()->rowCount(), 0);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());  // 确定 on an empty list chooses nothing
    dlg->reject();
  });
  EXPECT_FALSE(unknownKind.Show());
  EXPECT_EQ(S(unknownKind.GetReturn(1)), "");
}

TEST_F(RefDlgTest, EntRefDlgClassesAndDistrictsListTheirArchiveAndReturnTheCode) {
  // A quote in a name travels as a bound value, and a child class follows its parent.
  env->Conn().Execute(QStringLiteral("INSERT INTO CustomerClass (cCCCode, cCCName, bCCEnd) VALUES (?, ?, 0)"),
                      {QStringLiteral("01"), QStringLiteral("批发'客户")});
  env->Conn().Execute(QStringLiteral("INSERT INTO CustomerClass (cCCCode, cCCName, iCCGrade) VALUES (?, ?, 2)"),
                      {QStringLiteral("0101"), QStringLiteral("华北批发")});
  env->Conn().Execute(QStringLiteral("INSERT INTO VendorClass (cVCCode, cVCName) VALUES (?, ?)"),
                      {QStringLiteral("9"), QStringLiteral("原料供应")});
  env->Conn().Execute(QStringLiteral("INSERT INTO DistrictClass (cDCCode, cDCName) VALUES (?, ?)"),
                      {QStringLiteral("02"), QStringLiteral("华东")});
  env->Conn().Execute(QStringLiteral("INSERT INTO DistrictClass (cDCCode, cDCName) VALUES (?, ?)"),
                      {QStringLiteral("01"), QStringLiteral("华北")});
  struct Case {
    EntRefDlg::Kind kind;
    const char* start;
    const char* title;
    int rows, openRow;
    const char* code;
    const char* name;
  };
  for (const Case& c : {Case{EntRefDlg::kCustomerClass, "华北", "客户分类参照", 2, 1, "0101", "华北批发"},
                        Case{EntRefDlg::kCustomerClass, "01", "客户分类参照", 2, 0, "01", "批发'客户"},
                        Case{EntRefDlg::kVendorClass, "", "供应商分类参照", 1, 0, "9", "原料供应"},
                        Case{EntRefDlg::kDistrict, "华东", "地区分类参照", 2, 1, "02", "华东"}}) {
    EntRefDlg ref;
    ref.SetPara(0, &env->Conn());
    ref.SetPara(1, c.kind);
    ref.SetPara(2, QString::fromUtf8(c.start));
    auto watch = WhenShows<RefListDialog>([&c](RefListDialog* dlg) {
      EXPECT_EQ(S(dlg->windowTitle()), c.title);
      EXPECT_EQ(dlg->Table()->rowCount(), c.rows);
      EXPECT_EQ(dlg->Table()->columnCount(), 2);
      EXPECT_EQ(dlg->CurrentRow(), c.openRow);
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    ASSERT_TRUE(ref.Show()) << c.title;
    EXPECT_EQ(S(ref.GetReturn(1)), c.code);
    EXPECT_EQ(S(ref.GetReturn(2)), c.name);
  }
}

TEST_F(RefDlgTest, KmRefDlgStartsAtTheTypedAccountAndFillsTheBlock) {
  KmRefDlg ref;
  ref.Env = env.get();
  ref.Init();
  ViewPara block;
  block.Viewpara1 = QStringLiteral("应收");
  ref.SetPara(block);
  const auto rows = RefLists::Accounts(env->Conn());
  const int open = RefLists::FindRow(rows, QStringLiteral("应收"));
  ASSERT_GE(open, 0);
  EXPECT_EQ(S(rows[open].code), "1122");
  auto answer = AnswerRef(open, true);
  EXPECT_TRUE(ref.Show());
  ref.GetReturn(block);
  EXPECT_TRUE(block.IsReturn);
  EXPECT_EQ(S(block.Viewreturn1), "1122");
  EXPECT_EQ(S(block.Viewreturn2), "应收账款");

  answer = AnswerRef(open, false);
  ref.Show();
  ref.GetReturn(block);
  EXPECT_FALSE(block.IsReturn);
  EXPECT_EQ(S(block.Viewreturn1), "");
}

TEST_F(RefDlgTest, ProjectReferencesListTheClassAndRefuseUnusableClasses) {
  XmRefDlg items;
  items.Env = env.get();
  ViewPara block;
  block.Viewpara1 = QStringLiteral("01");
  block.Viewpara2 = QStringLiteral("仓库");
  items.SetPara(block);
  auto answer = AnswerRef(1, true);
  ASSERT_TRUE(items.Show());
  items.GetReturn(block);
  EXPECT_TRUE(block.IsReturn);
  EXPECT_EQ(S(block.Viewreturn1), "002");
  EXPECT_EQ(S(block.Viewreturn2), "仓库");

  XmFlRefDlg categories;
  categories.Env = env.get();
  block = ViewPara();
  block.Viewpara1 = QStringLiteral("01");
  categories.SetPara(block);
  answer = AnswerRef(0, true);
  ASSERT_TRUE(categories.Show());
  categories.GetReturn(block);
  EXPECT_EQ(S(block.Viewreturn1), "01");
  EXPECT_EQ(S(block.Viewreturn2), "房屋建筑");

  // A class that is no identifier never reaches the SQL, and a class without
  // its table cannot be read: each is said, never shown as an empty list.
  const struct {
    const char* itemClass;
    const char* message;
  } unusable[] = {
      {"01 union select 1,2", "读取项目参照失败："},
      {"77", "读取项目参照失败：账套数据库缺少数据表[fitemss77]"},
  };
  for (const auto& c : unusable) {
    block = ViewPara();
    block.Viewpara1 = QString::fromUtf8(c.itemClass);
    items.SetPara(block);
    QString shown;
    auto watch = WhenRefShows([&shown](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr) << "a message, not a list";
      shown = box->text();
      box->accept();
    });
    EXPECT_FALSE(items.Show());
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.message))) << S(shown);
    items.GetReturn(block);
    EXPECT_FALSE(block.IsReturn);
  }
}

TEST_F(RefDlgTest, ExchRefDlgOpensOnTheRateOfTheDatesPeriod) {
  set->acc().Execute(QStringLiteral("insert into foreigncurrency (cexch_name, cexch_code) values (?, ?)"),
                     {QStringLiteral("英镑"), QStringLiteral("GBP")});
  for (int period : {2, 3}) {
    set->acc().Execute(
        QStringLiteral("insert into exch (cexch_name, iperiod, itype, nflat) values (?, ?, 1, ?)"),
        {QStringLiteral("英镑"), period, 9.0 + period / 10.0});
  }
  ExchRefDlg ref;
  ref.Env = env.get();
  ref.Init(QString());
  ViewPara block;
  block.Viewpara1 = QStringLiteral("%1-03-20").arg(set->year());
  block.Viewpara2 = QStringLiteral("英镑");
  ref.SetPara(block);
  auto watch = WhenShows<RefListDialog>([](RefListDialog* dlg) {
    const int row = dlg->CurrentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(S(dlg->Table()->item(row, 1)->text()), "3");
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  ASSERT_TRUE(ref.Show());
  ref.GetReturn(block);
  EXPECT_EQ(S(block.Viewreturn1), "9.3");
  EXPECT_EQ(S(block.Viewreturn2), "英镑");
}

TEST_F(RefDlgTest, RstRefDlgLeavesTheRecordsetOnTheChosenRow) {
  for (const char* v : {"甲", "乙", "丙"}) {
    set->acc().Execute(QStringLiteral("insert into UserDefine (cID, cValue) values ('20', ?)"),
                       {QString::fromUtf8(v)});
  }
  auto rs =
      set->acc().OpenRecordset(QStringLiteral("select cValue from UserDefine where cID=? order by i_id"),
                               dbOpenSnapshot, {QStringLiteral("20")});
  RstRefDlg ref;
  ref.Recordset = rs.get();
  ref.Style = 0;
  auto answer = AnswerRef(0, true, 1);
  EXPECT_TRUE(ref.Show());
  EXPECT_TRUE(ref.Selected);
  EXPECT_EQ(S(ref.Value(QStringLiteral("CVALUE")).toString()), "乙");
  EXPECT_EQ(S(rs->Fields(QStringLiteral("cValue")).toString()), "乙");

  answer = AnswerRef(0, false);
  EXPECT_FALSE(ref.Show());
  EXPECT_FALSE(ref.Selected);
  EXPECT_FALSE(ref.Value(QStringLiteral("cValue")).isValid());
}

TEST(CalendarPadTest, AnswersTheChosenDateWithTheSeparatorOrTheOpeningText) {
  CalendarPad pad;
  pad.Separator = QStringLiteral(".");
  pad.DateText = QStringLiteral("2025.3.7");
  auto watch = WhenRefShows([](QWidget* w) {
    EXPECT_EQ(S(w->windowTitle()), "日历");
    auto* cal = w->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->selectedDate(), QDate(2025, 3, 7));
    cal->setSelectedDate(QDate(2025, 3, 9));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  EXPECT_EQ(S(pad.Show()), "2025.03.09");

  pad.DateText = QStringLiteral("2025-3-7");
  watch = WhenRefShows([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(S(pad.Show()), "2025-3-7");
}

TEST(CalculatorPadTest, WorksLeftToRightAndRefusesDivisionByZero) {
  struct Case {
    const char* keys;
    const char* display;
  };
  const Case cases[] = {
      {"12+3*2=", "30"}, {"1.5.5", "1.55"}, {"10/4=", "2.5"},    {"2~*3=", "-6"},
      {"7\b", "0"},      {"9-10=", "-1"},   {"5+=", "10"},       {"1/0=", "错误"},
      {"1/0=C", "0"},    {"3*", "3"},       {"0.1+0.2=", "0.3"}, {"123\b4", "124"},
  };
  for (const Case& c : cases) {
    CalculatorPad pad;
    pad.Reset(0);
    for (const char* k = c.keys; *k; ++k) pad.PressKey(QLatin1Char(*k));
    EXPECT_EQ(S(pad.Display()), c.display) << c.keys;
  }
  CalculatorPad err;
  for (char k : std::string("8/0=5+")) err.PressKey(QLatin1Char(k));
  EXPECT_TRUE(err.HasError());
  EXPECT_EQ(err.Current(), 0);
}

TEST(CalculatorPadTest, ShowAnswersTheResultOrTheStartingValue) {
  CalculatorPad pad;
  pad.Value = 100;
  auto watch = WhenRefShows([](QWidget* w) {
    EXPECT_EQ(S(w->windowTitle()), "计算器");
    auto* display = w->findChild<QLineEdit*>(QStringLiteral("display"));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(S(display->text()), "100");
    QTest::keyClicks(display, QStringLiteral("*3-50"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  EXPECT_EQ(pad.Show(), 250);

  pad.Value = 42;
  watch = WhenRefShows([](QWidget* w) {
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("display")), QStringLiteral("1+1"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
  });
  EXPECT_EQ(pad.Show(), 42);
}

}  // namespace
