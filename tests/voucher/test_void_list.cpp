// The list of voided vouchers opens wide enough to show every column whole.
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "voucher/ui/frmPzzl.h"

// Shows the list with a long name and a four-digit number among its rows, then measures each
// header and cell text in the grid's own font against its column width.
TEST(VoidVoucherList, EveryColumnIsWholeAtTheDefaultSize) {
  QList<PzRenumber::VoidedVoucher> rows;
  rows.push_back({"2026-03-10", 1, "转", 12, "王会计长名字", true});
  rows.push_back({"2026-03-11", 1, "转", 1234, "李", true});
  frmPzzl dlg(rows);
  dlg.show();
  auto* grid = dlg.findChild<QTableWidget*>();
  ASSERT_NE(grid, nullptr);
  int used = 0;
  for (int c = 0; c < grid->columnCount(); ++c) {
    const QString header = grid->horizontalHeaderItem(c)->text();
    EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(header)) << header.toStdString();
    for (int r = 0; r < grid->rowCount(); ++r) {
      EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(grid->item(r, c)->text()))
          << r << "," << c;
    }
    // The widths are summed because columns that are each wide enough could still run past the
    // viewport together and be cut off at the right.
    used += grid->columnWidth(c);
  }
  EXPECT_LE(used, grid->viewport()->width());  // no column cut off at the right
  if (const QString dir = qEnvironmentVariable("GL_ARTIFACTS"); !dir.isEmpty())
    dlg.grab().save(dir + "/void_voucher_list.png");
}
