// 打印部门多栏账: prints or previews the department multi-column ledgers of
// one parent account over a range of months without opening the ledger
// window, for each department with balances under it or for the one chosen
// (its sub-departments taken in), all into one document.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "books/ui/KeyedPrnDialog.h"
#include "multicol/ui/DlPrint.h"

class LedgerEnv;
class QLineEdit;
class QToolButton;

namespace books {
class DigestTails;
}

namespace dept {

inline const QString kDlPrnFunc = QStringLiteral("GL110302");
inline const QString kNoDlPrnAccounts = QStringLiteral("无部门核算末级科目，不能打印部门多栏账！");

class frmBmDlPrn : public books::KeyedPrnDialog {
  Q_OBJECT
 public:
  explicit frmBmDlPrn(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmBmDlPrn() override;

  QComboBox* cboKm = nullptr;  // the parent accounts, "code name"
  QLineEdit* txtDept = nullptr;
  QToolButton* cmdDept = nullptr;

  // 打印 / 预览: the department check ("部门非法！"), then the batch. Its
  // result (printed false after a refusal or "没有可打印的数据！").
  basPrnUse::DlBatchResult Run(books::PrintMode mode);

 private:
  void Setup();
  std::shared_ptr<const books::DigestTails> digest_;
};

// Opens the window modally, unless the set has no parent account of
// department accounting (kNoDlPrnAccounts told). The menu holds GL110302
// while it runs.
void ShowBmDlPrn(LedgerEnv& env, QWidget* owner);

// Registers 打印部门多栏账 with LedgerWindows, the name the multi-column
// print launcher opens for its department kind. env answers the
// environment at the time of the call (null before login).
void RegisterDeptMultiPrintWindows(std::function<LedgerEnv*()> env);

}  // namespace dept
