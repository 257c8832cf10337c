// The balance-table window offscreen: the condition form laid out for its
// code, its 确定 making the window (which takes the form and its function)
// and loading the table, another account of the window's list, 详细 and 累计,
// refusals said by the form, and the drill from a row to the detail
// ledger's query.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "PartnerFixture.h"
#include "PartnerWindowText.h"
#include "outside/EngineReporter.h"
#include "partner/ui/FrmYEKMCX.h"
#include "partner/ui/FrmYETJKH.h"
#include "partner/ui/PartnerWindows.h"
#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"
#include "support/PdfText.h"

namespace {

using partner::FrmYEKMCX;
using partner::FrmYETJKH;
using partnertest::Shown;

class PartnerBalanceWindowTest : public PartnerFixture {
 protected:
  void TearDown() override {
    for (QWidget* w : placed_)
      if (w) delete w;
    PartnerFixture::TearDown();
  }
  FrmYETJKH* Form(int code) {
    FrmYETJKH* f = partner::MakeForm(Env(), code, {}, QStringLiteral("WL"), nullptr,
                                     [this](QWidget* w) { placed_ << w; });
    f->SetReporter(&reporter_);
    f->Combyf1->setCurrentIndex(0);
    f->Combyf2->setCurrentIndex(2);
    return f;
  }
  FrmYEKMCX* WindowOf(FrmYETJKH* f) { return qobject_cast<FrmYEKMCX*>(f->ResultWindow()); }

  RecordingReporter reporter_;
  QList<QPointer<QWidget>> placed_;
};

TEST_P(PartnerBalanceWindowTest, TheFormMakesTheWindowWhichShowsTheTable) {
  FrmYETJKH* f = Form(1);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("客户科目余额表"));
  EXPECT_EQ(f->property("Tag").toString(), QStringLiteral("DWZZMXTJ1"));
  EXPECT_EQ(f->Combkm->itemText(0), QStringLiteral("全部"));
  EXPECT_TRUE(f->txtItem->isHidden());
  ASSERT_TRUE(f->Confirm());
  FrmYEKMCX* w = WindowOf(f);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->property("Tag").toString(), QStringLiteral("DWZZMX1"));
  EXPECT_EQ(f->parent(), w);  // the hidden form stays with its window
  EXPECT_FALSE(f->MeUsedFlag);
  EXPECT_EQ(Shown(w->Grid()), QStringList({"1122|应收账款|001|宏远商贸|借|1,000.00|500.00|800.00|借|700.00",
                                           "1122|应收账款|002|东方电子|借|300.00|200.00||借|500.00",
                                           "小计：||||借|1,300.00|700.00|800.00|借|1,200.00",
                                           "合计：||||借|1,300.00|700.00|800.00|借|1,200.00"}));
  partnertest::Screenshot(w, QStringLiteral("partner_balance_by_account.png"));

  // 累计 shows the year's columns; the summary view drops the partners.
  w->rView2();
  EXPECT_EQ(Shown(w->Grid()).value(0),
            QStringLiteral("1122|应收账款|001|宏远商贸|借|1,000.00|500.00|800.00|500.00|800.00|借|700.00"));
  w->rView2();
  w->rDetailRows();
  EXPECT_EQ(Shown(w->Grid()), QStringList({"1122|应收账款|借|1,300.00|700.00|800.00|借|1,200.00",
                                           "合计：||借|1,300.00|700.00|800.00|借|1,200.00"}));
  w->rDetailRows();

  // A second 确定 with other conditions reloads the same window.
  f->ChkJZPZ->setChecked(true);
  ASSERT_TRUE(f->Confirm());
  EXPECT_EQ(WindowOf(f), w);
  EXPECT_EQ(Shown(w->Grid()).value(1),
            QStringLiteral("1122|应收账款|002|东方电子|借|300.00|300.00||借|600.00"));
}

