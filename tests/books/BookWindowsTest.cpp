// The detail and chronological ledger windows over the fixture year: the
// condition dialogs' refusals, the book shown per format, the drill from a
// line to its voucher, the registered openers, an incomplete book that is
// not printed, and a picture of each window in the artifacts folder.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QTableView>

#include "BooksFixture.h"
#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "books/ui/frmMxz.h"
#include "books/ui/RowFilterDialog.h"
#include "books/PrintSpool.h"
#include "books/ui/frmMxzPrn.h"
#include "books/ui/frmXsz.h"
#include "support/MessageRecorder.h"
#include "voucher/PzViewers.h"

namespace bookstest {
namespace {

using namespace books;

// Every case starts from the fixture year in a fresh environment. Most build a condition dialog
// with Cond, confirm it, move it into a frmMxz and call Query, then read the filled Model by row
// and column. The batch print cases drive frmMxzPrn instead and judge its result, its messages and
// the PDF file. Openers, question hooks, the spool read hook and the print variable outlive a
// single window or dialog, so a case that sets one takes it back before it ends.
class BookWindowsTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    // A skip in the base SetUp returns only from that function, so control still arrives here.
    // Without this check the fixture year would be written although the test is already skipped.
    if (IsSkipped()) return;
    FixtureYear();
  }
  // Months are given as 1 to 12 while the combo boxes count from 0, so the default 1 to 3 selects
  // the indexes 0 and 2. The dialog comes back unconfirmed: the caller decides whether Confirm is
  // expected to pass. It is held by unique_ptr because frmMxz takes it over.
  std::unique_ptr<frmMxzCond> Cond(const QString& from, const QString& to, int m1 = 1, int m2 = 3) {
    auto c = std::make_unique<frmMxzCond>(Env());
    c->txtKm1->setText(from);
    c->txtKm2->setText(to);
    c->cboMonthStart->setCurrentIndex(m1 - 1);
    c->cboMonthEnd->setCurrentIndex(m2 - 1);
    return c;
  }
  static void Snap(QWidget& w, const QString& name) {
    w.resize(1200, 500);
    w.show();
    // The show and layout events have to be handled before the grab, or the picture could miss the
    // final size and contents. The picture is for people to look at; nothing compares it.
    QApplication::processEvents();
    w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
  // Columns are taken in the model's order and hidden ones are left out, so one comparison checks
  // both which columns a format shows and their sequence.
  static QStringList ShownCaptions(frmMxz& w) {
    QStringList out;
    for (int c = 0; c < w.Model().columnCount(); ++c)
      if (!w.Grid()->isColumnHidden(c)) out << w.Model().Caption(c);
    return out;
  }
};

// Each case gives the two account boxes and the one message expected; a null message means that
// Confirm must accept. The last case pairs a name with a code, which shows that names are resolved
// before the range is judged.
TEST_P(BookWindowsTest, DetailConditionsRefuseWhatTheyCannotShow) {
  MessageRecorder messages;
  const struct {
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"9999", "", "科目输入非法！"},
      {"6602", "1403", "起始科目不能大于终止科目！"},
      {"1001", "1403", "现金银行科目请到[现金/银行日记账]中查询！"},
      {"原材料", "6602", nullptr},
  };
  for (const auto& k : cases) {
    // One recorder serves all the cases, so it is emptied each time. Otherwise the refusal of an
    // earlier case would be counted against the next one.
    messages.shown.clear();
    auto c = Cond(QString::fromUtf8(k.from), QString::fromUtf8(k.to));
    EXPECT_EQ(c->Confirm(), k.message == nullptr) << k.from;
    // An accepted range must also be silent, hence the empty list when no message is expected.
    EXPECT_EQ(messages.Texts(), k.message ? QStringList{QString::fromUtf8(k.message)} : QStringList()) << k.from;
  }
  // A name typed in a box becomes its code.
  auto c = Cond(QStringLiteral("原材料"), QString());
  ASSERT_TRUE(c->Confirm());
  EXPECT_EQ(c->txtKm1->text(), QStringLiteral("1403"));
  // The box and the condition are checked apart: the user sees the code in the box, while the
  // query reads it from the condition.
  EXPECT_EQ(c->Condition().codeFrom, QStringLiteral("1403"));
}

