// 预览 of a book or a summary opens a preview that stays until the user
// closes it. The print functions keep their control, rows and title tables
// on their own stack, so the preview must hold the call until it closes;
// before, the preview was shut and its tables dropped as the call returned,
// and the user saw nothing.
#include <QApplication>
#include <QTableWidget>
#include <functional>

#include "BooksFixture.h"
#include "books/ui/RjzPrint.h"
#include "books/ui/ZzPrint.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/CPreview.h"
#include "printctl/ui/PrintUi.h"
#include "support/ModalAnswer.h"

namespace bookstest {
namespace {

std::unique_ptr<MemoryPrintGrid> SmallGrid() {
  auto grid = std::make_unique<MemoryPrintGrid>(3, 1);
  grid->AddRow({QStringLiteral("日期"), QStringLiteral("摘要"), QStringLiteral("金额")});
  for (int i = 1; i <= 5; ++i)
    grid->AddRow({QStringLiteral("2024.01.%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("提现"),
                  QStringLiteral("1,000.00")});
  for (int c = 0; c < 3; ++c) grid->SetColWidth(c, 1800);
  return grid;
}

class PreviewStaysTest : public BooksTest {};

TEST_P(PreviewStaysTest, EveryPreviewStaysOpenUntilTheUserClosesIt) {
  PrintUi ui;
  TablePrintControl::SetDefaultUi(&ui);
  QTableWidget table(2, 2);
  table.setHorizontalHeaderLabels({QStringLiteral("科目"), QStringLiteral("金额")});
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) table.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1").arg(r * 2 + c)));

  const struct {
    const char* what;
    std::function<int(MemoryPrintGrid&)> preview;
  } cases[] = {
      {"journal", [&](MemoryPrintGrid& g) {
         books::PrintJob job;
         job.format = QStringLiteral("GLRjzJe");
         job.titles = {QStringLiteral("现金日记账")};
         return books::PrintGrid(Env(), true, g, nullptr, job, nullptr);
       }},
      {"general ledger", [&](MemoryPrintGrid& g) {
         ZzPrint::Job job;
         job.mode = 2;
         return ZzPrint::Print(Env(), job, g, QStringLiteral("Je"), ZzPrint::Titles(Env(), QStringLiteral("1001"), false));
       }},
      {"summary table (opening balances, closing report)", [&](MemoryPrintGrid&) {
         PostingPrint::PrintTable(Env(), table, {QStringLiteral("期初余额")}, QStringLiteral("GLPzhzJe"), 2, nullptr);
         return 0;
       }},
  };
  for (const auto& c : cases) {
    bool shown = false;
    QString pane;
    auto watch = WhenRefShows([&](QWidget* w) {
      if (auto* frame = qobject_cast<CPreview*>(w)) {
        shown = frame->isVisible();
        pane = frame->PagePane();
        frame->grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/preview_stays_") +
                           QString::number(static_cast<int>(GetParam())) + QLatin1Char('_') +
                           QString::fromLatin1(c.what).left(7) + QStringLiteral(".png"));
      }
      w->close();
    });
    auto grid = SmallGrid();
    EXPECT_EQ(c.preview(*grid), 0) << c.what;
    EXPECT_TRUE(watch->shown) << c.what << ": no preview came while the call ran";
    EXPECT_TRUE(shown) << c.what;
    EXPECT_EQ(pane, QStringLiteral("页数：1/1")) << c.what;
  }
  TablePrintControl::SetDefaultUi(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, PreviewStaysTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
