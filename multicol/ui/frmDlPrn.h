// "打印多栏账": prints or previews one general multi-column ledger as a book
// over a range of months without opening its display window, and sets up
// its page. The launcher ShowDlPrn opens it (and the department and
// project ledgers' print windows of their subsystems).
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "books/ui/BookPrint.h"
#include "multicol/ui/DlPrint.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace basDLZ {
class DlLedger;
}

class frmDlPrn : public QDialog {
  Q_OBJECT
 public:
  explicit frmDlPrn(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmDlPrn() override;

  QComboBox* cboDlz = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QCheckBox* chkHaveQc = nullptr;    // "有期初余额但本期无发生也打印"
  QCheckBox* chkAllNone = nullptr;   // "无期初余额,本期无发生也打"
  QCheckBox* chkLastPage = nullptr;  // "若最后一页未满页也打印"
  QPushButton* cmdSetup = nullptr;
  QPushButton* cmdCommit = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdExit = nullptr;
  QLabel* lblInfo = nullptr;

  // Prints or previews the chosen ledger over the chosen months; the
  // batch's result (printed false when the ledger is gone or had nothing
  // to print).
  basPrnUse::DlBatchResult Run(books::PrintMode mode);
  // Prints into this PDF file without asking (tests, the file print).
  void SetPdfOutput(const QString& file) { pdf_ = file; }
  // Page setup; on pre-printed forms the paper format is asked first.
  void Setup();

 private:
  int MonthOf(const QComboBox* combo) const;
  LedgerEnv& env_;
  QString pdf_;
};

namespace basPrnUse {

// The print windows of the department and project multi-column ledgers, as
// their subsystems register them with LedgerWindows.
inline const QString kDeptDlPrn = QStringLiteral("打印部门多栏账");
inline const QString kProjectDlPrn = QStringLiteral("打印项目多栏账");

// The menu launcher of the multi-column batch prints: kind 1 opens
// "打印多栏账" modally when ledgers are defined ("没有定义多栏账，不能打印多栏账！"
// otherwise); kinds 2 and 3 open their subsystem's window by name. The
// caller holds the kind's function while it runs.
void ShowDlPrn(LedgerEnv& env, basDLZ::DlPrintKind kind, QWidget* owner);

// The boxes the keyed batch print windows (department, project) share: the
// months the books offer, both at the login month, the end never before
// the start; 无期初余额,本期无发生也打 checks and locks 有期初余额但本期无发生也打印,
// which pages numbered by the year never offer, and which checks 若最后一页
// 未满页也打印.
void SetUpBatchBoxes(LedgerEnv& env, QComboBox* start, QComboBox* end, QCheckBox* allNone, QCheckBox* haveQc,
                     QCheckBox* lastPage);

}  // namespace basPrnUse