TEST_P(BookWindowsTest, DetailConditionsAreSavedAndRecalledByName) {
  auto c = Cond(QStringLiteral("1403"), QStringLiteral("6602"), 2, 3);
  c->chkInclude->setChecked(true);
  c->AddCond();
  ASSERT_EQ(c->lstCond->count(), 1);
  // The first stored condition gets its name from the dialog and becomes the current entry,
  // without the test typing a name.
  EXPECT_EQ(c->lstCond->currentItem()->text(), QStringLiteral("条件1"));
  // Another dialog (a later session) recalls the entries.
  auto d = Cond(QString(), QString(), 1, 1);
  ASSERT_EQ(d->lstCond->count(), 1);
  // The second dialog started with empty accounts and month 1 to 1, so the values checked below
  // can only come from the stored entry. Months 2 and 3 return as the indexes 1 and 2, and
  // chkOrder, never ticked, must return unticked.
  d->ApplyItems(Env().OpenSavedCond(QStringLiteral("ZMX"), QStringLiteral("条件1")));
  EXPECT_EQ(d->txtKm1->text(), QStringLiteral("1403"));
  EXPECT_EQ(d->txtKm2->text(), QStringLiteral("6602"));
  EXPECT_EQ(d->cboMonthStart->currentIndex(), 1);
  EXPECT_EQ(d->cboMonthEnd->currentIndex(), 2);
  EXPECT_TRUE(d->chkInclude->isChecked());
  EXPECT_FALSE(d->chkOrder->isChecked());
  // 保存 replaces the chosen one, 删除 removes it.
  d->lstCond->setCurrentRow(0);
  d->txtKm1->setText(QStringLiteral("2202"));
  d->SaveChosenCond();
  // The stored items are read back from the environment, not from the dialog, to prove that the
  // change was written. Item 1 is the start account, now 2202 instead of 1403.
  EXPECT_EQ(Env().OpenSavedCond(QStringLiteral("ZMX"), QStringLiteral("条件1")).value(1).Value, QStringLiteral("2202"));
  // The row is chosen again so that the delete does not depend on what the save left selected.
  d->lstCond->setCurrentRow(0);
  d->DeleteChosenCond();
  EXPECT_EQ(d->lstCond->count(), 0);
}

// A saved condition that the database cannot store, read or delete is
// reported in a message; the dialog stays, its list as it was.
TEST_P(BookWindowsTest, SavedConditionsThatCannotBeStoredSaySo) {
  auto c = Cond(QStringLiteral("1403"), QStringLiteral("6602"), 2, 3);
  c->AddCond();
  ASSERT_EQ(c->lstCond->count(), 1);
  // The table goes only after one condition was stored. The list therefore has an entry to choose,
  // while each later access to the table fails in the database.
  conn().Execute(QStringLiteral("DROP TABLE GL_UserCond"));
  MessageRecorder messages;
  c->lstCond->setCurrentRow(0);
  // The three commands share a signature, so one loop runs them through member pointers. Each has
  // to catch its own database error: an exception leaving a slot would not be handled by Qt's
  // event loop.
  for (auto command : {&frmMxzCond::AddCond, &frmMxzCond::SaveChosenCond, &frmMxzCond::DeleteChosenCond}) {
    EXPECT_NO_THROW(((*c).*command)());
    EXPECT_EQ(c->lstCond->count(), 1);
  }
  // Emitting the signal stands for a click on the entry and takes the recall path. With the three
  // commands before it, this makes the four messages counted next.
  EXPECT_NO_THROW(emit c->lstCond->itemClicked(c->lstCond->item(0)));
  ASSERT_EQ(messages.shown.size(), 4);
  for (const ShownMessage& m : messages.shown) {
    EXPECT_EQ(m.icon, QMessageBox::Critical);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("已存条件操作失败："))) << m.text.toStdString();
  }
  EXPECT_EQ(c->txtKm1->text(), QStringLiteral("1403"));
}

