// The project detail-ledger windows: 项目明细账 (frmXmMxz), 项目科目明细账
// (frmXmKmMxz), 项目三栏明细账 (frmXmSLMxz) and 项目分类明细账 (frmXmFLMxz),
// one class by book, on the keyed detail-ledger frame. The window holds its
// condition dialog, runs the book
// into its grid and drills from a line to its voucher and up to the book's
// project general ledger.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "books/ui/KeyedDetailBook.h"
#include "project/XmMxz.h"
#include "project/ui/frmXmMxzCon.h"

class LedgerEnv;
class QComboBox;
class QLineEdit;

namespace project {

class frmXmMxzBook : public books::KeyedDetailBook<frmXmMxzBook, XmMxzBook, frmXmMxzCon> {
  Q_OBJECT
 public:
  frmXmMxzBook(LedgerEnv& env, std::unique_ptr<frmXmMxzCon> cond, const QString& funcId,
               QWidget* parent = nullptr);

  // The account of the book (not 项目明细账), the project (项目明细账,
  // 项目三栏明细账) and the department (项目明细账): another one chosen here
  // runs the book anew with the same months.
  QComboBox* cboKm = PickerOf<QComboBox>("cboKm");
  QLineEdit* RefGridXm = PickerOf<QLineEdit>("RefGridXm");
  QLineEdit* RefGridBm = PickerOf<QLineEdit>("RefGridBm");

  // 查询: the dialog again with the window's boxes; its OK runs the book
  // anew.
  void AskConditions() override;

  // 总账: the book's project general ledger with this book's conditions;
  // nothing without a data row. Answers the arguments handed over.
  QVariantMap DrillGeneral();
};

}  // namespace project
