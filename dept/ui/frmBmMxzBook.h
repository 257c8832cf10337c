// The department detail-ledger windows: 部门科目明细账 (frmBmKmMXZ), 部门明细账
// (frmBmMxz) and 部门三栏明细账 (frmBmSLMxz), one class by book, on the
// keyed detail-ledger frame. The window holds its condition dialog, runs
// the book into its grid and drills from a line to its voucher and up to
// the book's general ledger.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "books/ui/KeyedDetailBook.h"
#include "dept/DeptDetail.h"
#include "dept/DeptDetailCells.h"
#include "dept/ui/frmBmMxzCon.h"

class LedgerEnv;
class QComboBox;
class QLineEdit;

namespace dept {

// The rows of a department detail-ledger window in the department cells'
// style (the project detail ledgers show theirs through the same style).
using DeptDetailModel = books::KeyedDetailModel<DeptCellStyle>;

class frmBmMxzBook : public books::KeyedDetailBook<frmBmMxzBook, DeptDetailBook, frmBmMxzCon> {
  Q_OBJECT
 public:
  frmBmMxzBook(LedgerEnv& env, std::unique_ptr<frmBmMxzCon> cond, const QString& funcId,
               QWidget* parent = nullptr);

  // The account (部门科目明细账, 部门三栏明细账) and the department (部门明细账,
  // 部门三栏明细账) of the book: another one chosen here runs the book anew
  // with the same months.
  QComboBox* cboKm = PickerOf<QComboBox>("cboKm");
  QLineEdit* RefGridBm = PickerOf<QLineEdit>("RefGridBm");

 protected:
  QString KeyCaption(const DeptDetailCheck& c) const override;
  void MorePrintArgs(const DeptDetailCheck& c, mdlBmXmPrint::PrintArgs& args) const override;
};

}  // namespace dept