TEST_P(BookWindowsTest, DetailWindowShowsEachAccountOfTheRangeInTheChosenFormat) {
  auto cond = Cond(QStringLiteral("1403"), QStringLiteral("6602"));
  ASSERT_TRUE(cond->Confirm());
  // The window owns the condition dialog from here on, and cond is empty after the move.
  frmMxz w(Env(), std::move(cond));
  ASSERT_TRUE(w.Query());
  QStringList accounts;
  for (int i = 0; i < w.cboKm->count(); ++i) accounts << w.cboKm->itemData(i).toString();
  // The range is listed by account with sub-accounts in their own right: 6602 is followed by
  // 660201 and 660202, so a parent can be shown merged or each child alone.
  EXPECT_EQ(accounts, (QStringList{"1403", "1604", "2202", "4001", "6001", "6602", "660201", "660202"}));
  EXPECT_EQ(w.lblHeader->text(), QStringLiteral("原材料明细账"));
  ASSERT_EQ(w.Model().rowCount(), 7);
  EXPECT_EQ(w.Model().Cell(1, detail::kDigest), QStringLiteral("购材料"));
  EXPECT_EQ(w.Model().Cell(6, detail::kBalAmt), QStringLiteral("900.00"));
  EXPECT_EQ(ShownCaptions(w), (QStringList{"月", "日", "凭证号数", "科目编码", "科目名称", "摘要", "借方", "贷方", "方向", "余额"}));
  // The format's enum value is used as the combo index, so the order of the entries must follow
  // BookFormat. The change takes effect without another Query: row 6 is the same row, now with the
  // quantity 9.00 beside its 900.00, which is 100 a unit.
  w.cboStyle->setCurrentIndex(static_cast<int>(BookFormat::QuantityAmount));
  EXPECT_EQ(ShownCaptions(w), (QStringList{"月", "日", "凭证号数", "科目编码", "科目名称", "摘要", "单价", "数量", "金额",
                                           "数量", "金额", "方向", "数量", "单价", "金额"}));
  EXPECT_EQ(w.Model().Cell(6, detail::kBalQty), QStringLiteral("9.00"));
  EXPECT_EQ(w.MenuTexts(), (QStringList{"打印设置", "打印", "预览", "数据输出", "-", "查询", "过滤", "-", "锁定摘要",
                                        "还原列宽", "-", "联查凭证", "联查总账", "-", "退出"}));
  Snap(w, QStringLiteral("books_detail_ledger"));
  // A parent merges its sub-accounts.
  w.ShowAccount(QStringLiteral("6602"));
  EXPECT_EQ(w.lblHeader->text(), QStringLiteral("管理费用明细账"));
  EXPECT_EQ(w.Model().Cell(0, detail::kCode), QStringLiteral("6602"));
  EXPECT_EQ(w.Model().Cell(0, detail::kDigest), QStringLiteral("买文具"));
  EXPECT_EQ(w.Model().Cell(3, detail::kDigest), QStringLiteral("领料"));
}

TEST_P(BookWindowsTest, ALineDrillsToItsVoucherAndATotalRowDoesNot) {
  QVariantMap opened;
  // The registered opener stands in for the voucher window and keeps the arguments it was given.
  // It holds a reference to the local map, so it must be unregistered before this function
  // returns.
  LedgerWindows::Register(LedgerWindows::kVoucher, [&opened](const QVariantMap& args, QObject*) { opened = args; });
  auto cond = Cond(QStringLiteral("1403"), QStringLiteral("1403"));
  cond->chkInclude->setChecked(true);
  ASSERT_TRUE(cond->Confirm());
  frmMxz w(Env(), std::move(cond));
  ASSERT_TRUE(w.Query());
  w.Grid()->setCurrentIndex(w.Model().index(2, detail::kDigest));  // 本月合计
  // A total row has no voucher behind it. The drill must say false and must not reach the opener,
  // which the still empty map proves.
  EXPECT_FALSE(w.DrillVoucher());
  EXPECT_TRUE(opened.isEmpty());
  w.Grid()->setCurrentIndex(w.Model().index(4, detail::kDigest));  // 领料, 转-0002 in March
  EXPECT_TRUE(w.DrillVoucher());
  // The keys are unpacked with the same helper a receiving window can use. The voucher shown as
  // 转-0002 arrives as type 转 and the plain number 2, in month 3.
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(opened);
  EXPECT_EQ(keys.funcId, QStringLiteral("GL0305"));
  EXPECT_EQ(keys.iperiod, 3);
  EXPECT_EQ(keys.csign, QStringLiteral("转"));
  EXPECT_EQ(keys.inoId, 2);
  EXPECT_EQ(keys.ibook, 1);
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
}

