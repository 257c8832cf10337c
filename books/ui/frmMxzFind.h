// The detail ledger's filter dialog "明细账过滤条件": which voucher lines of
// the shown book stay visible. Typed archive names become codes.
#pragma once

#include <QDialog>

#include "books/BookFilter.h"
#include "books/UserItems.h"

class LedgerEnv;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace books {

class frmMxzFind : public QDialog {
  Q_OBJECT
 public:
  explicit frmMxzFind(LedgerEnv& env, QWidget* parent = nullptr);

  const RowFilter& Filter() const { return filter_; }
  bool Confirm();

  QLineEdit* txtBeginDate = nullptr;
  QLineEdit* txtEndDate = nullptr;
  QComboBox* cboSign = nullptr;
  QLineEdit* txtNo = nullptr;
  QLineEdit* txtNo2 = nullptr;
  QLineEdit* txtDigest = nullptr;
  QLineEdit* txtM1 = nullptr;
  QLineEdit* txtM2 = nullptr;
  QLineEdit* txtDept = nullptr;
  QPushButton* cmdZdy = nullptr;  // "自定义项..."
  // The user-defined item values the dialog "自定义项" hands over.
  UserItemValues sDefine;

 private:
  bool Refuse(QLineEdit* box, const QString& text);
  LedgerEnv& env_;
  RowFilter filter_;
};

}  // namespace books
