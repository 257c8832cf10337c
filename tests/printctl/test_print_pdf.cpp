// Real jobs into a PDF file, read back with pdftotext, and the preview of the
// same report; both are left in the artefact folder for a person to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "printctl/FakePrintUi.h"
#include "printctl/PrintJob.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/CPreview.h"
#include "printctl/ui/CPreviewArea.h"
#include "printctl/ui/PrintUi.h"

namespace {

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  // The compatibility form folds full-width signs (a colon) to the ones the
  // tests write.
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

int pdfPages(const QString& text) { return static_cast<int>(text.count(QChar('\f'))); }

void bindSample(TablePrintControl& c, PrintTestEnv& env, MemoryPrintGrid* grid) { BindSampleReport(c, env, grid); }

// Prints `grid` into the artefact folder's `name` and reads it back with
// pdftotext and `options`; empty when the job or the read fails.
QString printedText(MemoryPrintGrid& grid, const QString& name, const QStringList& options) {
  TablePrintControl c;
  const QString pdf = PrintTestEnv::Artifacts() + "/" + name;
  QFile::remove(pdf);
  c.SetPdfOutput(pdf);
  c.SetbrtpUseSetupDialog(false);
  c.SetobjrtpBodyGrid(&grid);
  if (c.rtpPrinting() != 0) return {};
  QProcess p;
  p.start("pdftotext", options + QStringList{pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}  // namespace

TEST(PrintToPdf, SampleReportPrintsEveryPageWithTitleHeaderAndRows) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  auto grid = JournalGrid(70);
  TablePrintControl c;
  const QString pdf = PrintTestEnv::Artifacts() + "/sample_report.pdf";
  QFile::remove(pdf);
  c.SetPdfOutput(pdf);
  c.SetbrtpUseSetupDialog(false);
  bindSample(c, env, grid.get());
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QString text = pdfText(pdf);
  EXPECT_EQ(pdfPages(text), 3);  // 70 rows, 30 a page
  for (const char* s : {"现金日记账", "单位：测试公司", "摘要", "借方", "第1行摘要", "第70行摘要", "7000.00",
                        "制表：王明", "2026年12月"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(s).normalized(QString::NormalizationForm_KC))) << s;
  }
  // Page 2 starts with row 31.
  const QStringList pages = text.split(QChar('\f'));
  EXPECT_TRUE(pages[1].contains(QString::fromUtf8("第31行摘要")));
  EXPECT_FALSE(pages[1].contains(QString::fromUtf8("第30行摘要")));
}

TEST(PrintToPdf, CopiesComeOutCollatedAndRangeIsHonoured) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = JournalGrid(90);
  TablePrintControl c;
  c.SetUi(&ui);
  const QString pdf = env.Path("copies.pdf");
  c.SetPdfOutput(pdf);
  bindSample(c, env, grid.get());
  ui.usePrintChoice = true;
  ui.printChoice.page = c.Page();
  ui.printChoice.copies = 2;
  ui.printChoice.rangeChosen = true;
  ui.printChoice.fromPage = 3;  // given backwards: pages 2 to 3
  ui.printChoice.toPage = 2;
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfText(pdf).split(QChar('\f'));
  ASSERT_EQ(pages.size(), 5);  // four pages and the rest after the last feed
  const QStringList first{"第31行摘要", "第61行摘要", "第31行摘要", "第61行摘要"};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(pages[i].contains(first[i])) << i;
}

TEST(PrintToPdf, WideReportSplitsAcrossPagesWithRepeatedColumn) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  MemoryPrintGrid g(8, 1, 1701);  // 8 columns of 3 cm: two pages across on A4 portrait
  QStringList head{"科目"};
  for (int i = 1; i < 8; ++i) head << QString("栏目%1").arg(i);
  g.AddRow(head);
  for (int r = 1; r <= 5; ++r) {
    QStringList row{QString("科目%1").arg(r)};
    for (int i = 1; i < 8; ++i) row << QString("行%1列%2").arg(r).arg(i);
    g.AddRow(row);
  }
  TablePrintControl c;
  const QString pdf = PrintTestEnv::Artifacts() + "/wide_report.pdf";
  c.SetPdfOutput(pdf);
  c.SetbrtpUseSetupDialog(false);
  c.SetlngrtpBodyRepeatBegin(0);
  c.SetlngrtpBodyRepeatEnd(0);
  c.SetobjrtpBodyGrid(&g);
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfText(pdf).split(QChar('\f'));
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("科目3") && pages[1].contains("科目3"));
  EXPECT_TRUE(pages[0].contains("行1列1") && !pages[0].contains("行1列7"));
  EXPECT_TRUE(pages[1].contains("行1列7") && !pages[1].contains("行1列1"));
}

