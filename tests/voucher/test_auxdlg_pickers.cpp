// The auxiliary-item dialog's look-ups, calculator and key filters: F2 opens
// the box's picker and the choice lands in the box (with the salesman and
// department that follow it), F9 writes the calculator's result as the box
// takes it, and the amount and date boxes drop the keys they refuse.
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "outside/AccSchema.h"
#include "support/ModalAnswer.h"
#include "VoucherFixture.h"
#include "outside/ui/RefListDialog.h"
#include "voucher/PickLists.h"
#include "voucher/basPubV.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmSign.h"

namespace {

using basPubV::KeyVerdict;

class AuxPickerTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    AccSchema::CreateProjectClassTables(conn_, QStringLiteral("00"));
    conn_.ExecuteScript(QStringLiteral(
        "UPDATE Customer SET cCusPPerson = '002' WHERE cCusCode = 'C01';"
        "UPDATE Customer SET cCusPPerson = '001' WHERE cCusCode = 'C02';"
        "INSERT INTO Vendor (cVenCode, cVenName, cVenPPerson) VALUES ('V01', '丙厂', '003');"
        "INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES ('01', '总部', 0), ('0101', '财务部', 1),"
        " ('0102', '销售部', 1);"
        "INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES ('001', '张三', '0101'),"
        " ('002', '李四', '0102'), ('003', '王五', '0101');"
        "UPDATE SettleStyle SET bssflag = 1 WHERE cSSCode = '202';"
        "INSERT INTO Inventory (cInvCode, cInvName) VALUES ('I01', '钢材'), ('I02', '水泥');"
        "INSERT INTO fitemss00 (citemcode, citemname, citemccode) VALUES ('P1', '一号楼', '01'),"
        " ('P2', '二号楼', '01');"
        "INSERT INTO UserDef (cItem, cItemName, cType, cID) VALUES ('cDefine1', '地区', '文本', 'D1');"
        "INSERT INTO UserDefine (cID, cValue) VALUES ('D1', '北京'), ('D1', '上海'), ('D1', '河北'),"
        " ('D2', '北方');"));
  }

  // `define`: a user-defined item 1..10 the account keeps (the fake set's
  // item 4 is a date, 5 an integer, the others texts).
  std::unique_ptr<frmFZXInfor> Open(const QString& code, int define = 0) {
    AuxAccount a;
    a.km = env_->chart.value(code);
    if (define > 0) a.UseDefine[define - 1] = true;
    const VoucherEntry e = Entry(code, Yuan(10), Money());
    auto dlg = std::make_unique<frmFZXInfor>(*env_, msg_, task_, a, BillCells::ExchRule{}, e, true, nullptr,
                                             QDate(2026, 3, 10), false);
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    return dlg;
  }
  static void Set(QLineEdit* box, const QString& text) {
    box->clear();
    box->insert(text);
  }
  // Characters typed one by one as key presses at the end of the box.
  static void Keys(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->deselect();
    box->end(false);
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  }
  // Answers the next modal picker: the row (or list item) whose code is
  // `code`, or a cancel when `code` is empty. `rows` gets the rows offered.
  [[nodiscard]] static std::shared_ptr<ModalWatch> PickWhenShown(const QString& code, int* rows = nullptr) {
    return WhenRefShows([code, rows](QWidget* w) {
      if (auto* list = qobject_cast<RefListDialog*>(w)) {
        if (rows) *rows = list->RowCount();
        for (int r = 0; r < list->RowCount(); ++r)
          if (list->Text(r, 0) == code) list->SetCurrentRow(r);
        if (code.isEmpty())
          list->reject();
        else
          QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      } else if (auto* sign = qobject_cast<frmSign*>(w)) {
        if (rows) *rows = sign->List1()->count();
        for (int r = 0; r < sign->List1()->count(); ++r)
          if (PickLists::Answer(sign->List1()->item(r)->text()) == code) sign->List1()->setCurrentRow(r);
        QTest::keyClick(sign->List1(), code.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
      } else {
        ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
        w->close();
      }
    });
  }
};

