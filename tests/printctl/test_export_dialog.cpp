// The save dialog of 输出 proposes a workbook, not the report format at the
// head of the list that no program here reads.
#include <gtest/gtest.h>

#include <QFileDialog>

#include "printctl/ui/PrintUi.h"
#include "support/ModalAnswer.h"

TEST(ExportDialog, ProposesTheWorkbookFormat) {
  PrintUi ui;
  QString proposed;
  auto watch = WhenRefShows([&](QWidget* w) {
    if (auto* dialog = qobject_cast<QFileDialog*>(w)) proposed = dialog->selectedNameFilter();
    w->close();
  });
  QString path;
  int format = -1;
  const QStringList filters = {QStringLiteral("Corvane Report File(*.rep)"), QStringLiteral("CSV 文本(*.csv)"),
                               QStringLiteral("XLSX 工作簿(*.xlsx)")};
  EXPECT_FALSE(ui.ChooseExportFile(filters, path, format));  // closed: nothing chosen
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(proposed, QStringLiteral("XLSX 工作簿(*.xlsx)"));
}