TEST_P(BookWindowsTest, ChronologicalWindowListsLinesWithTotalsAndDrillsUnderItsOwnFunction) {
  QVariantMap opened;
  LedgerWindows::Register(LedgerWindows::kVoucher, [&opened](const QVariantMap& args, QObject*) { opened = args; });
  auto cond = std::make_unique<frmXszCond>(Env());
  cond->txtBeginDate->setText(QStringLiteral("2025-03-01"));
  cond->txtEndDate->setText(QStringLiteral("2025-03-31"));
  cond->chkInclude->setChecked(true);
  ASSERT_TRUE(cond->Confirm());
  // The user enters dates, yet the condition also carries months: 2025-03-01 to 2025-03-31 gives
  // month 3 at both ends.
  EXPECT_EQ(cond->Condition().monthFrom, 3);
  EXPECT_EQ(cond->Condition().monthTo, 3);
  frmXsz w(Env(), std::move(cond));
  EXPECT_TRUE(w.Query().IsComplete());
  ASSERT_EQ(w.Model().rowCount(), 8);
  EXPECT_EQ(w.Model().Cell(4, journal::kDigest), QStringLiteral("*零星收入"));
  // The row's colour is asked from the model through the background role, so the check does not
  // depend on how the grid paints. The colour belongs to the line whose digest carries the leading
  // star.
  EXPECT_EQ(w.Model().data(w.Model().index(4, 1), Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));
  EXPECT_EQ(w.Model().Cell(6, journal::kDigest), QStringLiteral("合计"));
  EXPECT_EQ(w.Model().Cell(6, journal::kAmount), QStringLiteral("1,780.00"));
  w.Grid()->setCurrentIndex(w.Model().index(4, journal::kDigest));
  EXPECT_TRUE(w.DrillVoucher());
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(opened);
  // The same kind of drill passes GL0308 here and GL0305 from the detail ledger, so the voucher
  // window can tell which function called it.
  EXPECT_EQ(keys.funcId, QStringLiteral("GL0308"));
  EXPECT_EQ(keys.ibook, 0);
  Snap(w, QStringLiteral("books_chronological_ledger"));
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
}

TEST_P(BookWindowsTest, AStoppedBookSaysSoAndIsNotPrinted) {
  MessageRecorder messages;
  auto cond = Cond(QStringLiteral("1403"), QStringLiteral("1403"));
  ASSERT_TRUE(cond->Confirm());
  frmMxz w(Env(), std::move(cond));
  w.RequestStop();
  // The stop asked before the rows arrive stops the run at its first batch.
  BookCondition c;
  c.grouping = BookGrouping::List;
  BookModel::Sink sink(w.Model(), 1);
  sink.keepGoing = [] { return false; };
  // The run is fed straight into the window's model through its sink instead of through Query.
  // That leaves the model marked incomplete at a known point, without relying on timing.
  const BookResult r = RunBook(conn(), c, sink);
  EXPECT_EQ(r.status, RunStatus::Stopped);
  EXPECT_FALSE(w.Model().IsComplete());
  // Print looks at the model's completeness before anything else is said: the result is -1 and the
  // one message names the reason.
  EXPECT_EQ(w.Print(false), -1);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("账簿未查询完整，不能打印！")});
}

TEST_P(BookWindowsTest, ClosingWhileABookLoadsStopsItAndTheWindowGoesOnceItReturned) {
  auto cond = Cond(QStringLiteral("1403"), QStringLiteral("1403"));
  ASSERT_TRUE(cond->Confirm());
  frmMxz w(Env(), std::move(cond));
  w.show();
  // The title bar's close, while the run serves the window between rows.
  QMetaObject::invokeMethod(&w, [&w] { w.close(); }, Qt::QueuedConnection);
  bool visibleAfterClose = false;
  // The lambda plays the part of a book run, following the sink's order: Begin, then Row for each
  // line with progress after it, then Finish. The queued close can only be delivered when events
  // are served during this call.
  const BookResult r = w.RunWith([&](BookSink& sink, const std::function<bool(qint64)>& progress) {
    BookResult out;
    sink.Begin();
    // The limit ends the loop even if no stop ever arrives; the row count would then be 10000 and
    // the check below would fail instead of the test hanging.
    for (int i = 0; i < 10000 && out.IsComplete(); ++i) {
      BookRow row;
      row.digest = QString::number(i);
      ++out.rows;
      // Either the sink or the progress call may ask for the stop. The status set here ends the
      // loop through IsComplete, and the row is already counted, so rows includes the one at which
      // the stop came.
      if (!sink.Row(row) || !progress(out.rows)) out.status = RunStatus::Stopped;
    }
    // Taken inside the run, after the stop was seen. Closing earlier would risk destroying a
    // window whose model is still being filled.
    visibleAfterClose = w.isVisible();
    sink.Finish(out);
    return out;
  });
  EXPECT_EQ(r.status, RunStatus::Stopped);
  EXPECT_LT(r.rows, 10000);
  EXPECT_TRUE(visibleAfterClose);  // the window waited for the run
  EXPECT_EQ(w.Hint()->text(), QStringLiteral("查询已停止，账簿不完整"));
  // The postponed close is itself a posted event, so it has to be delivered before the window can
  // be seen to be gone.
  QApplication::sendPostedEvents();
  EXPECT_FALSE(w.isVisible());
}

