// The rows of a department detail-ledger window: the auxiliary ledgers'
// keyed book model with the department books' 24 cells and their style. The
// project detail ledgers show their 27 cells through the same model with
// their own cell rule.
#pragma once

#include <functional>
#include <memory>

#include "books/ui/KeyedBookModel.h"
#include "dept/DeptDetailCells.h"

namespace dept {

class DeptDetailModel : public books::KeyedBookModel {
  Q_OBJECT
 public:
  // The cell `col` of a row in a style.
  using CellRule = std::function<QString(const books::BookRow& row, int col, const DeptCellStyle& style)>;
  DeptDetailModel(DeptCellStyle style, QObject* parent = nullptr);
  DeptDetailModel(DeptCellStyle style, int columns, CellRule cell, QObject* parent = nullptr);

  const DeptCellStyle& Style() const { return style_; }
  // Digests of the lines carry these tails (none: plain digests); the rows
  // shown are drawn again.
  void SetDigestTails(std::shared_ptr<const books::DigestTails> tails);

 private:
  DeptCellStyle style_;
};

using books::PrintGridOf;

}  // namespace dept
