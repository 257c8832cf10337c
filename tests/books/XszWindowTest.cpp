// The chronological ledger's window and conditions over the fixture year:
// each refusal of the condition dialog with its exact text, the lines each
// condition keeps, the title and date line, a digest that fills the window;
// and, in the book windows, figure columns wide enough for the largest
// amount and frozen columns level with their rows under a two-line header.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <functional>

#include "BooksFixture.h"
#include "books/ui/frmMxz.h"
#include "books/ui/frmMxzCond.h"
#include "books/ui/frmXsz.h"
#include "support/MessageRecorder.h"

namespace bookstest {
namespace {

using namespace books;

// Drives the chronological ledger from condition dialog to window, once per database engine. A
// test fills a dialog over the fixture year, calls Confirm(), and then either reads back the
// refusal message or hands the dialog to a window, whose Query() fills the model and grid being
// checked. The window takes the dialog over by move, so nothing reads the dialog after that.
// Layout tests also show the window first, since widths, visibility and row positions mean little
// before Qt has laid it out.
class XszWindowTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the fixture
    // year would be written on an engine that is not there.
    if (IsSkipped()) return;
    FixtureYear();
  }
  // A dialog over the whole first quarter, unposted lines included.
  std::unique_ptr<frmXszCond> Quarter() {
    // Each call gives a new dialog that is valid as it stands, so a case that changes one field is
    // refused, or narrows the lines, because of that field alone.
    auto c = std::make_unique<frmXszCond>(Env());
    c->txtBeginDate->setText(QStringLiteral("2025.01.01"));
    c->txtEndDate->setText(QStringLiteral("2025.03.31"));
    c->chkInclude->setChecked(true);
    return c;
  }
  // Gives "code digest" for the ledger lines in the order of the model, e.g. "100202 结汇". Rows of
  // another kind are left out, so the expected lists need not name them.
  static QStringList LineDigests(BookModel& m) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
      if (m.Kind(r) == RowKind::Line) out << m.Cell(r, journal::kCode) + QLatin1Char(' ') + m.Cell(r, journal::kDigest);
    return out;
  }
  // Pixels the shown columns take.
  static int Used(QTableView* g) {
    int used = 0;
    for (int col = 0; col < g->model()->columnCount(); ++col)
      if (!g->isColumnHidden(col)) used += g->columnWidth(col);
    return used;
  }
  // Resizes and shows the window, then lets the pending events run so that the layout is settled
  // before the picture is taken. Tests rely on that side effect when they measure columns
  // afterwards. A name used twice overwrites the earlier picture.
  static void Snap(QWidget& w, const QString& name, int width = 1200) {
    w.resize(width, 520);
    w.show();
    QApplication::processEvents();
    w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
};