TEST_F(AuxPickerTest, F2RunsTheBoxLookupAndTheChoiceLandsInTheBox) {
  struct Case {
    const char* account;
    int box;
    const char* preset;    // box 2 before the look-up ("" none)
    const char* pick;      // code chosen in the picker
    int rowsOffered;       // rows the picker listed
    const char* expected;  // box text afterwards
    int otherBox;          // a box the choice fills too (-1 none)
    const char* other;
  };
  const Case cases[] = {
      {"1122", 5, "", "C02", 2, "乙公司", 7, "张三"},      // customer brings its contact as salesman
      {"2202", 6, "", "V01", 1, "丙厂", 7, "王五"},        // supplier likewise
      {"5501", 2, "", "0102", 3, "销售部", -1, ""},        // department
      {"1221", 3, "0101", "003", 2, "王五", 2, "财务部"},  // persons of the chosen department only
      {"1221", 3, "", "002", 3, "李四", 2, "销售部"},      // no department: every person
      {"1122", 7, "", "002", 3, "李四", -1, ""},           // salesman from all persons
      {"1604", 4, "", "P2", 2, "二号楼", -1, ""},          // project item of the account's class
      {"1406", 4, "", "I02", 2, "水泥", -1, ""},           // the inventory class lists the inventory
      {"1002", 8, "", "202", 3, "202", -1, ""},            // settlement style from the pick list
  };
  VoucherAccount stock = env_->chart.value(QStringLiteral("1604"));
  stock.Code = QStringLiteral("1406");
  stock.ItemClass = QStringLiteral("ch");
  env_->chart.insert(stock.Code, stock);
  for (const Case& c : cases) {
    const QString account = QString::fromUtf8(c.account);
    auto dlg = Open(account);
    ASSERT_TRUE(dlg->Box(c.box)->isVisible()) << c.account << " box " << c.box;
    if (*c.preset) Set(dlg->Box(2), QString::fromUtf8(c.preset));
    ASSERT_NE(dlg->RefButton(c.box), nullptr);
    int offered = -1;
    auto picker = PickWhenShown(QString::fromUtf8(c.pick), &offered);
    dlg->Box(c.box)->setFocus();
    QTest::keyClick(dlg->Box(c.box), Qt::Key_F2);
    EXPECT_EQ(offered, c.rowsOffered) << c.account << " box " << c.box;
    EXPECT_EQ(dlg->Box(c.box)->text(), QString::fromUtf8(c.expected)) << c.account << " box " << c.box;
    if (c.otherBox >= 0) {
      EXPECT_EQ(dlg->Box(c.otherBox)->text(), QString::fromUtf8(c.other)) << c.account << " box " << c.box;
    }
  }
}

TEST_F(AuxPickerTest, BoxesWithLookupsCarryAButtonAndTheDialogIsLeftForReview) {
  env_->chart[QStringLiteral("1221")].IsCus = true;
  auto dlg = Open(QStringLiteral("1221"), 4);  // with a date-type item
  for (int i : {2, 3, 5, 7, 10, 14}) EXPECT_NE(dlg->RefButton(i), nullptr) << i;
  // Calendars and lists say which they are.
  for (int i : {2, 3, 5, 7}) EXPECT_EQ(dlg->RefButton(i)->toolTip(), QStringLiteral("参照")) << i;
  for (int i : {10, 14}) EXPECT_EQ(dlg->RefButton(i)->toolTip(), QStringLiteral("日历")) << i;
  EXPECT_EQ(dlg->RefButton(9), nullptr);  // the bill number has no look-up
  const QImage shot = dlg->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  EXPECT_TRUE(shot.save(dir + QStringLiteral("/aux_item_dialog.png")));
}

TEST_F(AuxPickerTest, CancelledPickerOrLockedBoxChangesNothing) {
  auto dlg = Open(QStringLiteral("1122"));
  Set(dlg->Box(5), QStringLiteral("C01"));
  Set(dlg->Box(7), QStringLiteral("赵六"));
  auto picker = PickWhenShown(QString());
  QTest::keyClick(dlg->Box(5), Qt::Key_F2);
  EXPECT_EQ(dlg->Box(5)->text(), QStringLiteral("C01"));
  EXPECT_EQ(dlg->Box(7)->text(), QStringLiteral("赵六"));

  // A receivable account of the receivables system: its customer box is
  // read-only, its button disabled, and F2 opens nothing.
  env_->chart[QStringLiteral("1122")].CtrlSys = QStringLiteral("AR");
  auto locked = Open(QStringLiteral("1122"));
  ASSERT_TRUE(locked->Box(5)->isReadOnly());
  EXPECT_FALSE(locked->RefButton(5)->isEnabled());
  const auto watch = WhenRefShows([](QWidget* w) { w->close(); });
  QTest::keyClick(locked->Box(5), Qt::Key_F2);
  EXPECT_FALSE(watch->shown);
}

