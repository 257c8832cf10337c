// The partner books' print driver on either engine: the heading the title
// and tail print, the template row deciding whether anything prints, the
// paper a print used kept in the row, the margins kept per report, and the
// heading's date text.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include "GrYeFixture.h"
#include "PartnerFixture.h"
#include "PartnerWindowText.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "partner/PartnerPrint.h"
#include "printctl/IPrintUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PrintTypes.h"
#include "printctl/TablePrintControl.h"
#include "support/PdfText.h"

namespace {

using partner::PrnCaption;
using partner::Report;

// Prints straight to the file; the print dialog turns the sheet to
// landscape A4, as a user would.
class LandscapeUi : public NoPrintDialogs {
 public:
  int PrintDialog(TablePrintControl&, PrintDialogState& state) override {
    state.page.paperSize = PAPER_A4;
    state.page.orientation = enmrtpLandscape;
    return 1;
  }
};

class PartnerPrintTest : public PartnerFixture {
 protected:
  static MemoryPrintGrid Book() {
    MemoryPrintGrid g(4, 1);
    for (int c = 0; c < 4; ++c) g.SetColWidth(c, 1800);
    g.AddRow(
        {QStringLiteral("日期"), QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("余额")});
    g.AddRow({QStringLiteral("2025.01.10"), QStringLiteral("销售商品"), QStringLiteral("1,000.00"),
              QStringLiteral("1,000.00")});
    return g;
  }
  static PrnCaption Heading() {
    PrnCaption c;
    c.Caption = QStringLiteral("客户三栏明细账");
    c.ItemName1 = QStringLiteral("科目：");
    c.ItemStr1 = QStringLiteral("应收账款(1122)");
    c.ItemName2 = QStringLiteral("客户：");
    c.ItemStr2 = QStringLiteral("001 宏远商贸");
    c.sdate = QStringLiteral("2025-3-5");
    c.Exch = QStringLiteral("美元");
    return c;
  }
  // PrnReport of `grid` through `ctl`, what it said into `said`.
  int Print(TablePrintControl& ctl, IPrintGrid& grid, Report report, PrnAction action, PrnCaption& caption,
            RecordingReporter& said) {
    partner::PrnTarget target;
    target.ctl = &ctl;
    target.grid = &grid;
    target.reporter = &said;
    return partner::PrnReport(Env(), target, report, action, caption, std::nullopt, QDate(2026, 1, 2));
  }
  QVariantList Row(Report r) {
    auto rs = conn().OpenRecordset(
        QStringLiteral(
            "SELECT cPaperSize, iSelfSize, iPageHeight, iOrient FROM PrintEx WHERE cSystemName='AR' AND "
            "ntablenum=?"),
        dbOpenForwardOnly, {static_cast<int>(r)});
    if (rs->Eof()) return {};
    return {rs->Fields(0).toString().trimmed(), rs->Fields(1), rs->Fields(2), rs->Fields(3).toInt()};
  }
};

TEST_P(PartnerPrintTest, TheReportPrintsItsHeadingAndKeepsThePaperItUsed) {
  // The row held letter paper of a self-defined size's leftovers, portrait.
  conn().Execute(
      QStringLiteral("UPDATE PrintEx SET cPaperSize='1', iSelfSize=3000, iPageHeight=2000 "
                     "WHERE cSystemName='AR' AND ntablenum=16"));
  MemoryPrintGrid grid = Book();
  TablePrintControl ctl;
  LandscapeUi ui;
  ctl.SetUi(&ui);
  const QString pdf = partnertest::Artifact(
      QStringLiteral("partner_report_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  QFile::remove(pdf);
  ctl.SetPdfOutput(pdf);
  RecordingReporter said;
  PrnCaption caption = Heading();
  EXPECT_EQ(Print(ctl, grid, Report::ThreeColumnDetail, PrnAction::Print, caption, said), 0);
  EXPECT_TRUE(said.said.isEmpty()) << said.said.value(0).text.toStdString();
  EXPECT_TRUE(caption.Caption.isEmpty());
  // A4 landscape was used: the row keeps it, without a self-defined size.
  EXPECT_EQ(Row(Report::ThreeColumnDetail), (QVariantList{QStringLiteral("9"), QVariant(), QVariant(), 0}));
  // Another report's row is untouched.
  EXPECT_EQ(Row(Report::Detail).value(3), 1);
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1);
  // (The text tool reads some glyphs of the print font as their variants:
  // the texts below avoid them.)
  for (const char* text : {"三栏明细账", "应收账款(1122)", "001 宏远商贸", "2025.03.05", "美元", "销售商品",
                           "2026.01.02", "测试账套"})
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
}

TEST_P(PartnerPrintTest, TheTemplateRowDecidesWhetherAnythingPrints) {
  struct Case {
    const char* what;
    const char* change;  // to the row of report 4
    bool said;           // the missing template is said
    bool captionKept;
  };
  const Case cases[] = {
      {"a row without title and tail templates",
       "UPDATE PrintEx SET ititleres=1 WHERE cSystemName='AR' AND ntablenum=4", false, false},
      {"no template row", "DELETE FROM PrintEx WHERE cSystemName='AR' AND ntablenum=4", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().Execute(QString::fromUtf8(c.change));
    MemoryPrintGrid grid = Book();
    TablePrintControl ctl;
    const QString pdf = partnertest::Artifact(QStringLiteral("partner_report_none.pdf"));
    QFile::remove(pdf);
    ctl.SetPdfOutput(pdf);
    RecordingReporter said;
    PrnCaption caption = Heading();
    EXPECT_EQ(Print(ctl, grid, Report::Detail, PrnAction::Print, caption, said), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(said.said.size(), c.said ? 1 : 0);
    if (c.said) {
      EXPECT_EQ(said.said[0].text, partner::kNoTemplateText);
    }
    EXPECT_EQ(caption.Caption.isEmpty(), !c.captionKept);
  }
}

TEST_P(PartnerPrintTest, AnOutputOfHiddenColumnsSaysTheControlsNumber) {
  MemoryPrintGrid grid = Book();
  for (int c = 0; c < 4; ++c) grid.SetColWidth(c, 0);
  TablePrintControl ctl;
  RecordingReporter said;
  PrnCaption caption = Heading();
  EXPECT_EQ(Print(ctl, grid, Report::Balance, PrnAction::DataOut, caption, said), 0);
  ASSERT_EQ(said.said.size(), 1);
  EXPECT_EQ(said.said[0].text, QString::number(RtpCode::kExportNotDeclared));
}

TEST_P(PartnerPrintTest, MarginsAreKeptPerReport) {
  TablePrintControl first;
  first.rtpSetMargin(200, 120, 150, 130);
  partner::MarginSave(conn(), first, Report::MultiColumn);
  TablePrintControl next;
  next.rtpSetMargin(100, 110, 100, 140);
  partner::MarginInit(conn(), next, Report::MultiColumn);
  int l = 0, t = 0, r = 0, b = 0;
  next.rtpGetMargin(&l, &t, &r, &b);
  // Left and right come back; top and bottom stay the control's.
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{200, 110, 150, 140}));
  // A report without kept margins leaves the control's.
  TablePrintControl other;
  other.rtpSetMargin(100, 110, 100, 140);
  partner::MarginInit(conn(), other, Report::Detail);
  other.rtpGetMargin(&l, &t, &r, &b);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{100, 110, 100, 140}));
}

