// The individual detail-ledger windows: 个人科目明细账 (frmGrkmmx), 个人部门明细账
// (frmGrBmmx), 个人明细账 (frmGrGrmx) and 个人三栏明细账 (frmGrmx), one class by
// book, on the keyed detail-ledger frame. The window holds its condition
// dialog, lets the user change the account, the department or the person
// on its title strip, finds a row, and drills from a line to its voucher
// and to the book's balance table.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "books/ui/KeyedDetailBook.h"
#include "individual/GrMxzCells.h"
#include "individual/ui/frmGrmxCond.h"

class LedgerEnv;
class QComboBox;
class QLabel;
class QLineEdit;

namespace individual {

// The rows of an individual detail-ledger window with their 26 cells.
using GrMxzModel = books::KeyedDetailModel<GrCellStyle>;

class frmGrmxBook : public books::KeyedDetailBook<frmGrmxBook, GrMxzBook, frmGrmxCond> {
  Q_OBJECT
 public:
  frmGrmxBook(LedgerEnv& env, std::unique_ptr<frmGrmxCond> cond, const QString& funcId,
              QWidget* parent = nullptr);

  // The pickers of the title strip: another account, department or person
  // runs the book anew with the same months.
  QComboBox* cboKm = PickerOf<QComboBox>("cboKm");
  QLineEdit* cboBm = PickerOf<QLineEdit>("cboBm");
  QLineEdit* cboPerson = PickerOf<QLineEdit>("cboPerson");
  QLabel* lblInfo = lblMsg;
  // The report key of the print services: "GrMxzKm", "GrMxzBm", "GrMxzGr",
  // "GrMxzSl".
  static QString PrintKeyOf(GrMxzBook book);
  // 查询: the dialog again with the window's choice; its OK runs the book
  // anew, its 取消 changes nothing.
  void AskConditions() override;

  // 总账: the book's balance table with this book's choice; answers the
  // arguments handed over.
  QVariantMap DrillBalance() { return DrillGeneral(); }
  // 定位 with the codes a find dialog left: the first row showing them
  // becomes current; false after "没有符合条件的记录！".
  bool FindKeys(const QString& dept, const QString& person, const QString& account = {});
  void rFind() override;

 protected:
  void Picked() override;
};

}  // namespace individual
