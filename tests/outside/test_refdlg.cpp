// The reference dialogs and pop-ups: what goes in, what the operator picks,
// what comes back, on a small account set.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <optional>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/RefLists.h"
#include "outside/RefSeek.h"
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
#include "support/ModalAnswer.h"
#include "support/TestAccountSet.h"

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

// Types `text` as a user does: letters and digits key by key, Chinese as an
// input method hands it over.
void Type(QLineEdit* edit, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(edit, &commit);
    }
  }
}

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
    EXPECT_EQ(dlg->RowCount(), 1);  // only the department's persons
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
    EXPECT_EQ(dlg->RowCount(), 0);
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
  env->Conn().Execute(
      QStringLiteral("INSERT INTO CustomerClass (cCCCode, cCCName, iCCGrade) VALUES (?, ?, 2)"),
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
      EXPECT_EQ(dlg->RowCount(), c.rows);
      EXPECT_EQ(dlg->Table()->model()->columnCount(), 2);
      EXPECT_EQ(dlg->CurrentRow(), c.openRow);
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    ASSERT_TRUE(ref.Show()) << c.title;
    EXPECT_EQ(S(ref.GetReturn(1)), c.code);
    EXPECT_EQ(S(ref.GetReturn(2)), c.name);
  }
}

// A code typed into 查找 that is not in the list used to leave the
// selection on the last row that began with what was typed so far, and
// Return chose that neighbour without a word (a person of another
// department's code picked the department's E0001139). Now a text that no
// code or name begins with leaves nothing selected and says so, Return
// chooses only the record whose code or name is the text, and a beginning
// still moves the selection while typing.
TEST_F(RefDlgTest, EveryReferenceChoosesOnlyTheCodeTyped) {
  for (const char* code : {"C0040000", "C0040001", "C0040002", "C0040003"})
    set->withCustomer(QString::fromLatin1(code), QStringLiteral("客户") + QString::fromLatin1(code));
  set->withPerson(QStringLiteral("E0001139"), QStringLiteral("王五"), QStringLiteral("02"));
  set->withPerson(QStringLiteral("E0001999"), QStringLiteral("赵六"), QStringLiteral("01"));

  // Opens the reference, answers it through `answer` and returns the code chosen.
  const auto open = [this](const std::string& ref) -> QString {
    if (ref == "科目参照") {
      KmRefDlg km;
      km.Env = env.get();
      km.Init();
      km.SetPara(ViewPara());
      ViewPara out;
      km.Show();
      km.GetReturn(out);
      return out.Viewreturn1;
    }
    if (ref == "项目参照") {
      XmRefDlg xm;
      xm.Env = env.get();
      ViewPara in;
      in.Viewpara1 = QStringLiteral("01");
      xm.SetPara(in);
      ViewPara out;
      xm.Show();
      xm.GetReturn(out);
      return out.Viewreturn1;
    }
    EntRefDlg ent;
    ent.SetPara(0, &env->Conn());
    ent.SetPara(1, ref == "客户参照"     ? EntRefDlg::kCustomer
                   : ref == "供应商参照" ? EntRefDlg::kVendor
                   : ref == "部门参照"   ? EntRefDlg::kDepartment
                                         : EntRefDlg::kPersonOfDept);
    ent.SetPara(4, QStringLiteral("02"));  // 职员参照 of the line's department
    ent.Show();
    return ent.GetReturn(1);
  };
  struct Case {
    const char* ref;
    const char* typed;
    const char* selected;  // the row's code once typed; "" none
    const char* said;      // the words under 查找 once typed
    const char* chosen;    // by Return in 查找 (or 确定); "" nothing
    bool ok = false;       // 确定 instead of Return
  };
  const Case cases[] = {
      {"职员参照", "E0001999", "", "没有找到编码或名称为[E0001999]的记录", ""},
      {"职员参照", "E0001139", "E0001139", "", "E0001139"},
      {"职员参照", "E0001", "E0001139", "", "", true},
      {"职员参照", "李四", "002", "", "002"},
      {"客户参照", "C0040009", "", "没有找到编码或名称为[C0040009]的记录", ""},
      {"客户参照", "C0040003", "C0040003", "", "C0040003"},
      {"客户参照", "C00400", "C0040000", "", "", true},
      {"科目参照", "100299", "", "没有找到编码或名称为[100299]的记录", ""},
      {"科目参照", "100202", "100202", "", "100202"},
      {"科目参照", "12", "1221", "", ""},
      {"供应商参照", "0003", "", "没有找到编码或名称为[0003]的记录", ""},
      {"供应商参照", "002", "002", "", "002"},
      {"项目参照", "0021", "", "没有找到编码或名称为[0021]的记录", ""},
      {"项目参照", "002", "002", "", "002"},
      {"项目参照", "0", "001", "", "", true},
      {"部门参照", "03", "", "没有找到编码或名称为[03]的记录", ""},
      {"部门参照", "0", "01", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ref) + " " + c.typed);
    bool stayed = false;
    auto watch = WhenShows<RefListDialog>([&c, &stayed](RefListDialog* dlg) {
      QAbstractItemModelTester tester(dlg->Table()->model(),
                                      QAbstractItemModelTester::FailureReportingMode::Fatal);
      EXPECT_EQ(S(dlg->windowTitle()), c.ref);
      auto* seek = dlg->findChild<QLineEdit*>(QStringLiteral("editSeek"));
      Type(seek, QString::fromUtf8(c.typed));
      const int row = dlg->CurrentRow();
      EXPECT_EQ(S(row >= 0 ? dlg->Text(row, 0) : QString()), c.selected);
      EXPECT_EQ(S(dlg->NotFoundText()), c.said);
      if (c.ok)
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      else
        QTest::keyClick(seek, Qt::Key_Return);
      if (!dlg->isVisible()) return;
      // What was typed is no record of the list: Return and 确定 choose nothing.
      stayed = true;
      EXPECT_EQ(S(dlg->NotFoundText()), "没有找到编码或名称为[" + std::string(c.typed) + "]的记录");
      EXPECT_EQ(dlg->CurrentRow(), -1);
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      EXPECT_TRUE(dlg->isVisible());
      dlg->reject();
    });
    EXPECT_EQ(S(open(c.ref)), c.chosen);
    EXPECT_EQ(stayed, *c.chosen == 0);
  }
}