TEST_P(BookWindowsTest, OtherWindowsOpenTheDetailLedgerByName) {
  QList<QWidget*> shown;
  // The second callback receives each opened window in place of the main program. The test thereby
  // keeps the pointers and deletes the windows itself at the end.
  RegisterBookWindows([this] { return &Env(); }, [&shown](QWidget* w) { shown << w; });
  MessageRecorder messages;
  RecordingReporter reporter;
  EXPECT_TRUE(LedgerWindows::Open(LedgerWindows::kDetailLedger,
                                  {{QStringLiteral("account"), QStringLiteral("1403")},
                                   {QStringLiteral("m1"), 1},
                                   {QStringLiteral("m2"), 3}},
                                  reporter));
  ASSERT_EQ(shown.size(), 1);
  auto* w = qobject_cast<frmMxz*>(shown[0]);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Model().rowCount(), 7);
  // The voucher entry's 联查明细帐 reaches the same window.
  const PzViewers::Viewer viewer = PzViewers::Find(QString::fromLatin1(PzViewers::kDetailLedger));
  ASSERT_TRUE(static_cast<bool>(viewer));
  DetailLedgerCall call{QStringLiteral("1403"), 3, true};
  // A viewer takes its arguments as a pointer to a DetailLedgerCall and answers with an error
  // text, so an empty string means that the window opened.
  EXPECT_EQ(viewer(&call, nullptr), QString());
  ASSERT_EQ(shown.size(), 2);
  auto* march = qobject_cast<frmMxz*>(shown[1]);
  // This book starts in March, so its first row is the balance brought into that month; it shows
  // that the month in the call was honoured.
  EXPECT_EQ(march->Model().Cell(0, detail::kDigest), QStringLiteral("期初余额"));
  qDeleteAll(shown);
  // One registration call filled three entries in two registries. Their callbacks refer to this
  // fixture and to the local list, so all three are removed here.
  LedgerWindows::Unregister(LedgerWindows::kDetailLedger);
  LedgerWindows::Unregister(LedgerWindows::kJournal);
  PzViewers::Unregister(QString::fromLatin1(PzViewers::kDetailLedger));
}

