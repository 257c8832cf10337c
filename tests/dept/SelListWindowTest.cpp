// The select list of the condition dialogs offscreen: its order rules
// through its buttons and calls, and a list of 100,000 accounts that
// chooses and gives back all of them, and a saved choice of them, at once.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "dept/ui/frmBmSzSelList.h"

namespace {

// A bound a busy machine keeps; the list's fill and each move take
// milliseconds.
constexpr qint64 kBoundMs = 3000;

// The texts a side's view shows, in its rows' order.
QStringList Shown(const CtlSelList& list, const char* view) {
  const auto* v = list.findChild<QListView*>(QString::fromLatin1(view));
  QStringList out;
  if (v == nullptr || v->model() == nullptr) return {QStringLiteral("no view")};
  for (int r = 0; r < v->model()->rowCount(); ++r) out << v->model()->index(r, 0).data().toString();
  return out;
}
QStringList Offered(const CtlSelList& l) { return Shown(l, "lstOffered"); }
QStringList Picked(const CtlSelList& l) { return Shown(l, "lstChosen"); }

void Click(CtlSelList& list, const char* button) {
  auto* b = list.findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(b, nullptr) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Makes the row of `text` the view's current one.
void MakeCurrent(CtlSelList& list, const char* view, const QString& text) {
  auto* v = list.findChild<QListView*>(QString::fromLatin1(view));
  ASSERT_NE(v, nullptr);
  for (int r = 0; r < v->model()->rowCount(); ++r)
    if (v->model()->index(r, 0).data().toString() == text) v->setCurrentIndex(v->model()->index(r, 0));
}

TEST(SelListWindowTest, TheChosenKeepTheOrderTheyAreOfferedIn) {
  CtlSelList list;
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  list.AddItems({"1001 库存现金", "1002 银行存款", "1122 应收账款"});
  list.AddItem(QStringLiteral("2202 应付账款"));
  EXPECT_EQ(list.ListCount(), 4);
  EXPECT_EQ(Offered(list), QStringList({"1001 库存现金", "1002 银行存款", "1122 应收账款", "2202 应付账款"}));

  EXPECT_TRUE(list.Choose(QStringLiteral("2202 应付账款")));
  EXPECT_TRUE(list.Choose(QStringLiteral("1001 库存现金")));
  EXPECT_FALSE(list.Choose(QStringLiteral("9999 不在列表")));
  EXPECT_EQ(list.SelItems(), QStringList({"1001 库存现金", "2202 应付账款"}));
  EXPECT_EQ(Picked(list), list.SelItems());
  EXPECT_EQ(Offered(list), QStringList({"1002 银行存款", "1122 应收账款"}));
  EXPECT_EQ(list.OfferedItems(), Offered(list));

  // ">" and "<" move the current row across.
  MakeCurrent(list, "lstOffered", QStringLiteral("1122 应收账款"));
  Click(list, "cmdOne");
  EXPECT_EQ(list.SelItems(), QStringList({"1001 库存现金", "1122 应收账款", "2202 应付账款"}));
  MakeCurrent(list, "lstChosen", QStringLiteral("1001 库存现金"));
  Click(list, "cmdBack");
  EXPECT_EQ(list.SelItems(), QStringList({"1122 应收账款", "2202 应付账款"}));
  EXPECT_EQ(Offered(list), QStringList({"1001 库存现金", "1002 银行存款"}));
  Click(list, "cmdOne");  // no current row: nothing moves
  EXPECT_EQ(list.SelCount(), 2);

  // A choice of several, in any order and with texts not offered, as
  // Choose one after another.
  list.UnchooseAll();
  list.ChooseItems({"2202 应付账款", "9999 不在列表", "1002 银行存款", "2202 应付账款"});
  EXPECT_EQ(list.SelItems(), QStringList({"1002 银行存款", "2202 应付账款"}));
  list.ChooseItems({"1001 库存现金"});
  EXPECT_EQ(Picked(list), QStringList({"1001 库存现金", "1002 银行存款", "2202 应付账款"}));
  EXPECT_EQ(Offered(list), QStringList({"1122 应收账款"}));

  Click(list, "cmdAll");
  EXPECT_EQ(list.SelItems(),
            QStringList({"1001 库存现金", "1002 银行存款", "1122 应收账款", "2202 应付账款"}));
  EXPECT_EQ(Offered(list), QStringList());
  list.Unchoose(QStringLiteral("1002 银行存款"));
  EXPECT_EQ(Offered(list), QStringList({"1002 银行存款"}));
  Click(list, "cmdBackAll");
  EXPECT_EQ(list.SelCount(), 0);
  EXPECT_EQ(Offered(list).size(), 4);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(Offered(list), QStringList());
}

// 100,000 accounts: every list operation costs the list once. Each item was
// tested against the chosen list as the sides were filled again: ">>" took
// 65 s, and a saved choice restored an item at a time was cubic.
TEST(SelListWindowTest, AHundredThousandAccountsMoveAcrossAtOnce) {
  constexpr int n = 100000;
  QStringList items;
  items.reserve(n);
  for (int i = 0; i < n; ++i)
    items << QStringLiteral("8801%1 明细%2").arg(i, 6, 10, QLatin1Char('0')).arg(i + 1);
  CtlSelList list;
  list.resize(600, 400);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QElapsedTimer clock;
  const auto lap = [&clock](const char* what) {
    QApplication::processEvents();  // the views lay out and paint the change
    const qint64 ms = clock.restart();
    EXPECT_LT(ms, kBoundMs) << what;
  };
  clock.start();
  for (const QString& i : items) list.AddItem(i);
  lap("filled an item at a time");
  EXPECT_EQ(list.ListCount(), n);
  EXPECT_EQ(Offered(list), items);

  Click(list, "cmdAll");
  lap(">>");
  EXPECT_EQ(list.SelItems(), items);
  EXPECT_EQ(Picked(list), items);
  EXPECT_EQ(Offered(list), QStringList());

  Click(list, "cmdBackAll");
  lap("<<");
  EXPECT_EQ(list.SelCount(), 0);
  EXPECT_EQ(Offered(list), items);

  // A saved choice of every other account, in the reverse of the list's
  // order: chosen in the list's order.
  QStringList saved, even, odd;
  for (int i = n - 1; i >= 0; --i) saved << items[i];
  for (int i = 0; i < n; ++i) (i % 2 == 0 ? even : odd) << items[i];
  saved.removeIf([&](const QString& t) { return t.mid(4, 6).toInt() % 2 != 0; });
  list.ChooseItems(saved);
  lap("a saved choice of 50,000");
  EXPECT_EQ(list.SelItems(), even);
  EXPECT_EQ(Picked(list), even);
  EXPECT_EQ(Offered(list), odd);

  // One item across and back in a list this long.
  list.Choose(items[1]);
  lap("one chosen");
  EXPECT_EQ(list.SelCount(), n / 2 + 1);
  EXPECT_EQ(list.SelItem(1), items[1]);
  EXPECT_EQ(Offered(list).value(0), items[3]);
  list.Unchoose(items[0]);
  lap("one given back");
  EXPECT_EQ(list.SelItem(0), items[1]);
  EXPECT_EQ(Offered(list).value(0), items[0]);
}

}  // namespace