// Moving in the list from 查找 makes the row moved to the choice, whatever
// the text typed.
TEST_F(RefDlgTest, TheRowMovedToFromTheSeekBoxIsChosen) {
  EntRefDlg ref;
  ref.SetPara(0, &env->Conn());
  ref.SetPara(1, EntRefDlg::kCustomer);
  auto watch = WhenShows<RefListDialog>([](RefListDialog* dlg) {
    auto* seek = dlg->findChild<QLineEdit*>(QStringLiteral("editSeek"));
    Type(seek, QStringLiteral("00"));
    EXPECT_EQ(S(dlg->Text(dlg->CurrentRow(), 0)), "001");
    QTest::keyClick(seek, Qt::Key_Down);
    QTest::keyClick(seek, Qt::Key_Return);
  });
  ASSERT_TRUE(ref.Show());
  EXPECT_EQ(S(ref.GetReturn(1)), "002");
}

// The seek answers by the list's order whatever order its index keeps: the
// first row of the list whose code or name is the text, else begins with it.
TEST(RefSeekTest, FindsTheFirstRowOfTheListWithTheTextOrItsBeginning) {
  const std::vector<QStringList> rows = {
      {"003", "甲乙"}, {"001", "乙"}, {"002", "甲"}, {"010", "丙", "其他列"}, {"甲", "丁"}};
  struct Case {
    const char* text;
    int row;
    bool whole;
  } cases[] = {
      {"甲", 2, true},      // a name and a code are 甲: the list's first
      {"甲乙", 0, true},    // 甲 begins it; the name whole
      {"00", 0, false},     // 003 comes first in the list, not 001
      {"01", 3, false},     // a code's beginning
      {"乙", 1, true},      // a name whole
      {"丙丁", -1, false},  // longer than any name
      {"其他", -1, false},  // the third column is not sought
      {"", -1, false},      // nothing typed
      {"0100", -1, false},  // longer than any code
  };
  const RefSeek seek(rows, 2);
  for (const Case& c : cases) {
    const RefSeek::Match m = seek.Find(QString::fromUtf8(c.text));
    EXPECT_EQ(m.row, c.row) << c.text;
    EXPECT_EQ(m.whole, c.whole) << c.text;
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
    EXPECT_EQ(S(dlg->Text(row, 1)), "3");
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