TEST_F(AuxPickerTest, DateBoxesTakeTheCalendarsDate) {
  struct Case {
    const char* account;
    int define;
    int box;
  };
  // The bill date box, and a user-defined item of the date type.
  const Case cases[] = {{"1002", 0, 10}, {"6001", 4, 14}};
  for (const Case& c : cases) {
    auto dlg = Open(QString::fromUtf8(c.account), c.define);
    ASSERT_NE(dlg->RefButton(c.box), nullptr) << c.box;
    Set(dlg->Box(c.box), QStringLiteral("2026.03.10"));
    QDate opened;
    auto calendar = WhenRefShows([&opened](QWidget* w) {
      auto* calendar = w->findChild<QCalendarWidget*>();
      ASSERT_NE(calendar, nullptr);
      opened = calendar->selectedDate();
      calendar->setSelectedDate(QDate(2026, 3, 15));
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::keyClick(dlg->Box(c.box), Qt::Key_F2);
    EXPECT_EQ(opened, QDate(2026, 3, 10)) << c.box;  // opens on the box's date
    EXPECT_EQ(dlg->Box(c.box)->text(), QStringLiteral("2026.03.15")) << c.box;
  }
  // An integer item has no button: F9 is its only helper.
  EXPECT_EQ(Open(QStringLiteral("6001"), 5)->RefButton(15), nullptr);
}

TEST_F(AuxPickerTest, TextItemValueListIsNarrowedByTheTypedText) {
  struct Case {
    const char* typed;
    int rowsOffered;
  };
  // The list holds only the item's values; text that matches none shows all.
  const Case cases[] = {{"北", 2}, {"", 3}, {"广州", 3}, {"北'", 3}};
  for (const Case& c : cases) {
    auto dlg = Open(QStringLiteral("6001"), 1);
    ASSERT_TRUE(dlg->Box(11)->isVisible());
    ASSERT_NE(dlg->RefButton(11), nullptr);
    Set(dlg->Box(11), QString::fromUtf8(c.typed));
    int offered = -1;
    auto picker = PickWhenShown(QStringLiteral("河北"), &offered);
    QTest::keyClick(dlg->Box(11), Qt::Key_F2);
    EXPECT_EQ(offered, c.rowsOffered) << c.typed;
    EXPECT_EQ(dlg->Box(11)->text(), QStringLiteral("河北")) << c.typed;
  }
}

TEST_F(AuxPickerTest, F9WritesTheCalculatorsResultAsTheBoxTakesIt) {
  struct Case {
    int box;
    const char* keys;  // typed on the calculator, then Enter
    const char* expected;
  };
  const Case cases[] = {
      // unit price: cut, not rounded, to the price decimals
      {1, "12.3456789", "12.34"},
      {1, "7.899", "7.89"},
      // quantity and an integer user-defined item: the result as it is
      {0, "2.5*4=", "10"},
      {0, "1.125", "1.125"},
      {15, "3*4=", "12"},
      // a result of 0 empties the box
      {0, "C", ""},
  };
  for (const Case& c : cases) {
    AuxAccount a;
    a.km = env_->chart.value(QStringLiteral("6001"));
    a.Measure = QStringLiteral("吨");
    a.UseDefine[4] = true;  // an integer item
    frmFZXInfor dlg(*env_, msg_, task_, a, BillCells::ExchRule{},
                    Entry(QStringLiteral("6001"), Yuan(10), Money()), true, nullptr, QDate(2026, 3, 10),
                    false);
    dlg.show();
    ASSERT_TRUE(dlg.Box(c.box)->isVisible());
    EXPECT_EQ(dlg.RefButton(c.box), nullptr);  // no look-up on the number boxes
    const QString keys = QString::fromUtf8(c.keys);
    auto calculator = WhenRefShows([keys](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), QStringLiteral("计算器"));
      QTest::keyClicks(w, keys);
      QTest::keyClick(w, Qt::Key_Return);
    });
    QTest::keyClick(dlg.Box(c.box), Qt::Key_F9);
    EXPECT_EQ(dlg.Box(c.box)->text(), QString::fromUtf8(c.expected)) << c.box << " " << c.keys;
  }
}

TEST_F(AuxPickerTest, AmountAndDateBoxesDropRefusedKeys) {
  AuxAccount a;
  a.km = env_->chart.value(QStringLiteral("1002"));  // bank book: date box 10
  a.Measure = QStringLiteral("吨");
  frmFZXInfor dlg(*env_, msg_, task_, a, BillCells::ExchRule{},
                  Entry(QStringLiteral("1002"), Yuan(10), Money()), true, nullptr, QDate(2026, 3, 10), false);
  dlg.show();
  struct Case {
    int box;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {0, "-1.2345", "-1.23"},            // quantity: minus first, two decimals
      {0, "1-2a 3", "123"},               // minus only first; letters and spaces dropped
      {1, "-8.7.65", "8.76"},             // price: no minus, one point
      {10, "2026a.03/15.", "2026.0315"},  // digits, one kind of separator, in its places
      {10, "20261", "2026"},              // a fifth digit needs a separator first
      {9, "N'1\"2|3", "N123"},            // quotes and bar refused everywhere
  };
  for (const Case& c : cases) {
    dlg.Box(c.box)->clear();
    Keys(dlg.Box(c.box), QString::fromUtf8(c.typed));
    EXPECT_EQ(dlg.Box(c.box)->text(), QString::fromUtf8(c.expected)) << c.box << " " << c.typed;
  }
  // A box entered with its text selected is retyped, not refused as full.
  Set(dlg.Box(10), QStringLiteral("2026.03.10"));
  dlg.Box(10)->selectAll();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
  QApplication::sendEvent(dlg.Box(10), &press);
  EXPECT_EQ(dlg.Box(10)->text(), QStringLiteral("2"));
}

