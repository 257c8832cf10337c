// 项目多栏明细账 over the department-project fixture: the condition checks as
// a table, the saved condition's entries, the window from its menu item to
// the filled grid with its pickers and the voucher of a line, and the batch
// print 打印项目多栏账 of every project into one PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include "XmBmMxzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDl.h"
#include "project/ui/frmBmXmKmMxzOpen.h"
#include "project/ui/frmXmDlBoxes.h"
#include "project/ui/frmXmDlCond.h"
#include "project/ui/frmXmDlPrn.h"
#include "project/ui/frmXmDlmx.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"
#include "support/PrintWidths.h"

namespace {

using gridtext::Artifact;
using gridtext::Shown;

class XmDlTest : public XmBmMxzFixture {
 protected:
  void SetUp() override {
    XmBmMxzFixture::SetUp();
    if (IsSkipped()) return;
    XmBmYear();
    LedgerWindows::Register(LedgerWindows::kVoucher, [this](const QVariantMap& args, QObject*) { vouchers_ << args; });
  }
  void TearDown() override {
    QList<QPointer<frmXmDlmx>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<frmXmDlmx*>(w)) windows << l;
    for (const QPointer<frmXmDlmx>& w : windows)
      if (w) {
        w->bInthread = false;
        w->close();
        delete w.data();
      }
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    XmBmMxzFixture::TearDown();
  }
  QString LastSaid() const { return reporter_.said.isEmpty() ? QString() : reporter_.said.last().text; }
  // The batch window over January to March, telling this test, every last
  // page printed.
  void FirstQuarter(frmXmDlPrn& w) {
    w.SetReporter(&reporter_);
    w.cboMonthStart->setCurrentIndex(0);
    w.cboMonthEnd->setCurrentIndex(2);
    w.chkLastPage->setChecked(true);
  }
  RecordingReporter reporter_;
  QList<QVariantMap> vouchers_;
};

TEST_P(XmDlTest, TheChecksNameWhatIsWrong) {
  struct Case {
    const char* account;
    const char* item;
    const char* dept;
    XmDl::CheckFor what;
    const char* message;  // "" when it passes
  };
  const Case cases[] = {
      {"", "办公楼", "", XmDl::CheckFor::Confirm, "无对应的项目核算科目，请重新选择！"},
      {"5001 生产成本", "", "", XmDl::CheckFor::Confirm, "项目不能为空！"},
      {"5001 生产成本", "999", "", XmDl::CheckFor::Confirm, "项目非法！"},
      {"5001 生产成本", "办公楼", "99", XmDl::CheckFor::Confirm, "部门非法！"},
      {"5001 生产成本", "", "", XmDl::CheckFor::Save, "项目为空，不能保存或增加！"},
      {"5001 生产成本", "999", "", XmDl::CheckFor::Save, "项目非法，不能保存或增加！"},
      {"5001 生产成本", "001", "99", XmDl::CheckFor::Save, "部门非法，不能保存或增加！"},
      {"5001 生产成本", "", "财务部", XmDl::CheckFor::Print, ""},
      {"5001 生产成本", "001", "02", XmDl::CheckFor::Confirm, ""},
  };
  for (const Case& c : cases) {
    XmDl::DlCond out;
    const DeptGeneral::CondCheck r = XmDl::Check(Env(), QStringLiteral("01"), QString::fromUtf8(c.account),
                                                 QString::fromUtf8(c.item), QString::fromUtf8(c.dept), false,
                                                 c.what, out);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.item << "/" << c.dept;
    EXPECT_EQ(r.ok, std::string(c.message).empty());
  }
  XmDl::DlCond c;
  ASSERT_TRUE(XmDl::Check(Env(), QStringLiteral("01"), QStringLiteral("5001 生产成本"), QStringLiteral("办公楼"),
                          QStringLiteral("02"), true, XmDl::CheckFor::Confirm, c)
                  .ok);
  EXPECT_EQ(c.item.code, QStringLiteral("001"));
  EXPECT_EQ(c.dept.name, QStringLiteral("财务部"));
  c.m1 = 2;
  c.m2 = 3;
  c.amount = true;
  QStringList entries;
  for (const CondItem& i : XmDl::Items(c, false)) entries << QString::number(i.ObjectNum) + i.Operator + i.Value;
  EXPECT_EQ(entries, QStringList({"1=01", "2like5001*", "3=001", "4=02", "5>=2", "6<=3", "7金额", "81"}));
  EXPECT_EQ(XmDl::ParentAccounts(Env(), QStringLiteral("01")), QStringList({"5001 生产成本"}));
}