TEST(Preview, OpensOnFirstPageAndPagesThroughTheReport) {
  PrintTestEnv env;
  PrintUi ui;
  auto grid = JournalGrid(70);
  TablePrintControl c;
  c.SetUi(&ui);
  bindSample(c, env, grid.get());
  ASSERT_EQ(c.rtpPrintPreview(), 0);
  CPreview* frame = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* f = qobject_cast<CPreview*>(w)) frame = f;
  }
  ASSERT_NE(frame, nullptr);
  frame->resize(900, 1000);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->PagePane(), "页数：1/3");
  // 相关信息 names where the job goes and the margins the printer cannot print.
  const QStringList info = frame->InfoLines();
  EXPECT_EQ(info.value(1), "打印口：文件");  // no printer here: the job goes into a file
  EXPECT_EQ(info.filter("非打印区域(上下左右)："), QStringList{"非打印区域(上下左右)： 0.00, 0.00, 0.00, 0.00毫米"});
  EXPECT_FALSE(frame->PrevAction()->isEnabled());
  EXPECT_TRUE(frame->NextAction()->isEnabled());
  frame->grab().save(PrintTestEnv::Artifacts() + "/preview_page1.png");
  QTest::keyClick(frame, Qt::Key_N);
  QTest::keyClick(frame, Qt::Key_PageDown);
  EXPECT_EQ(frame->PagePane(), "页数：3/3");
  EXPECT_FALSE(frame->NextAction()->isEnabled());
  // Zoom: in from whole page is 50%, out from whole page is 25% and back.
  frame->Area()->SetZoom(0);
  QTest::keyClick(frame, Qt::Key_D);
  EXPECT_EQ(frame->ZoomList()->currentText(), "50%");
  frame->Area()->SetZoom(0);
  QTest::keyClick(frame, Qt::Key_R);
  EXPECT_EQ(frame->ZoomList()->currentText(), "25%");
  QTest::keyClick(frame, Qt::Key_R);
  EXPECT_EQ(frame->ZoomList()->currentText(), "整页");
  frame->Area()->SetZoom(7);
  QTest::keyClick(frame, Qt::Key_D);
  EXPECT_EQ(frame->Area()->Zoom(), 0);
  QTest::keyClick(frame, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(c.Job(), nullptr);  // closing released the job
}

TEST(Preview, ClosesWhenItsControlGoesAway) {
  PrintTestEnv env;
  PrintUi ui;
  auto grid = JournalGrid(5);
  QPointer<CPreview> frame;
  {
    TablePrintControl c;
    c.SetUi(&ui);
    c.SetobjrtpBodyGrid(grid.get());
    ASSERT_EQ(c.rtpPrintPreview(), 0);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* f = qobject_cast<CPreview*>(w)) frame = f;
    }
    ASSERT_FALSE(frame.isNull());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());
}

// Latin letters, digits and Chinese in one cell stay whole in the text
// layer, so a printed book can be searched and copied from.
TEST(PrintToPdf, MixedLatinDigitsAndChineseComeOutWholeInTheTextLayer) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  auto g = std::make_unique<MemoryPrintGrid>(3, 1, 2268, 400);
  g->AddRow({"单据号", "摘要", "金额"});
  g->AddRow({"ZP2026-001", "No.12 收到货款", "1,234.50"});
  g->AddRow({"记-0007", "支付A2栋租金", "88.00"});
  const QString text = printedText(*g, "mixed_text.pdf", {});
  ASSERT_FALSE(text.isEmpty());
  for (const char* s : {"ZP2026-001", "No.12", "收到货款", "1,234.50", "记-0007", "支付A2栋租金"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s).normalized(QString::NormalizationForm_KC))) << s << "\n"
                                                                                                << text.toStdString();
}

