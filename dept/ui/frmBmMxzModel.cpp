// The department detail-ledger window's rows; see frmBmMxzModel.h.
#include "dept/ui/frmBmMxzModel.h"

namespace dept {

DeptDetailModel::DeptDetailModel(DeptCellStyle style, QObject* parent)
    : DeptDetailModel(std::move(style), bmmxz::kColumns, DeptDetailCell, parent) {}

DeptDetailModel::DeptDetailModel(DeptCellStyle style, int columns, CellRule cell, QObject* parent)
    : books::KeyedBookModel(
          columns, [this, cell = std::move(cell)](const books::BookRow& row, int col) { return cell(row, col, style_); },
          parent),
      style_(std::move(style)) {}

void DeptDetailModel::SetDigestTails(std::shared_ptr<const books::DigestTails> tails) {
  style_.base.tails = std::move(tails);
  Redraw();
}

}  // namespace dept