TEST_P(XszWindowTest, ConditionChecksRefuseWithTheirOwnTexts) {
  // One wrong entry per case, set on a dialog that would otherwise pass. Both voucher number
  // fields refuse 32768, while 32767 is accepted further down, so the bound itself belongs to the
  // range.
  const struct {
    const char* what;
    std::function<void(frmXszCond&)> enter;
    const char* message;
    const char* caption;
  } cases[] = {
      {"begin no date", [](frmXszCond& c) { c.txtBeginDate->setText("2025.13.01"); }, "非法日期！", "提示信息"},
      {"end no date", [](frmXszCond& c) { c.txtEndDate->setText("三月底"); }, "非法日期！", "提示信息"},
      {"before the start", [](frmXszCond& c) { c.txtBeginDate->setText("2024.12.31"); },
       "查询日期不能小于启用日期！", "提示信息"},
      {"end before begin",
       [](frmXszCond& c) {
         // Both are real dates inside the year, so neither the date check nor the start date check
         // can answer in place of the order check.
         c.txtBeginDate->setText("2025.03.31");
         c.txtEndDate->setText("2025.03.01");
       },
       "终止日期不能小于起始日期！", "提示信息"},
      {"unknown account", [](frmXszCond& c) { c.txtKm1->setText("9999"); }, "科目输入非法！", "提示信息"},
      {"unknown counter account", [](frmXszCond& c) { c.txtKm2->setText("无此科目"); }, "科目输入非法！", "提示信息"},
      {"voucher number 32768", [](frmXszCond& c) { c.txtNo->setText("32768"); }, "凭证号超出限制范围<32767", "凭证"},
      {"upper voucher number 32768", [](frmXszCond& c) { c.txtNo2->setText("32768"); }, "凭证号超出限制范围<32767",
       "凭证"},
      {"amount 100 to 50",
       [](frmXszCond& c) {
         c.txtM1->setText("100");
         c.txtM2->setText("50");
       },
       "起始金额不能大于终止金额。", "提示信息"},
      {"foreign 10 to 5",
       [](frmXszCond& c) {
         c.txtF1->setText("10");
         c.txtF2->setText("5");
       },
       "起始外币不能大于终止外币。", "提示信息"},
      {"quantity 3 to 1",
       [](frmXszCond& c) {
         c.txtS1->setText("3");
         c.txtS2->setText("1");
       },
       "起始数量不能大于终止数量。", "提示信息"},
      {"unknown customer", [](frmXszCond& c) { c.txtKh->setText("无此客户"); }, "客户输入非法！", "提示信息"},
      {"unknown supplier", [](frmXszCond& c) { c.txtGys->setText("无此供应商"); }, "供应商输入非法！", "提示信息"},
      {"unknown department", [](frmXszCond& c) { c.txtDept->setText("99"); }, "部门输入非法！", "提示信息"},
      {"unknown person", [](frmXszCond& c) { c.txtPerson->setText("无此人"); }, "个人输入非法！", "提示信息"},
      {"unknown project",
       [](frmXszCond& c) {
         // The project field opens only once a project class is chosen, so the class has to be set
         // before the text.
         EXPECT_FALSE(c.txtItem->isEnabled());
         c.cboXmClass->setCurrentIndex(c.cboXmClass->findText(QStringLiteral("在建工程")));
         EXPECT_TRUE(c.txtItem->isEnabled());
         c.txtItem->setText("无此项目");
       },
       "项目输入非法！", "提示信息"},
      {"bill date no date", [](frmXszCond& c) { c.txtBillDate->setText("2025.02.30"); }, "非法日期！", "提示信息"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    MessageRecorder messages;
    auto c = Quarter();
    k.enter(*c);
    EXPECT_FALSE(c->Confirm());
    // Exactly one message: the dialog stops at the first refusal. The assert also guards the index
    // 0 used next.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(k.message));
    EXPECT_EQ(messages.shown[0].caption, QString::fromUtf8(k.caption));
  }
  // The limits themselves pass: number 32767, one day, equal amounts.
  MessageRecorder messages;
  auto c = Quarter();
  c->txtNo->setText("32767");
  c->txtBeginDate->setText("2025.03.08");
  c->txtEndDate->setText("2025.03.08");
  c->txtM1->setText("300");
  c->txtM2->setText("300");
  // A project typed by its name becomes its class and code.
  c->cboXmClass->setCurrentIndex(c->cboXmClass->findText(QStringLiteral("在建工程")));
  // The class was picked first, which enables this field. Confirm() then resolves 仓库 within 在建工程,
  // and the condition holds class 01 and item 002 in place of the typed name.
  c->txtItem->setText("仓库");
  ASSERT_TRUE(c->Confirm()) << messages.Texts().join(',').toStdString();
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(c->Condition().lines.itemClass, QStringLiteral("01"));
  EXPECT_EQ(c->Condition().lines.item, QStringLiteral("002"));
  EXPECT_EQ(c->Condition().lines.noFrom, 32767);
  EXPECT_EQ(c->DateLine(), QStringLiteral("日期：2025.03.08-2025.03.08"));
}

TEST_P(XszWindowTest, EachConditionKeepsTheLinesItNames) {
  // A settled line with its bill, salesman-free, in February.
  AddVoucher(2, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 120, .digest = QStringLiteral("付电费"), .billNo = QStringLiteral("ZP0088")},
              {.code = QStringLiteral("100201"), .mc = 120, .digest = QStringLiteral("付电费"), .billNo = QStringLiteral("ZP0088")}},
             QStringLiteral("2025-02-14"));
  // The expected texts are digests as the book shows them, not as they were stored: 付电费 with bill
  // ZP0088 reads *付电费_ZP0088, and the line of department 01 carries 行政部 after its digest. The
  // whole list is compared, so an extra line or another order fails too.
  const struct {
    const char* what;
    std::function<void(frmXszCond&)> enter;
    QStringList lines;
  } cases[] = {
      {"currency",
       [](frmXszCond& c) { c.cbowb->setCurrentIndex(c.cbowb->findData(QStringLiteral("美元"))); },
       {"100202 购材料", "100202 结汇"}},
      {"foreign from 100", [](frmXszCond& c) { c.txtF1->setText("100"); }, {"100202 结汇"}},
      // The upper bound leaves out the lines without a foreign amount.
      {"foreign up to 50", [](frmXszCond& c) { c.txtF2->setText("50"); }, {"100202 购材料"}},
      {"quantity up to 2", [](frmXszCond& c) { c.txtS2->setText("2"); }, {"1403 购材料"}},
      {"quantity from 3", [](frmXszCond& c) { c.txtS1->setText("3"); }, {"1403 领料"}},
      {"amount 1000 and more", [](frmXszCond& c) { c.txtM1->setText("1,000"); }, {"100202 结汇", "100201 结汇"}},
      {"bill number", [](frmXszCond& c) { c.txtBill->setText("ZP0088"); }, {"660201 *付电费_ZP0088", "100201 *付电费_ZP0088"}},
      {"department by name", [](frmXszCond& c) { c.txtDept->setText("01"); }, {"660201 买文具_行政部"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    MessageRecorder messages;
    auto c = Quarter();
    k.enter(*c);
    ASSERT_TRUE(c->Confirm()) << messages.Texts().join(',').toStdString();
    // The window owns the dialog from here on and takes its conditions from it, so Confirm() must
    // have succeeded before the move; c is empty afterwards.
    frmXsz w(Env(), std::move(c));
    ASSERT_TRUE(w.Query().IsComplete());
    EXPECT_EQ(LineDigests(w.Model()), k.lines);
  }
}

TEST_P(XszWindowTest, TheWindowHasItsTitleAndDateLineAndTheDigestFillsIt) {
  auto c = Quarter();
  // Typed with dashes on purpose: the date line below shows the same day with dots, as 2025.03.01.
  c->txtBeginDate->setText("2025-03-01");
  ASSERT_TRUE(c->Confirm());
  frmXsz w(Env(), std::move(c));
  // Shown before the query, because isVisible() is true only for a label whose window is on
  // screen.
  Snap(w, QStringLiteral("books_chronological_title"));
  ASSERT_TRUE(w.Query().IsComplete());
  EXPECT_EQ(w.lblTitle->text(), QStringLiteral(" 序 时 账 "));
  EXPECT_TRUE(w.lblTitle->isVisible());
  EXPECT_EQ(w.lblmonth1->text(), QStringLiteral("日期：2025.03.01-2025.03.31"));
  // The toolbar's buttons say what they do when pointed at.
  QStringList tips;
  // QAction gives its own text as the tooltip when none was set, so comparing the two keeps just
  // the buttons with a tip of their own, in toolbar order.
  for (QAction* a : w.findChild<QToolBar*>()->actions())
    if (!a->isSeparator() && a->toolTip() != a->text()) tips << a->text() + QLatin1Char('=') + a->toolTip();
  EXPECT_EQ(tips, (QStringList{"输出=数据输出", "凭证=联查凭证", "还原=还原默认列宽"}));
  QApplication::processEvents();
  QTableView* g = w.Grid();
  // No empty half-window: the shown columns reach the grid's right edge.
  EXPECT_GE(Used(g), g->viewport()->width());
  int widest = 0;
  for (int r = 0; r < w.Model().rowCount(); ++r)
    widest = qMax(widest, g->fontMetrics().horizontalAdvance(w.Model().Cell(r, journal::kDigest)));
  // Strictly wider than the longest digest, so no digest is cut off and some room is left beside
  // it.
  EXPECT_GT(g->columnWidth(journal::kDigest), widest);
  // Wider still once the window grows.
  const int before = g->columnWidth(journal::kDigest);
  // The window grows from 1200 to 1500 pixels and the digest column has to take a share of the
  // gain.
  Snap(w, QStringLiteral("books_chronological_title"), 1500);
  EXPECT_GT(g->columnWidth(journal::kDigest), before);

  // Without dates the date line keeps its dash alone.
  auto open = Quarter();
  open->txtBeginDate->clear();
  open->txtEndDate->clear();
  ASSERT_TRUE(open->Confirm());
  frmXsz all(Env(), std::move(open));
  ASSERT_TRUE(all.Query().IsComplete());
  EXPECT_EQ(all.lblmonth1->text(), QStringLiteral("日期：-"));
  // Shown only after its run, it fills its width as well.
  Snap(all, QStringLiteral("books_chronological_whole_year"));
  EXPECT_GE(Used(all.Grid()), all.Grid()->viewport()->width());
}

TEST_P(XszWindowTest, FigureColumnsShowTheLargestAmountsWhole) {
  // A customer account kept in dollars, with a sale of the largest kind.
  conn().Execute(QStringLiteral("UPDATE code SET cexch_name = ? WHERE ccode = ?"),
                 {QStringLiteral("美元"), QStringLiteral("1122")});
  // Debit and credit are both 123,438,650.00, so the voucher balances; 4,000,000 is the dollar
  // amount on the customer's line.
  AddVoucher(3, QStringLiteral("转"),
             {{.code = QStringLiteral("1122"), .md = 123438650.00, .mdF = 4000000, .digest = QStringLiteral("大额销售"), .cus = QStringLiteral("01")},
              {.code = QStringLiteral("6001"), .mc = 123438650.00, .digest = QStringLiteral("大额销售")}},
             QStringLiteral("2025-03-28"));
  MessageRecorder messages;
  // Every cell of a figure column fits its column (with the cell's margins).
  auto fits = [](QTableView* g, BookModel& m, const char* book) {
    SCOPED_TRACE(book);
    int checked = 0;
    for (int col = 0; col < m.columnCount(); ++col) {
      // Hidden columns are passed over, so a column meant to be measured must be shown before this
      // runs.
      if (g->isColumnHidden(col) || !m.IsFigure(col)) continue;
      // A fixed sample sets the least width whatever the data holds; the loop below then measures
      // the real cells with 8 pixels added for margins.
      EXPECT_GE(g->columnWidth(col), g->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999,999.99")))
          << m.Caption(col).toStdString();
      for (int r = 0; r < m.rowCount(); ++r) {
        const QString cell = m.Cell(r, col);
        EXPECT_GE(g->columnWidth(col), g->fontMetrics().horizontalAdvance(cell) + 8)
            << m.Caption(col).toStdString() << " " << cell.toStdString();
      }
      ++checked;
    }
    // Guards against an empty pass: with the figure columns hidden or not recognised, the loop
    // would compare nothing and still succeed.
    EXPECT_GE(checked, 2);
  };
  auto c = Quarter();
  ASSERT_TRUE(c->Confirm());
  frmXsz x(Env(), std::move(c));
  ASSERT_TRUE(x.Query().IsComplete());
  // Shown by hand so that the foreign amounts are measured along with the others.
  x.Grid()->setColumnHidden(journal::kForeign, false);
  Snap(x, QStringLiteral("books_chronological_large_amounts"));
  fits(x.Grid(), x.Model(), "序时账");

  auto d = std::make_unique<frmMxzCond>(Env());
  d->txtKm1->setText(QStringLiteral("1122"));
  d->txtKm2->setText(QStringLiteral("1122"));
  d->cboMonthStart->setCurrentIndex(0);
  d->cboMonthEnd->setCurrentIndex(2);
  d->chkInclude->setChecked(true);
  ASSERT_TRUE(d->Confirm()) << messages.Texts().join(QLatin1Char(',')).toStdString();
  frmMxz m(Env(), std::move(d));
  ASSERT_TRUE(m.Query());
  // The format is looked up by its enum value, not by caption or position. findData() gives -1
  // when the format is not offered, and the assert on the model's format then stops the test.
  m.cboStyle->setCurrentIndex(m.cboStyle->findData(static_cast<int>(BookFormat::ForeignAmount)));
  ASSERT_EQ(m.Model().Format(), BookFormat::ForeignAmount);
  Snap(m, QStringLiteral("books_detail_large_amounts"), 1600);
  fits(m.Grid(), m.Model(), "明细账");
  bool big = false;
  // Proves that the big dollar sale reached the book; otherwise the width check could pass on
  // small figures alone. The prefix matches 4,000,000.00 and leaves the last digits open.
  for (int r = 0; r < m.Model().rowCount(); ++r) big |= m.Model().Cell(r, detail::kBalFc).startsWith("4,000,");
  EXPECT_TRUE(big);
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.Texts().join(',').toStdString();
}

TEST_P(XszWindowTest, FrozenColumnsStayLevelWithTheirRowsUnderATwoLineHeader) {
  auto d = std::make_unique<frmMxzCond>(Env());
  d->txtKm1->setText(QStringLiteral("1403"));
  d->txtKm2->setText(QStringLiteral("1403"));
  d->cboMonthStart->setCurrentIndex(0);
  d->cboMonthEnd->setCurrentIndex(2);
  ASSERT_TRUE(d->Confirm());
  frmMxz w(Env(), std::move(d));
  Snap(w, QStringLiteral("books_detail_quantity_frozen"));
  ASSERT_TRUE(w.Query());
  w.cboStyle->setCurrentIndex(w.cboStyle->findData(static_cast<int>(BookFormat::QuantityAmount)));
  ASSERT_EQ(w.Model().Format(), BookFormat::QuantityAmount);
  // The same window goes from unlocked to locked, so the frozen view is checked again after its
  // columns have been switched.
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "unlocked");
    w.LockDigest(locked);
    Snap(w, locked ? QStringLiteral("books_detail_quantity_frozen_locked") : QStringLiteral("books_detail_quantity_frozen"));
    QTableView* g = w.Grid();
    QTableView* f = w.Frozen()->View();
    // Header heights and row positions of a view that is not on screen would prove nothing, so the
    // test ends here if it is hidden.
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->horizontalHeader()->height(), g->horizontalHeader()->height());
    for (int r = 0; r < w.Model().rowCount(); ++r) {
      // Row positions count from each table's own viewport, which begins below its header. Row 0
      // is at 0 in both even when one header is 20 pixels taller, so both are mapped to the
      // window, where such a gap would show.
      const int gridY = g->viewport()->mapTo(&w, QPoint(0, g->rowViewportPosition(r))).y();
      const int frozenY = f->viewport()->mapTo(&w, QPoint(0, f->rowViewportPosition(r))).y();
      EXPECT_EQ(frozenY, gridY) << "row " << r;
    }
  }
}

}  // namespace

// Runs each test above once for every engine in kTestEngines, with the engine's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, XszWindowTest, kTestEngines, TestEngineName);

}  // namespace bookstest
