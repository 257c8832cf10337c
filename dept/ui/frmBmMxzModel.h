// The rows of a department detail-ledger window: the auxiliary ledgers'
// keyed book model with the department books' 24 cells and their style.
#pragma once

#include <memory>

#include "books/ui/KeyedBookModel.h"
#include "dept/DeptDetailCells.h"

namespace dept {

class DeptDetailModel : public books::KeyedBookModel {
  Q_OBJECT
 public:
  DeptDetailModel(DeptCellStyle style, QObject* parent = nullptr);

  const DeptCellStyle& Style() const { return style_; }
  // Digests of the lines carry these tails (none: plain digests); the rows
  // shown are drawn again.
  void SetDigestTails(std::shared_ptr<const books::DigestTails> tails);

 private:
  DeptCellStyle style_;
};

using books::PrintGridOf;

}  // namespace dept