// 办公楼's ledger of 5001: 直接材料 and 直接人工 as its columns, the person's
// line among them (no department chosen), and for 财务部 only its own line.
TEST_P(XmDlTest, TheMenuItemOpensTheFilledLedgerWhosePickersReload) {
  project::RegisterProjectDeptDetailWindows([this] { return &Env(); }, {});
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barXMDLMXZ"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Name(), QStringLiteral("项目多栏明细账"));
  EXPECT_TRUE(LedgerWindows::IsAvailable(l->Name()));
  EXPECT_TRUE(LedgerWindows::IsAvailable(mdlBmXm::LauncherOf(QStringLiteral("barDYXMDLMXZ"))->Name()));
  QStringList taken;
  mdlBmXm::LaunchServices ls;
  ls.isOpen = [](const QString&) { return false; };
  ls.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  auto watch = WhenShows<frmXmDlCond>([](frmXmDlCond* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("项目多栏明细账条件"));
    EXPECT_EQ(d->boxes->cbokm->currentText(), QStringLiteral("5001 生产成本"));
    EXPECT_TRUE(d->boxes->txtDept->isEnabled());
    d->boxes->txtItem->setText(QStringLiteral("001"));
    d->cboMonthStart->setCurrentIndex(0);
    d->cboMonthEnd->setCurrentIndex(2);
    d->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("XM"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  frmXmDlmx* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmXmDlmx*>(t)) w = f;
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  EXPECT_EQ(taken, QStringList{QStringLiteral("IM120406")});
  EXPECT_EQ(w->Head()->text(), QStringLiteral("项目多栏账"));
  EXPECT_EQ(w->Caption(QStringLiteral("lblKm")), QStringLiteral("上级科目:5001 生产成本"));
  EXPECT_EQ(w->ItemBox()->currentText(), QStringLiteral("办公楼"));
  EXPECT_EQ(w->Dialog()->boxes->txtItem->text(), QStringLiteral("办公楼"));
  const std::string all = Shown(w->Grid());
  EXPECT_FALSE(w->Incomplete());
  for (const char* text : {"领料", "个人领料", "工资", "130.00", "99.00", "40.00"})
    EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
  EXPECT_EQ(all.find("未记账"), std::string::npos) << all;
  w->resize(1300, 480);
  w->show();
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(Artifact(QStringLiteral("project_xmdlmx.png"))));
  // A line opens its voucher.
  ReVivo* g = w->Grid();
  for (int r = g->FixedRows(); r < g->Rows(); ++r)
    for (int c = 0; c < g->Cols(); ++c)
      if (g->ShownText(r, c) == QStringLiteral("工资")) g->SetRow(r);
  w->rDrillPZ();
  ASSERT_EQ(vouchers_.size(), 1);
  EXPECT_EQ(LedgerWindows::VoucherKeysOf(vouchers_[0]).iperiod, 2);

  w->SelectDept(QStringLiteral("02"));
  EXPECT_EQ(w->Cond().dept.name, QStringLiteral("财务部"));
  const std::string finance = Shown(w->Grid());
  EXPECT_NE(finance.find("工资"), std::string::npos) << finance;
  EXPECT_EQ(finance.find("领料"), std::string::npos) << finance;
  // The empty row: every department again.
  w->SelectDept(QString());
  EXPECT_EQ(Shown(w->Grid()), all);
  w->SelectItem(QStringLiteral("002"));
  EXPECT_NE(Shown(w->Grid()).find("退料"), std::string::npos) << Shown(w->Grid());
}

