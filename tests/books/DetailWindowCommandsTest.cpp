// Commands of the detail ledger window beyond showing a book: the digest
// lock's frozen columns, data output of what the grid shows, the dialog of
// the user-defined items with its checks, and the filter on those items.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "BooksFixture.h"
#include "ExportTo.h"
#include "WindowProbe.h"
#include "books/ui/frmMxz.h"
#include "books/ui/RowFilterDialog.h"
#include "books/ui/frmZYX_Yj.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

namespace bookstest {
namespace {

using namespace books;

// The tests that alter UserDef, GL_accvouch, code or GL_msysname do so through conn() before they
// build the window or dialog, which then works from the changed rows.
class DetailWindowCommandsTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so without this check the fixture
    // year would still be booked for a skipped test.
    if (IsSkipped()) return;
    FixtureYear();
  }
  // Builds the window the way the program does: the condition dialog is filled and confirmed, then
  // handed over, and the window owns it from there. The month combos count from zero, so 0 and 2
  // stand for January to March. The checks are EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  std::unique_ptr<frmMxz> Window(const QString& code) {
    auto cond = std::make_unique<frmMxzCond>(Env());
    cond->txtKm1->setText(code);
    cond->txtKm2->setText(code);
    cond->cboMonthStart->setCurrentIndex(0);
    cond->cboMonthEnd->setCurrentIndex(2);
    EXPECT_TRUE(cond->Confirm());
    auto w = std::make_unique<frmMxz>(Env(), std::move(cond));
    EXPECT_TRUE(w->Query());
    return w;
  }
  // Items 1 to 4 of the account set as a text, an integer, a number and a
  // date; the others keep their defaults.
  void DefineItems() {
    const char* const items[][3] = {{"cDefine1", "地区", "文本"},
                                    {"cDefine2", "件数", "整型"},
                                    {"cDefine3", "重量", "数字"},
                                    {"cDefine4", "到期日", "日期"}};
    // The key stands first in each row of the table but last among the placeholders, hence the
    // order 1, 2, 0.
    for (const auto& item : items)
      conn().Execute(QStringLiteral("UPDATE UserDef SET cItemName = ?, cType = ? WHERE cItem = ?"),
                     {QString::fromUtf8(item[1]), QString::fromUtf8(item[2]), QString::fromUtf8(item[0])});
  }
};

TEST_P(DetailWindowCommandsTest, LockingTheDigestKeepsSevenColumnsInPlaceAndUnlockingFour) {
  auto w = Window(QStringLiteral("1403"));
  w->resize(900, 400);
  w->show();
  EXPECT_EQ(w->Frozen()->Count(), 4);
  EXPECT_FALSE(w->DigestLocked());
  QAction* lock = ActionOf(*w, QStringLiteral("锁定摘要"));
  ASSERT_NE(lock, nullptr);
  lock->trigger();
  EXPECT_TRUE(w->DigestLocked());
  // Seven columns are frozen although six captions show: the count takes in a column that is not
  // displayed.
  EXPECT_EQ(w->Frozen()->Count(), 7);
  // The frozen view shows 月, 日, 凭证号数, code, name and the digest only.
  EXPECT_EQ(FrozenCaptions(*w), (QStringList{"月", "日", "凭证号数", "科目编码", "科目名称", "摘要"}));
  // The same action both locks and unlocks, so a second trigger must bring back the four columns
  // of the start.
  lock->trigger();
  EXPECT_FALSE(w->DigestLocked());
  EXPECT_EQ(w->Frozen()->Count(), 4);
}