TEST_P(PartnerBalanceWindowTest, TheWindowsAccountListReloadsAndTheRowDrillsToItsLedger) {
  FrmYETJKH* f = Form(11);
  ASSERT_TRUE(f->Confirm());
  FrmYEKMCX* w = WindowOf(f);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Shown(w->Grid()).size(), 4);
  const int at = w->CombItem()->findText(QStringLiteral("2202"), Qt::MatchStartsWith);
  ASSERT_GT(at, 0);
  w->CombItem()->setCurrentIndex(at);
  emit w->CombItem()->activated(at);
  EXPECT_EQ(w->Query().account, QStringLiteral("2202"));
  EXPECT_EQ(Shown(w->Grid()).value(1), QStringLiteral("2202|应付账款|002|广州办公|贷|200.00|||贷|200.00"));

  QList<partner::PartnerQuery> opened;
  w->OpenDetail = [&opened](const partner::PartnerQuery& q) { opened << q; };
  w->Grid()->SetRow(2);
  w->rDrillMXZ();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].code, 31);
  EXPECT_EQ(opened[0].account, QStringLiteral("2202"));
  EXPECT_EQ(opened[0].partner, QStringLiteral("001"));
  EXPECT_EQ(opened[0].m2, 3);
}

TEST_P(PartnerBalanceWindowTest, TheFormRefusesWhatItCannotQuery) {
  FrmYETJKH* f = Form(1);
  f->Txtye1->setText(QStringLiteral("abc"));
  EXPECT_FALSE(f->Confirm());
  f->Txtye1->setText(QStringLiteral("500"));
  f->Txtye2->setText(QStringLiteral("100"));
  EXPECT_FALSE(f->Confirm());
  EXPECT_EQ(f->ResultWindow(), nullptr);
  ASSERT_EQ(reporter_.said.size(), 2);
  EXPECT_EQ(reporter_.said[0].text, QStringLiteral("余额必须输入数字！"));
  EXPECT_EQ(reporter_.said[1].text, QStringLiteral("余额区间输入错误，后者必须大于前者！"));

  // A partner that the archive does not know: asked, and Yes goes back.
  FrmYETJKH* byPartner = Form(2);
  byPartner->txtItem->setText(QStringLiteral("不存在的客户"));
  reporter_.answers << true;
  EXPECT_FALSE(byPartner->Confirm());
  EXPECT_EQ(reporter_.said.last().text,
            QStringLiteral("未找到名称为'不存在的客户'的查询对象，输入其它条件查询吗？"));
  byPartner->txtItem->setText(QStringLiteral("东方电子"));
  ASSERT_TRUE(byPartner->Confirm());
  EXPECT_EQ(byPartner->Query().partner, QStringLiteral("002"));
  delete f;
}

TEST_P(PartnerBalanceWindowTest, TheThreeColumnBookShowsOnePartnerMonthByMonth) {
  FrmYETJKH* f = Form(3);
  EXPECT_TRUE(f->Combyf1->isHidden());  // the year from the books' start
  EXPECT_NE(f->Combkm->itemText(0), QStringLiteral("全部"));
  EXPECT_FALSE(f->Confirm());
  EXPECT_EQ(reporter_.said.last().text, QStringLiteral("必须输入客户条件才能查询！"));
  f->txtItem->setText(QStringLiteral("宏远商贸"));
  ASSERT_TRUE(f->Confirm());
  EXPECT_EQ(f->Query().m1, 1);
  EXPECT_EQ(f->Query().m2, 12);
  FrmYEKMCX* w = WindowOf(f);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Grid()->Cols(), 14);
  EXPECT_EQ(Shown(w->Grid()), QStringList({"|||上年结转|||借|1,000.00", "01|||本月合计|500.00||借|1,500.00",
                                           "01|||本年累计|500.00|||", "02|||本月合计||800.00|借|700.00",
                                           "02|||本年累计|500.00|800.00||"}));
  partnertest::Screenshot(w, QStringLiteral("partner_three_column_balance.png"));
}

// Prints go straight to their file; messages are kept.
class FileOnlyUi : public IPrintUi {
 public:
  QStringList messages;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  bool ChooseExportFile(const QStringList&, QString&, int&) override { return false; }
  bool AskTableName(const QString&, QString&) override { return false; }
};