TEST_P(BookWindowsTest, FilterKeepsTheMatchingLinesAndAddsTheirTotal) {
  AddVoucher(3, QStringLiteral("付"),
             {{.code = QStringLiteral("1403"), .md = 100, .ndS = 1, .digest = QStringLiteral("补料")},
              {.code = QStringLiteral("2202"), .mc = 100, .digest = QStringLiteral("补料")}},
             QStringLiteral("2025-03-20"));
  auto cond = Cond(QStringLiteral("1403"), QStringLiteral("1403"));
  cond->chkInclude->setChecked(true);
  ASSERT_TRUE(cond->Confirm());
  frmMxz w(Env(), std::move(cond));
  ASSERT_TRUE(w.Query());
  ASSERT_EQ(w.Model().rowCount(), 8);
  // The figures follow from three lines of 1403: row 1 is a debit of 200, row 4 a credit of 300
  // and row 5 the added debit of 100. Amounts from 250 leave only row 4, so the debit total is
  // zero and its cell is blank; type 付 leaves rows 1 and 5, which make 300.00.
  const struct {
    const char* what;
    std::function<void(frmMxzFind&)> set;
    QList<int> shown;  // rows visible besides the 合计 row
    const char* debit;
    const char* credit;
  } cases[] = {
      {"digest part", [](frmMxzFind& f) { f.txtDigest->setText(QStringLiteral("料")); }, {1, 4, 5}, "300.00", "300.00"},
      {"dates of March", [](frmMxzFind& f) {
         f.txtBeginDate->setText(QStringLiteral("2025-03-01"));
         f.txtEndDate->setText(QStringLiteral("2025-03-31"));
       }, {4, 5}, "100.00", "300.00"},
      {"amount from 250", [](frmMxzFind& f) { f.txtM1->setText(QStringLiteral("250")); }, {4}, "", "300.00"},
      {"voucher type 付", [](frmMxzFind& f) { f.cboSign->setCurrentIndex(f.cboSign->findData(QStringLiteral("付"))); },
       {1, 5}, "300.00", ""},
  };
  for (const auto& k : cases) {
    frmMxzFind find(Env());
    k.set(find);
    ASSERT_TRUE(find.Confirm()) << k.what;
    // Filtering hides rows instead of removing them and appends the total as row 8. The count
    // stays 9 from case to case, so a new filter replaces the previous total rather than adding
    // another.
    w.ApplyFilter(find.Filter());
    ASSERT_EQ(w.Model().rowCount(), 9) << k.what;
    QList<int> shown;
    for (int r = 0; r < 8; ++r)
      if (!w.Grid()->isRowHidden(r)) shown << r;
    EXPECT_EQ(shown, k.shown) << k.what;
    EXPECT_FALSE(w.Grid()->isRowHidden(8));
    EXPECT_EQ(w.Model().Cell(8, detail::kDigest), QStringLiteral("合计")) << k.what;
    EXPECT_EQ(w.Model().Cell(8, detail::kDebitAmt), QString::fromUtf8(k.debit)) << k.what;
    EXPECT_EQ(w.Model().Cell(8, detail::kCreditAmt), QString::fromUtf8(k.credit)) << k.what;
  }
  // Clearing drops the total row and shows the hidden lines again; no new query is made.
  w.ClearFilter();
  EXPECT_EQ(w.Model().rowCount(), 8);
  for (int r = 0; r < 8; ++r) EXPECT_FALSE(w.Grid()->isRowHidden(r));
}

// Pages of a PDF file: Qt writes one page object per page.
int PdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // The last class keeps the page tree's /Pages object out of the count. Reading the bytes as
  // Latin-1 maps each one to a character, so compressed data in the file cannot upset the
  // decoding.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

