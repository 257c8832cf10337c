// A ledger window's report grid printed through the table print control:
// what prints is what the window shows — hidden rows and columns and the
// columns the window refuses stay out, joined heading cells print joined
// over the columns that show, the window's cell texts and the alignments
// hold. Read back from the PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "bookframe/ui/ReVivoPrintGrid.h"
#include "outside/ui/ReVivo.h"
#include "printctl/TablePrintControl.h"
#include "support/PdfText.h"

namespace {

// Date, digest, debit (amount, a hidden inner code, quantity), direction,
// and a note column the window refuses; two heading rows, three lines of
// which the second is hidden.
class ReVivoPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(7);
    grid.SetRows(2);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    const char* const heads[2][7] = {{"日期", "摘要", "借方", "借方", "借方", "方向", "备注"},
                                     {"日期", "摘要", "金额", "内码", "数量", "方向", "备注"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 7; ++c) grid.SetTextMatrix(r, c, QString::fromUtf8(heads[r][c]));
    grid.SetJoinCells(0, 0, 1, 0, true);
    grid.SetJoinCells(0, 1, 1, 1, true);
    grid.SetJoinCells(0, 2, 0, 4, true);
    grid.SetJoinCells(0, 5, 1, 5, true);
    grid.SetJoinCells(0, 6, 1, 6, true);
    const int widths[7] = {1000, 2400, 1600, 1200, 1200, 600, 1500};
    for (int c = 0; c < 7; ++c) grid.SetColWidth(c, widths[c]);
    grid.SetColWidth(3, 0);
    grid.SetColAlignment(2, ReVivo::kAlignNumber);
    grid.SetColAlignment(4, ReVivo::kAlignNumber);
    grid.SetColAlignment(5, ReVivo::kAlignDirection);
    grid.AddItem(QStringLiteral("01.05\t差旅费报销\t1234\tK01\t2\t借\t内部备注一"));
    grid.AddItem(QStringLiteral("01.06\t隐藏的一行\t99\tK02\t1\t借\t内部备注二"));
    grid.AddItem(QStringLiteral("01.09\t办公用品\t560\tK03\t\t贷\t内部备注三"));
    grid.SetRowHeight(3, 0);
    // The window formats the amounts and refuses its note column.
    QObject::connect(&grid, &ReVivo::cellTextQuery, [](int row, int col, QString* text) {
      if (row >= 2 && col == 2) *text = *text + QStringLiteral(".00");
    });
    QObject::connect(&grid, &ReVivo::columnQuery, [](int col, bool* allowed) {
      if (col == 6) *allowed = false;
    });
  }
  ReVivo grid;
};

TEST_F(ReVivoPrintTest, ThePrintedGridIsWhatTheWindowShows) {
  ReVivoPrintGrid print(grid);
  ASSERT_EQ(print.Rows(), 4);
  ASSERT_EQ(print.Cols(), 5);
  EXPECT_EQ(print.FixedRows(), 2);
  EXPECT_EQ(print.FixedCols(), 1);
  EXPECT_TRUE(print.IsExtendedGrid());
  EXPECT_EQ(print.GridRow(3), 4);
  EXPECT_EQ(print.GridCol(3), 4);
  EXPECT_EQ(print.TextMatrix(2, 2), QStringLiteral("1234.00"));
  EXPECT_EQ(print.TextMatrix(3, 1), QStringLiteral("办公用品"));
  EXPECT_EQ(print.ColWidth(1), 2400);
  // Alignment codes of an extended grid: 0 left, 1 right, 2 centred.
  EXPECT_EQ(print.ColAlignment(1), 0);
  EXPECT_EQ(print.ColAlignment(2), 1);
  EXPECT_EQ(print.ColAlignment(4), 2);

  const struct {
    int row, col;
    int r1, c1, r2, c2;
  } joins[] = {
      {0, 0, 0, 0, 1, 0},                      // 日期 over both heading rows
      {1, 0, 0, 0, 1, 0}, {0, 3, 0, 2, 0, 3},  // 借方 over 金额 and 数量, the hidden code left out
      {1, 2, 1, 2, 1, 2},                      // 金额 alone
      {1, 4, 0, 4, 1, 4},                      // 方向
      {0, 4, 0, 4, 1, 4},                      // beside a join of three columns
      {2, 2, 2, 2, 2, 2},                      // a data row is never joined
  };
  for (const auto& j : joins) {
    int r1, c1, r2, c2;
    print.GetJoinCells(j.row, j.col, r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({j.r1, j.c1, j.r2, j.c2})) << j.row << "," << j.col;
  }
}

TEST_F(ReVivoPrintTest, ThePdfHoldsTheShownCellsOnly) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath());
  const QString pdf = dir + QStringLiteral("/revivo_print.pdf");
  QFile::remove(pdf);
  ReVivoPrintGrid print(grid);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ctl.SetbrtpUseSetupDialog(false);
  ctl.SetobjrtpBodyGrid(&print);
  ASSERT_EQ(ctl.rtpPrinting(), 0);
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess::execute(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                     QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/revivo_print")});
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 1);
  const QString& page = pages[0];
  for (const char* shown :
       {"日期", "摘要", "借方", "金额", "数量", "方向", "差旅费报销", "1234.00", "办公用品", "560.00"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown << "\n" << qPrintable(page);
  for (const char* hidden : {"隐藏的一行", "99.00", "内码", "K01", "备注"})
    EXPECT_FALSE(page.contains(QString::fromUtf8(hidden))) << hidden << "\n" << qPrintable(page);
  // The joined heading prints once, above its two columns.
  EXPECT_EQ(page.count(QStringLiteral("借方")), 1) << qPrintable(page);
}

}  // namespace