TEST_P(XmDlTest, TheBatchPrintsEveryProjectIntoOneDocument) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Env().Options().SetDatOutStl(false);
  Env().Options().SetMnyMulPrnLn(40);
  const QString folder = testpdf::ArtifactFolder(QStringLiteral("project_dl_print/") +
                                                 QString::fromLatin1(TestEngineName({GetParam(), 0}).c_str()));
  frmXmDlPrn w(Env());
  FirstQuarter(w);
  w.boxes->txtItem->setText(QStringLiteral("999"));
  EXPECT_FALSE(w.Run(books::PrintMode::Print).printed);
  EXPECT_EQ(LastSaid(), QStringLiteral("项目非法！"));
  w.boxes->txtItem->clear();
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QDir(folder).filePath(QStringLiteral("frmXmDlPrn.png"))));
  const QString pdf = QDir(folder).filePath(QStringLiteral("all.pdf"));
  w.SetPdfOutput(pdf);
  const basPrnUse::DlBatchResult out = w.Run(books::PrintMode::Print);
  ASSERT_TRUE(out.printed) << LastSaid().toStdString();
  EXPECT_EQ(out.code, 0);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  // Each project on sheets of its own (a ledger wider than the paper goes
  // on over a second sheet), 办公楼 first, by code.
  const auto sheetsOf = [](const QStringList& in, const QString& name) {
    int n = 0;
    for (const QString& p : in) n += p.contains(QStringLiteral("项目名称:") + name) ? 1 : 0;
    return n;
  };
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_EQ(sheetsOf(pages, QStringLiteral("办公楼")) + sheetsOf(pages, QStringLiteral("仓库")), pages.size());
  EXPECT_GT(sheetsOf(pages, QStringLiteral("仓库")), 0);
  EXPECT_TRUE(pages.first().contains(QStringLiteral("项目名称:办公楼"))) << pages.first().toStdString();
  const QString all = pages.join(QLatin1Char('\n'));
  for (const char* text : {"个人领料", "99.00", "退料", "工资"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(all.contains(QStringLiteral("未记账")));
  testpdf::Picture(pdf);
  // One department: 财务部 has no movement of 仓库, only its opening, so
  // only 办公楼 prints.
  w.boxes->txtDept->setText(QStringLiteral("财务部"));
  const QString one = QDir(folder).filePath(QStringLiteral("finance.pdf"));
  w.SetPdfOutput(one);
  ASSERT_TRUE(w.Run(books::PrintMode::Print).printed) << LastSaid().toStdString();
  const QStringList financePages = testpdf::PdfPageTexts(one);
  ASSERT_FALSE(financePages.isEmpty());
  EXPECT_EQ(sheetsOf(financePages, QStringLiteral("办公楼")), financePages.size());
  const QString finance = financePages.join(QLatin1Char('\n'));
  EXPECT_TRUE(finance.contains(QStringLiteral("工资")));
  EXPECT_FALSE(finance.contains(QStringLiteral("领料")));
}

// The printed 项目多栏明细账: with the default widths each page is one sheet
// across, in the window's print and in the batch; with a summary of the
// user's own too wide for the sheet the page goes on across sheets, which
// used to say "第1页" each: they are numbered as the other books number
// them, "第1页之1（共3张）" to "第1页之3（共3张）".
TEST_P(XmDlTest, ThePrintedLedgerIsOneSheetAcrossOrItsSheetsAreNumbered) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Env().Options().SetDatOutStl(false);
  Env().Options().SetMnyMulPrnLn(40);
  const QString folder = testpdf::ArtifactFolder(
      QStringLiteral("project_dl_sheets/") + QString::fromLatin1(TestEngineName({GetParam(), 0}).c_str()));
  XmDl::DlCond cond;
  cond.itemClass = QStringLiteral("01");
  cond.account = QStringLiteral("5001");
  cond.accountText = QStringLiteral("5001 生产成本");
  cond.item = {QStringLiteral("001"), QStringLiteral("办公楼")};
  cond.m1 = 1;
  cond.m2 = 3;
  cond.amount = true;
  // The sheet labels of each page, "page/sheet/sheets" ("1/1/1" for a page
  // on one sheet).
  const auto labels = [](const QStringList& pages) {
    static const QRegularExpression label(
        QStringLiteral("第\\s*(\\d+)\\s*页(?:之\\s*(\\d+)\\s*\\(共\\s*(\\d+)\\s*张)?"));
    QStringList out;
    for (const QString& p : pages) {
      const QRegularExpressionMatch m = label.match(p);
      out << (m.hasMatch()
                  ? QStringLiteral("%1/%2/%3")
                        .arg(m.captured(1), m.captured(2).isEmpty() ? QStringLiteral("1") : m.captured(2),
                             m.captured(3).isEmpty() ? QStringLiteral("1") : m.captured(3))
                  : QStringLiteral("?"));
    }
    return out;
  };
  struct Case {
    int digest;  // characters
    QStringList window;
  };
  for (const Case& c :
       {Case{40, {QStringLiteral("1/1/1")}},
        Case{60, {QStringLiteral("1/1/3"), QStringLiteral("1/2/3"), QStringLiteral("1/3/3")}}}) {
    const DefaultPrintWidths widths(Env().Options(), c.digest);
    frmXmDlmx w(Env());
    w.SetReporter(&reporter_);
    ASSERT_TRUE(w.Load(cond));
    const QString pdf = QDir(folder).filePath(QStringLiteral("window_%1.pdf").arg(c.digest));
    w.SetPrintPdf(pdf);
    EXPECT_EQ(w.PrintLedger(books::PrintMode::Print), 0) << LastSaid().toStdString();
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    EXPECT_EQ(labels(pages), c.window) << c.digest;
    for (const QString& p : pages)
      EXPECT_TRUE(p.contains(QStringLiteral("项目名称:办公楼"))) << c.digest << p.toStdString();
    testpdf::Picture(pdf);
  }
  // The batch with the default widths: a page a project, each on one sheet.
  const DefaultPrintWidths widths(Env().Options());
  frmXmDlPrn batch(Env());
  FirstQuarter(batch);
  const QString pdf = QDir(folder).filePath(QStringLiteral("batch.pdf"));
  batch.SetPdfOutput(pdf);
  const basPrnUse::DlBatchResult out = batch.Run(books::PrintMode::Print);
  ASSERT_TRUE(out.printed) << LastSaid().toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  EXPECT_EQ(labels(pages), (QStringList{QStringLiteral("1/1/1"), QStringLiteral("1/1/1")}));
  EXPECT_EQ(testpdf::SheetFaults(
                pages, {QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("贷方"),
                        QStringLiteral("余额"), QStringLiteral("直接材料"), QStringLiteral("直接人工")}),
            QStringList());
  testpdf::Picture(pdf);
}

