// The department detail-ledger window's rows; see frmBmMxzModel.h.
#include "dept/ui/frmBmMxzModel.h"

namespace dept {

// The cell rule captures this and reads style_ at each call, so new digest tails show at the next
// draw. The base is constructed before style_, so the rule must not be called until construction
// is done.
DeptDetailModel::DeptDetailModel(DeptCellStyle style, QObject* parent)
    : books::KeyedBookModel(
          bmmxz::kColumns, [this](const books::BookRow& row, int col) { return DeptDetailCell(row, col, style_); },
          parent),
      style_(std::move(style)) {}

void DeptDetailModel::SetDigestTails(std::shared_ptr<const books::DigestTails> tails) {
  style_.base.tails = std::move(tails);
  Redraw();
}

}  // namespace dept