TEST_P(DetailWindowCommandsTest, TheFilterCommandReadiesTheDialogForTheAccountAndTheBookOnScreen) {
  const struct {
    const char* code;
    bool dept;  // the account keeps departments
    const char* digest;
    QStringList shown;  // digests of the rows left, the 合计 row last
  } cases[] = {
      {"1403", false, "料", {"购材料", "领料", "合计"}},
      {"660201", true, "文具", {"买文具", "合计"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    auto w = Window(QString::fromUtf8(k.code));
    QStringList dates, makers, checkers;
    // Starts as the opposite of the expected value, so the check below fails if the dialog is
    // never read.
    bool deptEnabled = !k.dept;
    // The answer has to be armed before the action is triggered: the dialog is filled and accepted
    // while trigger() is still running, and the lists captured here are read straight after it.
    const auto answered = WhenRefShows([&](QWidget* d) {
      auto* f = qobject_cast<frmMxzFind*>(d);
      // Any other dialog is closed at once, which lets the test go on and fail on the empty lists
      // instead of waiting.
      if (!f) {
        d->close();
        return;
      }
      dates << f->txtBeginDate->text() << f->txtEndDate->text();
      deptEnabled = f->txtDept->isEnabled();
      for (int i = 0; i < f->cboZD->count(); ++i) makers << f->cboZD->itemText(i);
      for (int i = 0; i < f->cboCheck->count(); ++i) checkers << f->cboCheck->itemText(i);
      f->txtDigest->setText(QString::fromUtf8(k.digest));
      // Index 0 is the empty choice, so 1 picks 王会计; the filter then joins the maker with the part
      // of the digest typed above.
      f->cboZD->setCurrentIndex(1);
      if (f->Confirm()) f->accept();
    });
    QAction* filter = ActionOf(*w, QStringLiteral("过滤"));
    ASSERT_NE(filter, nullptr);
    filter->trigger();
    ASSERT_TRUE(answered->shown);
    // The window's months 1 to 3 arrive as the first day of January and the last day of March.
    EXPECT_EQ(dates, (QStringList{"2025.01.01", "2025.03.31"}));
    EXPECT_EQ(deptEnabled, k.dept);
    // The makers and auditors of the book's lines, after an empty choice.
    EXPECT_EQ(makers, (QStringList{"", "王会计"}));
    EXPECT_EQ(checkers, (QStringList{"", "李审核"}));
    QStringList shown;
    // Filtering hides rows in the grid and leaves them in the model, so the rows left are found by
    // walking the model and asking the grid about each. For 1403 the text 料 matches within 购材料 and
    // 领料.
    for (int r = 0; r < w->Model().rowCount(); ++r)
      if (!w->Grid()->isRowHidden(r)) shown << w->Model().Cell(r, detail::kDigest);
    EXPECT_EQ(shown, k.shown);
  }
}

TEST_P(DetailWindowCommandsTest, DataOutputWritesTheShownColumnsAndRows) {
  auto w = Window(QStringLiteral("1403"));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("1403.csv"));
  ExportTo ui(file);
  MessageRecorder messages;
  w->DataOut(&ui);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char('|')).toStdString()
                                           << messages.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // One line of captions and seven rows; a line break at the end of the file adds no line, as
  // empty parts are skipped.
  ASSERT_EQ(lines.size(), 1 + 7) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("摘要"))) << lines[0].toStdString();
  EXPECT_FALSE(lines[0].contains(QStringLiteral("对方科目")));  // a hidden column stays out
  EXPECT_TRUE(lines[2].contains(QStringLiteral("购材料")));
  EXPECT_TRUE(lines[2].contains(QStringLiteral("200"))) << lines[2].toStdString();
}

TEST_P(DetailWindowCommandsTest, UserItemsAreCheckedInOrderAndHandedOverUpToTheFirstRefusal) {
  DefineItems();
  struct Case {
    const char* what;
    std::array<const char*, 4> typed;
    // Index of the first item refused, or -1 when all four pass.
    int bad;
    const char* message;
    const char* caption;
  };
  const Case cases[] = {
      {"an integer item with a letter", {" 北京 ", "12a", "", ""}, 1, "整型自由项必须为数值", "提示信息"},
      {"a number item with a letter", {"", "", "1.5kg", ""}, 2, "实型自由项必须为数值", "凭证部件"},
      {"a date that is none", {"", "3", "", "2025-13-01"}, 3, "日期型自由项日期值不合法", "提示信息"},
      {"every value fits its type", {" 北京 ", "12", "2.5", "2025-03-01"}, -1, "", ""},
  };
  for (const Case& c : cases) {
    UserItemValues parent;  // items 5 to 10 empty, as their default types accept
    // A marker that none of the cases types, so a value left alone can be told from one
    // overwritten, even by an empty text.
    for (int i = 0; i < 4; ++i) parent[static_cast<size_t>(i)] = QStringLiteral("旧");
    MessageRecorder messages;
    frmZYX_Yj dlg(Env(), parent);
    EXPECT_EQ(dlg.Label1[1]->text(), QStringLiteral("件数"));
    EXPECT_EQ(dlg.Label1[9]->text(), QStringLiteral("自定义项10"));
    for (int i = 0; i < 4; ++i) dlg.Text1[i]->setText(QString::fromUtf8(c.typed[static_cast<size_t>(i)]));
    dlg.Command1_Click();
    // Items before the refused one are already handed over. With "12a" in item 1, parent[0]
    // becomes 北京 without its blanks, while 1 to 3 keep 旧; with no refusal all four are replaced.
    const int handed = c.bad < 0 ? 4 : c.bad;
    for (int i = 0; i < 4; ++i) {
      const QString expected =
          i < handed ? QString::fromUtf8(c.typed[static_cast<size_t>(i)]).trimmed() : QStringLiteral("旧");
      EXPECT_EQ(parent[static_cast<size_t>(i)], expected) << c.what << " item " << i;
    }
    if (c.bad < 0) {
      EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.what;
      EXPECT_TRUE(messages.shown.isEmpty())
          << c.what << messages.Texts().join(QLatin1Char('|')).toStdString();
      continue;
    }
    // Exactly one message shows that checking stops at the first refusal, and it guards the
    // indexing below.
    ASSERT_EQ(messages.shown.size(), 1) << c.what;
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages.shown[0].caption, QString::fromUtf8(c.caption));
    EXPECT_NE(dlg.result(), QDialog::Accepted) << c.what;
  }
}