// A saved condition "XMD" brings the class, account, project, department,
// months, analysis and include box back; one without a project is refused.
TEST_P(XmDlTest, ASavedConditionComesBack) {
  frmXmDlCond d(Env());
  d.SetReporter(&reporter_);
  d.AddCond();
  EXPECT_EQ(LastSaid(), QStringLiteral("项目为空，不能保存或增加！"));
  EXPECT_EQ(d.TreeView1->topLevelItemCount(), 0);
  d.boxes->txtItem->setText(QStringLiteral("仓库"));
  d.boxes->txtDept->setText(QStringLiteral("02"));
  d.cboMonthStart->setCurrentIndex(1);
  d.cboMonthEnd->setCurrentIndex(2);
  d.opt2->setChecked(true);
  d.chkInclude->setChecked(true);
  d.AddCond();
  ASSERT_EQ(d.TreeView1->topLevelItemCount(), 1);
  frmXmDlCond again(Env());
  ASSERT_EQ(again.TreeView1->topLevelItemCount(), 1);
  again.OpenCond(again.TreeView1->topLevelItem(0));
  EXPECT_EQ(again.boxes->cbokm->currentText(), QStringLiteral("5001 生产成本"));
  EXPECT_EQ(again.boxes->txtItem->text(), QStringLiteral("仓库"));
  EXPECT_EQ(again.boxes->txtDept->text(), QStringLiteral("财务部"));
  EXPECT_EQ(again.cboMonthStart->currentIndex(), 1);
  EXPECT_EQ(again.cboMonthEnd->currentIndex(), 2);
  EXPECT_TRUE(again.opt2->isChecked());
  EXPECT_TRUE(again.chkInclude->isChecked());
  again.show();
  QApplication::processEvents();
  EXPECT_TRUE(again.grab().save(Artifact(QStringLiteral("project_xmdlcond.png"))));
  EXPECT_TRUE(again.Confirm());
  EXPECT_EQ(again.cond.item.code, QStringLiteral("002"));
  EXPECT_EQ(again.cond.dept.code, QStringLiteral("02"));
}

// 无期初余额,本期无发生也打 checks and locks 有期初余额但本期无发生也打印 and
// unlocks it again unchecked; pages numbered by the year never offer it.
TEST_P(XmDlTest, TheBatchBoxesLockWhatTheirPagingForbids) {
  for (bool byYear : {false, true}) {
    Env().Options().SetDatOutStl(byYear);
    frmXmDlPrn w(Env());
    EXPECT_EQ(w.chkHaveQc->isEnabled(), !byYear) << byYear;
    w.chkAllNone->click();
    EXPECT_TRUE(w.chkHaveQc->isChecked());
    EXPECT_FALSE(w.chkHaveQc->isEnabled());
    EXPECT_TRUE(w.chkLastPage->isChecked());
    w.chkAllNone->click();
    EXPECT_TRUE(w.chkHaveQc->isChecked());
    EXPECT_EQ(w.chkHaveQc->isEnabled(), !byYear) << byYear;
  }
}