TEST_P(BookWindowsTest, BatchPrintGivesEachAccountItsOwnPagesWithCarryRows) {
  // Twelve more lines on 1403: with eight rows a page its ledger fills three
  // pages (carry rows included).
  for (int i = 1; i <= 12; ++i)
    AddVoucher(3, QStringLiteral("付"),
               {{.code = QStringLiteral("1403"), .md = 10.0 * i, .ndS = 1, .digest = QStringLiteral("补料")},
                {.code = QStringLiteral("2202"), .mc = 10.0 * i, .digest = QStringLiteral("补料")}},
               QStringLiteral("2025-03-%1").arg(i + 10, 2, 10, QLatin1Char('0')));
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/books_batch_print.pdf");
  // A file left by an earlier run would otherwise supply the page count if this print wrote
  // nothing.
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  MessageRecorder messages;
  // The bank accounts 100201 and 100202 belong to the cashier's books: each
  // asks first; No ends the run there, Yes leaves the account out.
  QStringList asked;
  ZwMain::SetQuestionHook([&asked](const QString& text, const QString&) {
    asked << text;
    return false;  // No: end the run at the first cashier account
  });
  // The stored page set-up of the format is what the print uses: A4 landscape.
  Env().SavePrnSet(QStringLiteral("GLMxzSl"), {QStringLiteral("9"), QStringLiteral("False"), QStringLiteral("100"),
                                               QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")});
  frmMxzPrn dlg(Env());
  dlg.txtKm1->setText(QStringLiteral("100201"));
  dlg.txtKm2->setText(QStringLiteral("1403"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.chkInclude->setChecked(true);
  dlg.cboStyle->setCurrentIndex(2);  // 数量金额式
  dlg.spnRows->setValue(8);
  // No at the first bank account: nothing before it, so nothing prints.
  BatchPrintResult r = dlg.Run(PrintMode::Print);
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(asked, QStringList{QStringLiteral("100201是出纳科目，请到出纳/账簿打印中打印！\n是否继续后面的科目？")});
  EXPECT_EQ(messages.Texts().value(0), QStringLiteral("没有可供打印的科目"));
  // Yes leaves each bank account out and goes on: 1403 prints alone.
  ZwMain::SetQuestionHook([](const QString&, const QString&) { return true; });
  messages.shown.clear();
  r = dlg.Run(PrintMode::Print);
  ZwMain::SetQuestionHook({});
  qunsetenv("GL_PRINT_PDF_FILE");
  EXPECT_EQ(r.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(r.accounts, 1);
  // The count is of printed rows, not ledger lines: three pages of eight rows make 24.
  EXPECT_EQ(r.rows, 3 * 8);
  EXPECT_EQ(PdfPages(pdf), 3);
  // The title work table of the print is gone with it.
  EXPECT_FALSE(Env().WorkDb().Exists(
      QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name LIKE 'mxzprn%'")));
}

TEST_P(BookWindowsTest, ABatchPrintWhoseSpoolCannotBeReadBackSaysItIsIncomplete) {
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/books_batch_print_cut.pdf");
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  MessageRecorder messages;
  // The spool file loses its second half as the print starts reading it.
  PrintSpool::SetReadHook([](const QString& file) {
    QFile f(file);
    // Resizing by half leaves a spool that exists and begins correctly but ends too soon, which
    // tests the reading itself and not the opening of the file.
    if (f.size() > 0) f.resize(f.size() / 2);
  });
  frmMxzPrn dlg(Env());
  dlg.txtKm1->setText(QStringLiteral("1403"));
  dlg.txtKm2->setText(QStringLiteral("6602"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.spnRows->setValue(5);
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  PrintSpool::SetReadHook({});
  qunsetenv("GL_PRINT_PDF_FILE");
  // More rows than one page holds were counted, and the result is still -1: a batch that got
  // partly through must not pass for a finished one.
  EXPECT_GT(r.rows, 5);
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("打印临时文件读取失败，打印结果不完整！")});
}

// A file that cannot be written fails every account's print: the failure
// used to be said without the account, and the batch went on through every
// account without asking. Each failed account is named, and the batch goes
// on or stops as the user answers.
TEST_P(BookWindowsTest, ABatchPrintNamesTheAccountThatFailedAndGoesOnAsAnswered) {
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("no-such-folder/batch.pdf"));
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  MessageRecorder messages;
  QStringList asked;
  QList<bool> answers{true, false};  // go on after the first, stop at the second
  ZwMain::SetQuestionHook([&](const QString& text, const QString&) {
    asked << text;
    // An unexpected third question is answered No, which ends the run and lets the count below
    // report it; takeFirst must not be called on an empty list.
    return answers.isEmpty() ? false : answers.takeFirst();
  });
  frmMxzPrn dlg(Env());
  dlg.txtKm1->setText(QStringLiteral("1403"));
  dlg.txtKm2->setText(QStringLiteral("6602"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  ZwMain::SetQuestionHook({});
  qunsetenv("GL_PRINT_PDF_FILE");
  const QString failure = QStringLiteral(" 打印失败：无法执行 StartDoc 方法(错误号：5)\n是否继续打印后面的账簿？");
  ASSERT_EQ(asked.size(), 2) << asked.join('|').toStdString();
  EXPECT_EQ(asked[0], QStringLiteral("科目1403 ") + Env().GetKmName(QStringLiteral("1403")) + failure);
  EXPECT_TRUE(asked[1].startsWith(QStringLiteral("科目"))) << asked[1].toStdString();
  EXPECT_TRUE(asked[1].endsWith(failure)) << asked[1].toStdString();
  // The second account is not fixed by its code, only required to differ from the first, which
  // proves that the Yes moved the batch on.
  EXPECT_NE(asked[1], asked[0]);
  // Nothing else is said: no "没有可供打印的科目" after the failures.
  EXPECT_EQ(messages.Texts(), QStringList());
  EXPECT_EQ(r.accounts, 0);
  EXPECT_FALSE(QFile::exists(pdf));
}

// Each TEST_P above runs once for each entry of kTestEngines, with TestEngineName supplying the
// suffix that tells the engines apart in the results.
INSTANTIATE_TEST_SUITE_P(Engines, BookWindowsTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