TEST_P(PartnerBalanceWindowTest, TheTablePrintsAsShown) {
  FrmYETJKH* f = Form(1);
  ASSERT_TRUE(f->Confirm());
  FrmYEKMCX* w = WindowOf(f);
  ASSERT_NE(w, nullptr);
  FileOnlyUi ui;
  w->SetPrintUi(&ui);
  const QString pdf = partnertest::Artifact(
      QStringLiteral("partner_balance_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  QFile::remove(pdf);
  w->SetPdfOutput(pdf);
  w->rPrint();
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(' ').toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  // The table used to continue on a second portrait sheet that held only
  // 贷方, 方向 and 期末余额, without the account and customer: it is one
  // sheet across, turned to landscape.
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(testpdf::SheetsAcross(pages[0]), 1) << pages[0].toStdString();
  EXPECT_EQ(testpdf::PdfPageSizes(pdf), QStringList{QStringLiteral("842 x 595")});
  EXPECT_TRUE(pages[0].contains(QStringLiteral("宏远商贸"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,000.00"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,200.00"))) << pages[0].toStdString();
  // Both heading rows print: the group over its figure columns too, which
  // a print from the lower row alone lost ("本币" under every group).
  EXPECT_TRUE(pages[0].contains(QStringLiteral("期初余额"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("期末余额"))) << pages[0].toStdString();
}

// 科目范围 is a partner book's: ticked accounts reach the query only while
// its frame is open.
TEST_P(PartnerBalanceWindowTest, TheAccountRangeCountsOnlyWhileItsFrameIsOpen) {
  FrmYETJKH* f = Form(2);
  EXPECT_FALSE(f->Comdkm->isHidden());
  EXPECT_TRUE(Form(1)->Comdkm->isHidden());
  ASSERT_EQ(f->CtlSelList1->count(), 1);
  EXPECT_EQ(f->CtlSelList1->item(0)->text(), QStringLiteral("1122 应收账款"));
  f->CtlSelList1->item(0)->setCheckState(Qt::Checked);
  f->Comdkm->click();
  EXPECT_EQ(f->Input().accountRange, QStringList{QStringLiteral("1122 应收账款")});
  partnertest::Screenshot(f, QStringLiteral("partner_form_account_range.png"));
  f->Comdkm->click();
  EXPECT_TRUE(f->Input().accountRange.isEmpty());
}

// The window's second list: a book of one partner without one typed opens
// on the first partner and shows another's when it is picked; the salesman
// book offers "全部" first; the print heading names the item shown.
TEST_P(PartnerBalanceWindowTest, TheItemListChoosesThePartnerShown) {
  FrmYETJKH* f = Form(2);
  ASSERT_TRUE(f->Confirm());
  FrmYEKMCX* w = WindowOf(f);
  ASSERT_NE(w, nullptr);
  QComboBox* items = w->CombItem1();
  ASSERT_FALSE(items->isHidden());
  EXPECT_EQ(items->count(), 2);
  EXPECT_EQ(items->currentText(), QStringLiteral("001  宏远商贸"));
  EXPECT_EQ(w->Query().partner, QStringLiteral("001"));
  EXPECT_EQ(Shown(w->Grid()).value(0),
            QStringLiteral("001|宏远商贸|1122|应收账款|借|1,000.00|500.00|800.00|借|700.00"));
  items->setCurrentIndex(1);
  emit items->activated(1);
  EXPECT_EQ(w->Query().partner, QStringLiteral("002"));
  EXPECT_EQ(Shown(w->Grid()).value(0),
            QStringLiteral("002|东方电子|1122|应收账款|借|300.00|200.00||借|500.00"));
  const partner::PrnCaption heading = w->PrintCaption();
  EXPECT_EQ(heading.ItemName2, QStringLiteral("客户："));
  EXPECT_EQ(heading.ItemStr2, QStringLiteral("002  东方电子"));
  partnertest::Screenshot(w, QStringLiteral("partner_balance_by_partner.png"));

  FrmYETJKH* salesmen = Form(6);
  ASSERT_TRUE(salesmen->Confirm());
  FrmYEKMCX* s = WindowOf(salesmen);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->CombItem1()->itemText(0), QStringLiteral("全部"));
  EXPECT_EQ(s->CombItem1()->count(), 3);
  FrmYETJKH* byAccount = Form(1);
  ASSERT_TRUE(byAccount->Confirm());
  EXPECT_TRUE(WindowOf(byAccount)->CombItem1()->isHidden());
}

// The margins the window's print control holds when it closes are kept for
// its reports, and the next window's control starts with them.
TEST_P(PartnerBalanceWindowTest, TheMarginsOfAClosedWindowAreTheNextOnesMargins) {
  FrmYETJKH* f = Form(1);
  ASSERT_TRUE(f->Confirm());
  FrmYEKMCX* w = WindowOf(f);
  ASSERT_NE(w, nullptr);
  int l = 0, t = 0, r = 0, b = 0;
  w->RTPrn1().rtpGetMargin(&l, &t, &r, &b);
  w->RTPrn1().rtpSetMargin(210, t, 160, b);
  ASSERT_TRUE(w->close());
  for (int report : {3, 15})
    EXPECT_EQ(conn()
                  .Scalar(QStringLiteral("SELECT iLeftMargin * 1000 + iRightMargin FROM PrintEx WHERE "
                                         "cSystemName='AR' AND ntablenum=?"),
                          {report})
                  .toInt(),
              210160)
        << report;
  FrmYETJKH* again = Form(11);
  ASSERT_TRUE(again->Confirm());
  WindowOf(again)->RTPrn1().rtpGetMargin(&l, &t, &r, &b);
  EXPECT_EQ(l, 210);
  EXPECT_EQ(r, 160);
}

// The project books' class list follows the account: all classes under
// "全部", the account's own class for an account.
TEST_P(PartnerBalanceWindowTest, TheProjectClassFollowsTheAccount) {
  conn().Execute(QStringLiteral("INSERT INTO fitem (citem_class, citem_text) VALUES ('02', '研发')"));
  set_->withAccount(QStringLiteral("1124"), QStringLiteral("工程应收"),
                    {.customer = true, .project = true, .projectClass = QStringLiteral("01")});
  const int all = conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM fitem")).toInt();
  ASSERT_GT(all, 1);
  FrmYETJKH* f = Form(5);
  EXPECT_FALSE(f->ComdXM->isHidden());
  EXPECT_EQ(f->CombXM->count(), all);
  const int at = f->Combkm->findText(QStringLiteral("1124"), Qt::MatchStartsWith);
  ASSERT_GT(at, 0);
  f->Combkm->setCurrentIndex(at);
  emit f->Combkm->activated(at);
  ASSERT_EQ(f->CombXM->count(), 1);
  EXPECT_TRUE(f->CombXM->itemText(0).startsWith(QStringLiteral("01  ")))
      << f->CombXM->itemText(0).toStdString();
  f->Combkm->setCurrentIndex(0);
  emit f->Combkm->activated(0);
  EXPECT_EQ(f->CombXM->count(), all);
  f->ComdXM->click();
  partnertest::Screenshot(f, QStringLiteral("partner_form_project_range.png"));
}

// A form that cannot query says why on the form itself, as a warning in
// view above its buttons; before, only 确定's tip said it.
TEST_P(PartnerBalanceWindowTest, AFormThatCannotQuerySaysWhyOnTheForm) {
  struct Case {
    int code;
    bool noProjectClass;  // the project classes deleted first
    const char* why;      // "" for a form that can query
    bool okEnabled;
    const char* picture;
  };
  const Case cases[] = {
      // 供应商部门余额表: no supplier account is kept by department.
      {14, false, "请先设置该往来科目，然后才能查询该科目账表！", false, "partner_form_no_account.png"},
      {4, false, "", true, nullptr},
      // 供应商项目余额表 in a set without project classes.
      {15, true, "由于项目大类和项目尚未正确定义，目前无法查询项目账表！", false,
       "partner_form_no_project_class.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    if (c.noProjectClass) conn().Execute(QStringLiteral("DELETE FROM fitem"));
    FrmYETJKH* f = Form(c.code);
    f->show();
    QApplication::processEvents();
    const QString why = QString::fromUtf8(c.why);
    EXPECT_EQ(f->lblWarning->isVisible(), !why.isEmpty());
    if (!why.isEmpty()) {
      EXPECT_TRUE(f->lblWarning->text().endsWith(why)) << f->lblWarning->text().toStdString();
      EXPECT_GE(f->lblWarning->width(),
                f->lblWarning->fontMetrics().horizontalAdvance(f->lblWarning->text()));
    }
    EXPECT_EQ(f->Comdqr->isEnabled(), c.okEnabled);
    if (c.picture) partnertest::Screenshot(f, QString::fromLatin1(c.picture));
    delete f;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerBalanceWindowTest, kTestEngines, TestEngineName);

}  // namespace