// Figures and dates are placed glyph by glyph, other texts by a shaped
// layout: in one column both must keep the same edge, and a figure come out
// whole as one word of the text layer.
TEST(PrintToPdf, FiguresAndOtherTextsOfAColumnKeepTheSameEdge) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  auto g = std::make_unique<MemoryPrintGrid>(2, 1, 2268, 400);
  g->SetColAlignment(0, 1);
  g->SetColAlignment(1, 7);
  g->AddRow({"日期", "金额"});
  g->AddRow({"第一行", "1,234.56"});
  g->AddRow({"2026.01.02", "12,345,678.90"});
  g->AddRow({"(-3)", "合计"});
  const QString html = printedText(*g, "figure_edges.pdf", {"-bbox"});
  ASSERT_FALSE(html.isEmpty());
  // <word xMin="…" yMin="…" xMax="…" yMax="…">text</word>
  QHash<QString, std::pair<double, double>> words;
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.insert(m.captured(3), {m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  for (const char* w : {"第一行", "2026.01.02", "(-3)", "1,234.56", "12,345,678.90", "合计"})
    ASSERT_TRUE(words.contains(QString::fromUtf8(w).normalized(QString::NormalizationForm_KC)))
        << w << "\n"
        << html.toStdString();
  auto left = [&](const char* w) {
    return words.value(QString::fromUtf8(w).normalized(QString::NormalizationForm_KC)).first;
  };
  auto right = [&](const char* w) {
    return words.value(QString::fromUtf8(w).normalized(QString::NormalizationForm_KC)).second;
  };
  EXPECT_NEAR(left("2026.01.02"), left("第一行"), 0.5);
  EXPECT_NEAR(left("(-3)"), left("第一行"), 0.5);
  EXPECT_NEAR(right("1,234.56"), right("合计"), 0.5);
  EXPECT_NEAR(right("12,345,678.90"), right("合计"), 0.5);
}

// Printing into PDF with no file named by the caller or the environment asks
// the user for one (the book's name proposed) and says where it went.
TEST(PrintToPdf, WithoutANamedFileTheUserChoosesItAndIsTold) {
  PrintTestEnv env;
  const QByteArray saved = qgetenv("GL_PRINT_PDF_FILE");
  qunsetenv("GL_PRINT_PDF_FILE");
  struct AskingUi : FakePrintUi {
    QString proposed, answer, printedTo;
    bool ChoosePrintFile(QString& path) override {
      proposed = path;
      if (answer.isEmpty()) return false;
      path = answer;
      return true;
    }
    void PrintedToFile(const QString& path) override { printedTo = path; }
  } ui;
  auto grid = JournalGrid(5);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetbrtpUseSetupDialog(false);
  c.SetobjrtpBodyGrid(grid.get());
  c.SetstrrtpQueueName("现金日记账");
  EXPECT_EQ(c.rtpPrinting(), RtpCode::kPrintDialogCancelled);  // the save dialog was cancelled
  EXPECT_TRUE(QFileInfo(ui.proposed).fileName().startsWith("现金日记账")) << ui.proposed.toStdString();
  EXPECT_TRUE(ui.printedTo.isEmpty());
  ui.answer = env.Path("chosen.pdf");
  ASSERT_EQ(c.rtpPrinting(), 0);
  EXPECT_TRUE(QFileInfo::exists(ui.answer));
  EXPECT_EQ(ui.printedTo, ui.answer);
  qputenv("GL_PRINT_PDF_FILE", saved);
}

TEST(PrintToPdf, FailedJobLeavesTheLastGoodFile) {
  PrintTestEnv env;
  auto grid = JournalGrid(40);
  TablePrintControl c;
  const QString pdf = env.Path("keep.pdf");
  c.SetPdfOutput(pdf);
  c.SetbrtpUseSetupDialog(false);
  c.SetobjrtpBodyGrid(grid.get());
  ASSERT_EQ(c.rtpPrinting(), 0);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  f.close();
  c.SetbFitPrintFlag(true);  // overlay printing without fit rows: refused by the layout
  c.SetlngrtpFitRows(0);
  ASSERT_EQ(c.rtpPrinting(), RtpCode::kNoPrinter);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), good);
  EXPECT_FALSE(QFile::exists(pdf + ".part"));
}

// A transverse paper is its sheet turned a quarter: paper 55 (A4_TRANSVERSE)
// comes out as a landscape A4 page when the report asks for portrait, and
// as a portrait one when it asks for landscape; plain A4 stays as asked.
TEST(PrintToPdf, TransverseA4PrintsOnA4TurnedAQuarter) {
  if (QProcess::execute("pdfinfo", {"-v"}) < 0) GTEST_SKIP() << "pdfinfo is not installed";
  struct Case {
    int paper;
    int orientation;  // 1 portrait, 0 landscape
    bool wide;        // the page wider than high
  };
  for (const Case& k : {Case{9, 1, false}, Case{55, 1, true}, Case{55, 0, false}, Case{9, 0, true}}) {
    PrintTestEnv env;
    auto grid = JournalGrid(5);
    TablePrintControl c;
    const QString pdf = PrintTestEnv::Artifacts() + QStringLiteral("/paper_%1_%2.pdf").arg(k.paper).arg(k.orientation);
    QFile::remove(pdf);
    c.SetPdfOutput(pdf);
    c.SetbrtpUseSetupDialog(false);
    bindSample(c, env, grid.get());
    c.SetlngrtpPaperSize(k.paper);
    c.SetlngrtpPaperOrient(k.orientation);
    ASSERT_EQ(c.rtpPrinting(), 0) << k.paper;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
    EXPECT_EQ(w > h, k.wide) << k.paper << " " << k.orientation << " " << w << "x" << h;
    EXPECT_NEAR(std::max(w, h), 841.89, 1.0) << k.paper;  // an A4 sheet either way
  }
}