// The preview draws its pages from the caller's grid and the heading work
// tables, which go when the driver returns: it waits until it closes.
TEST_P(PartnerPrintTest, ThePreviewDrawsWhileItsRowsStand) {
  class DrawingUi : public NoPrintDialogs {
   public:
    int drawn = -1;
    int OpenPreviewAndWait(TablePrintControl& ctl) override {
      QImage page(800, 1100, QImage::Format_RGB32);
      QPainter p(&page);
      drawn = ctl.DrawPage(p, 0);
      return 0;
    }
  };
  MemoryPrintGrid grid = Book();
  TablePrintControl ctl;
  DrawingUi ui;
  ctl.SetUi(&ui);
  RecordingReporter said;
  PrnCaption caption = Heading();
  EXPECT_EQ(Print(ctl, grid, Report::Detail, PrnAction::Preview, caption, said), 0);
  EXPECT_EQ(ui.drawn, 0);
  EXPECT_TRUE(said.said.isEmpty()) << said.LastText().toStdString();
}

TEST(PartnerPrintHeading, ADateTextPrintsWithPoints) {
  const std::pair<const char*, const char*> cases[] = {
      {"2025-3-5", "2025.03.05"}, {"2025.12.01", "2025.12.01"}, {"月份：1月-3月", "月份：1月-3月"},
      {"2025", "2025"},           {"2025-13-01", "2025-13-01"}, {"", ""}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(partner::HeadingDate(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerPrintTest, kTestEngines, TestEngineName);

}  // namespace