TEST_F(AuxPickerTest, EnteringABoxSelectsItsTextSoTypingReplacesIt) {
  auto dlg = Open(QStringLiteral("1122"));
  Set(dlg->Box(9), QStringLiteral("N001"));
  dlg->Box(5)->setFocus();
  // By the mouse too, which by itself would only place the cursor.
  QTest::mouseClick(dlg->Box(9), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  QApplication::processEvents();
  ASSERT_TRUE(dlg->Box(9)->hasFocus());
  EXPECT_EQ(dlg->Box(9)->selectedText(), QStringLiteral("N001"));
  QTest::keyClicks(dlg->Box(9), QStringLiteral("N7"));
  EXPECT_EQ(dlg->Box(9)->text(), QStringLiteral("N7"));
}

TEST(KeyFilterTest, MoneyKeys) {
  struct Case {
    const char* text;
    int caret;
    bool selected;
    char key;
    int decimals;
    bool minus;
    KeyVerdict verdict;
  };
  const Case cases[] = {
      {"12", 2, false, '3', 2, false, KeyVerdict::Pass},
      {"12.34", 5, false, '5', 2, false, KeyVerdict::Refuse},  // decimals full
      {"12.34", 1, false, '5', 2, false, KeyVerdict::Pass},    // before the point
      {"12.3", 4, false, '.', 2, false, KeyVerdict::Refuse},   // a second point
      {"12", 2, false, '.', 0, false, KeyVerdict::Pass},
      {"12.", 3, false, '5', 0, false, KeyVerdict::Refuse},  // no decimals allowed
      {"", 0, false, '-', 2, true, KeyVerdict::Pass},
      {"", 0, false, '-', 2, false, KeyVerdict::Refuse},                // minus not allowed
      {"5", 1, false, '-', 2, true, KeyVerdict::Refuse},                // not at the start
      {"5", 0, true, '-', 2, true, KeyVerdict::Refuse},                 // over a selection
      {"1234567890123", 13, false, '4', 2, false, KeyVerdict::Refuse},  // 13 integer digits
      {"1234567890123", 13, false, '.', 2, false, KeyVerdict::Pass},
      {"1234567890123.4", 3, false, '5', 2, false, KeyVerdict::Refuse},
      {"1234567890123.4", 15, false, '5', 2, false, KeyVerdict::Pass},
      {"12", 2, false, 'a', 2, false, KeyVerdict::Refuse},
      {"12", 2, false, ' ', 2, false, KeyVerdict::Drop},   // space dropped silently
      {"12", 2, false, '\b', 2, false, KeyVerdict::Pass},  // control keys pass
  };
  for (const Case& c : cases) {
    EXPECT_EQ(basPubV::FilterMoneyKey(QString::fromLatin1(c.text), c.caret, c.selected, QLatin1Char(c.key),
                                      c.decimals, c.minus),
              c.verdict)
        << c.text << " + " << c.key;
  }
}

TEST(KeyFilterTest, DateAndDigitKeys) {
  struct Case {
    const char* text;
    char key;
    KeyVerdict verdict;
  };
  const Case dates[] = {
      {"", '2', KeyVerdict::Pass},
      {"2026", '0', KeyVerdict::Refuse},
      {"2026", '.', KeyVerdict::Pass},
      {"2026.03", '-', KeyVerdict::Refuse},
      {"2026.03", '.', KeyVerdict::Pass},
      {"2026.03.15", '1', KeyVerdict::Refuse},
      {"20", '/', KeyVerdict::Pass},
      {"202", '.', KeyVerdict::Refuse},
      {"2026.03.1", 'x', KeyVerdict::Refuse},
      {"2026", ' ', KeyVerdict::Drop},
      {"2026.03.15", '\b', KeyVerdict::Pass},
  };
  for (const Case& c : dates)
    EXPECT_EQ(basPubV::FilterDateKey(QString::fromLatin1(c.text), QLatin1Char(c.key)), c.verdict)
        << c.text << " + " << c.key;
  EXPECT_EQ(basPubV::FilterDigitKey(QStringLiteral("12"), QLatin1Char('3'), 3), KeyVerdict::Pass);
  EXPECT_EQ(basPubV::FilterDigitKey(QStringLiteral("123"), QLatin1Char('4'), 3), KeyVerdict::Refuse);
  EXPECT_EQ(basPubV::FilterDigitKey(QStringLiteral("1"), QLatin1Char('a'), 3), KeyVerdict::Refuse);
}

}  // namespace