TEST_P(DetailWindowCommandsTest, TheFilterKeepsTheLinesOfAUserItemValue) {
  // Only the January lines of 1403 get the value, so 领料 drops out of the filtered book.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cDefine1 = ? WHERE ccode = ? AND iperiod = 1"),
                 {QStringLiteral("北京"), QStringLiteral("1403")});
  auto w = Window(QStringLiteral("1403"));
  frmMxzFind find(Env());
  // The blanks around the value must not matter: the stored text has none, yet its line has to
  // match.
  find.sDefine[0] = QStringLiteral(" 北京 ");
  ASSERT_TRUE(find.Confirm());
  w->ApplyFilter(find.Filter());
  QStringList shown;
  for (int r = 0; r < w->Model().rowCount(); ++r)
    if (!w->Grid()->isRowHidden(r)) shown << w->Model().Cell(r, detail::kDigest);
  EXPECT_EQ(shown, (QStringList{"购材料", "合计"}));
}

TEST_P(DetailWindowCommandsTest, TheFormatComboOffersTheFormatsTheAccountKeeps) {
  auto formats = [](const frmMxz& w) {
    QStringList out;
    for (int i = 0; i < w.cboStyle->count(); ++i) out << w.cboStyle->itemText(i);
    return out;
  };
  auto w = Window(QStringLiteral("1403"));
  EXPECT_EQ(formats(*w), (QStringList{"金额式", "数量金额式"}));
  w->cboStyle->setCurrentIndex(1);
  EXPECT_EQ(w->Model().Format(), BookFormat::QuantityAmount);
  // The dollar account keeps no unit: its book falls back to 金额式.
  w->ShowAccount(QStringLiteral("100202"));
  EXPECT_EQ(formats(*w), (QStringList{"金额式", "外币金额式"}));
  // The choice is not carried over by position: index 1 was 数量金额式 for 1403 and is 外币金额式 here, yet
  // the book shows neither.
  EXPECT_EQ(w->Model().Format(), BookFormat::Amount);
  EXPECT_EQ(w->cboStyle->currentText(), QStringLiteral("金额式"));
}

// Shown leaf by leaf, a parent whose sub-accounts were all removed has no
// ledger: the window says so and shows nothing, while a parent with leaves
// shows theirs.
TEST_P(DetailWindowCommandsTest, LeafByLeafAParentWithoutEndAccountsSaysSoAndShowsNoRows) {
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES "
                                "('1601', '固定资产', '资产', 1, 0, 1)"));
  struct Case {
    const char* code;
    QStringList messages;
    bool rows;
  };
  // 1601 has just been inserted with bend 0 and nothing beneath it; 6602 has leaves such as 660201
  // and must give rows without a message.
  const Case cases[] = {{"1601", {QStringLiteral("该科目下没有末级科目")}, false}, {"6602", {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const QString code = QString::fromLatin1(c.code);
    // A new recorder for each case, in place before the window queries, so messages of one account
    // do not count for the next.
    MessageRecorder messages;
    auto cond = std::make_unique<frmMxzCond>(Env());
    cond->txtKm1->setText(code);
    cond->txtKm2->setText(code);
    // This box asks for the ledgers leaf by leaf.
    cond->chkOrder->setChecked(true);
    cond->cboMonthStart->setCurrentIndex(0);
    cond->cboMonthEnd->setCurrentIndex(2);
    ASSERT_TRUE(cond->Confirm());
    frmMxz w(Env(), std::move(cond));
    // The result is left unchecked, since the two cases are told apart by their messages and rows.
    w.Query();
    EXPECT_EQ(messages.Texts(), c.messages);
    if (!messages.shown.isEmpty()) {
      EXPECT_EQ(messages.shown.first().icon, QMessageBox::Information);
    }
    EXPECT_EQ(w.Model().rowCount() > 0, c.rows);
  }
}

// The filter's 来源 offers every source but purchasing, which hands the
// ledger no vouchers of its own.
TEST_P(DetailWindowCommandsTest, TheSourceListLeavesPurchasingOut) {
  // Emptied first, so that the list depends on the three rows inserted next and not on what the
  // fixture holds.
  conn().Execute(QStringLiteral("DELETE FROM GL_msysname"));
  conn().Execute(QStringLiteral("INSERT INTO GL_msysname (sysID, sysname) VALUES ('AR', '应收系统'), "
                                "('PU', '采购管理系统'), ('FA', '固定资产系统')"));
  frmMxzFind dlg(Env());
  QStringList sources;
  for (int i = 0; i < dlg.Combo5->count(); ++i) sources << dlg.Combo5->itemText(i);
  // 所有 and 总账 come from the dialog itself, ahead of the table's rows; of those only PU is missing.
  EXPECT_EQ(sources, (QStringList{"所有", "总账", "应收系统", "固定资产系统"}));
}

// Runs each of the tests above once per engine in kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, DetailWindowCommandsTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