// The heading above the double rule was blank, in the window's 打印 and in
// the batch print alike: both print the ledger under 项目多栏账, the title
// the window shows, and the PDF carries it as its title.
TEST_P(XmDlTest, TheWindowAndTheBatchPrintTheLedgerUnderItsTitle) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString folder = testpdf::ArtifactFolder(
      QStringLiteral("project_dl_title/") + QString::fromLatin1(TestEngineName({GetParam(), 0}).c_str()));
  XmDl::DlCond c;
  ASSERT_TRUE(XmDl::Check(Env(), QStringLiteral("01"), QStringLiteral("5001 生产成本"),
                          QStringLiteral("办公楼"), QString(), false, XmDl::CheckFor::Confirm, c)
                  .ok);
  c.m1 = 1;
  c.m2 = 3;
  frmXmDlmx w(Env());
  w.SetReporter(&reporter_);
  ASSERT_TRUE(w.Load(c));
  const QString window = QDir(folder).filePath(QStringLiteral("window.pdf"));
  w.SetPrintPdf(window);
  EXPECT_EQ(w.PrintLedger(books::PrintMode::Print), 0) << LastSaid().toStdString();

  Env().Options().SetDatOutStl(false);
  frmXmDlPrn batch(Env());
  FirstQuarter(batch);  // the ledger's one page is not full
  batch.boxes->txtItem->setText(QStringLiteral("办公楼"));
  const QString printed = QDir(folder).filePath(QStringLiteral("batch.pdf"));
  batch.SetPdfOutput(printed);
  ASSERT_TRUE(batch.Run(books::PrintMode::Print).printed) << LastSaid().toStdString();

  for (const QString& pdf : {window, printed}) {
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty()) << pdf.toStdString();
    // The title is the page's first line, above the period and the account.
    const QString first = pages.first().trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    EXPECT_EQ(first, QStringLiteral("项目多栏账")) << pages.first().toStdString();
    EXPECT_TRUE(pages.first().contains(QStringLiteral("项目名称:办公楼"))) << pages.first().toStdString();
    EXPECT_EQ(testpdf::PdfTitle(pdf), QStringLiteral("项目多栏账")) << pdf.toStdString();
  }
  QProcess::execute(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), window, window.chopped(4)});
}

// The summaries with the project's name: the names of the class's projects
// are read with the account's items before the lines stream, not asked a
// project while they stream (on a server the open stream was first loaded
// into memory).
TEST_P(XmDlTest, TheBatchNamesItsProjectsBeforeTheLinesStream) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Env().Options().SetDatOutStl(false);
  Env().Options().SetMnyMulPrnLn(40);
  Env().Conn().Execute(QStringLiteral("DELETE FROM GL_DigestDisp WHERE cAccbook = ?"), {XmDl::kDigestBook});
  Env().Conn().Execute(QStringLiteral("INSERT INTO GL_DigestDisp (cAccbook, cDigest, bDisplay) VALUES (?, '项目', 1)"),
                       {XmDl::kDigestBook});
  const QString folder = testpdf::ArtifactFolder(QStringLiteral("project_dl_tails/") +
                                                 QString::fromLatin1(TestEngineName({GetParam(), 0}).c_str()));
  frmXmDlPrn w(Env());
  FirstQuarter(w);
  const QString pdf = QDir(folder).filePath(QStringLiteral("tails.pdf"));
  w.SetPdfOutput(pdf);
  const int before = Env().Conn().StreamsReadAhead();
  ASSERT_TRUE(w.Run(books::PrintMode::Print).printed) << LastSaid().toStdString();
  EXPECT_EQ(Env().Conn().StreamsReadAhead(), before);
  const QString all = testpdf::PdfPageTexts(pdf).join(QLatin1Char('\n'));
  for (const char* text : {"个人领料_办公楼", "工资_办公楼"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, XmDlTest, kTestEngines, TestEngineName);

}  // namespace
