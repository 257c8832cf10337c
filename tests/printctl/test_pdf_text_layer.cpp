// A printed file's text reads as it was printed: the character maps the
// PDF writer gives radicals (⽉ for 月, since the fonts draw both with one
// glyph) are mended to the ideographs, and nothing else in the file moves.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "printctl/MemoryPrintGrid.h"
#include "printctl/PdfTextLayer.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"

namespace {

TEST(PdfTextLayer, ARadicalStandsForTheIdeographItsGlyphDraws) {
  const struct {
    char16_t from, to;
  } cases[] = {
      {0x2F49, 0x6708},                    // ⽉ 月
      {0x2F45, 0x65B9},                    // ⽅ 方
      {0x2F6C, 0x76EE},                    // ⽬ 目
      {0x2F3E, 0x6237},                    // ⼾ 户, the simplified form the fonts draw
      {0x2EDA, 0x9875},                    // ⻚ 页
      {0x2ED4, 0x95E8},                    // ⻔ 门
      {0x2EA0, 0x6C11},                    // ⺠ 民
      {0x6708, 0x6708},                    // an ideograph stays
      {0x0041, 0x0041}, {0x2E80, 0x2E80},  // a radical no ideograph shares its glyph with
  };
  for (const auto& c : cases) EXPECT_EQ(int(PdfTextLayer::Ideograph(c.from)), int(c.to)) << int(c.from);
}

TEST(PdfTextLayer, OnlyTheCharactersOfTheMapsChangeAndTheFileKeepsItsLength) {
  QTemporaryDir dir;
  const QString file = dir.filePath("maps.pdf");
  const QByteArray before =
      "1 0 obj\n<< /Length 20 >>\nstream\n[<2F49>] TJ <2F49>\nendstream\n"
      "2 0 obj\nstream\n/CIDInit /ProcSet findresource begin\nbegincmap\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
      "2 beginbfchar\n<2F49> <2F49>\n<0007> <6708>\nendbfchar\n"
      "4 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<90E8> <2EDA> <2f45>]\n"
      "<0004> <0004> <2F3E>\n<0005> <0006> <2F49>\nendbfrange\nendcmap\nendstream\n"
      "3 0 obj <2F49> endobj\n";
  const QByteArray after =
      "1 0 obj\n<< /Length 20 >>\nstream\n[<2F49>] TJ <2F49>\nendstream\n"
      "2 0 obj\nstream\n/CIDInit /ProcSet findresource begin\nbegincmap\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
      "2 beginbfchar\n<2F49> <6708>\n<0007> <6708>\nendbfchar\n"
      "4 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<90E8> <9875> <65B9>]\n"
      "<0004> <0004> <6237>\n<0005> <0006> <2F49>\nendbfrange\nendcmap\nendstream\n"
      "3 0 obj <2F49> endobj\n";
  // The file is read a megabyte at a time: a map at its start, one whose
  // first word spans two blocks, one that ends in the next block, and two
  // maps in one file.
  const QByteArray filler(1 << 20, ' ');
  const struct {
    QByteArray head;
    int copies;
  } cases[] = {
      {"", 1}, {filler.left(filler.size() - 117), 1}, {filler.left(filler.size() - 300), 1}, {"", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head.size());
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.head + before.repeated(c.copies));
    }
    QString error;
    ASSERT_TRUE(PdfTextLayer::Mend(file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The codes of glyphs, the page's own text and a range of several
    // characters (whose first the others follow) are left.
    EXPECT_EQ(f.readAll(), c.head + after.repeated(c.copies));
  }
}

TEST(PdfTextLayer, AFileThatCannotBeOpenedIsSaid) {
  QString error;
  EXPECT_FALSE(PdfTextLayer::Mend(QStringLiteral("/nonexistent/dir/x.pdf"), &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("打开文件/nonexistent/dir/x.pdf失败"))) << error.toStdString();
}

TEST(PdfTextLayer, APrintedBooksTextReadsItsIdeographs) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  MemoryPrintGrid grid(4, 1);
  grid.AddRow({"月份", "方向", "科目", "客户"});
  grid.AddRow({"01", "借", "应收账款", "北京门店"});
  grid.AddRow({"02", "贷", "第1页", "民生银行"});
  const QString pdf = PrintTestEnv::Artifacts() + "/text_layer.pdf";
  TablePrintControl c;
  c.SetPdfOutput(pdf);
  c.SetbrtpUseSetupDialog(false);
  c.SetobjrtpBodyGrid(&grid);
  ASSERT_EQ(c.rtpPrinting(), 0);
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  for (const char* word : {"月份", "方向", "科目", "客户", "北京门店", "第1页", "民生银行", "应收账款"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " in\n" << text.toStdString();
}

}  // namespace
