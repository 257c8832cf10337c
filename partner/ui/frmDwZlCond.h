// 客户往来账龄 / 供应商往来账龄 conditions: the account, the statistic
// object with one object or a range, the cut-off date, the currency, aging
// by bill or voucher date, all or uncleared lines, unposted vouchers, and
// the aging ranges shown read-only with their editor 账龄区间设置 a click
// away. 确定 checks the input and keeps what the result window loads.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "partner/PartnerAgeConditions.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace partner {

class frmSetRange;

class frmDwZlCond : public QDialog {
  Q_OBJECT

 public:
  frmDwZlCond(LedgerEnv& env, AgeKind kind, QWidget* parent = nullptr);
  ~frmDwZlCond() override;

  const AgeKind CusorSup;
  // "客户往来账龄" / "供应商往来账龄": the caption and the tag.
  QString CusStr() const;
  bool HasAccounts() const;
  // Checks the boxes; false after the message (focus on the box at fault).
  bool Check();
  const AgeChoice& Chosen() const { return chosen_; }
  // The object kind chosen and its caption over the result window's list.
  const AgeObjectEntry& ObjectKind() const;
  // The account list's entries, for the result window's own list.
  QStringList AccountEntries() const;
  // Tests: the editor is handed to `open` instead of shown modally.
  std::function<void(frmSetRange&)> OnRangeEditor;
  // Reads the stored ranges into the read-only list again.
  void ShowRanges();

  QComboBox* cboKm = nullptr;
  QComboBox* cboClass = nullptr;
  QLineEdit* txtRange1 = nullptr;
  QLineEdit* txtRange2 = nullptr;
  QToolButton* cmdRange[2] = {};
  QCheckBox* chkRange = nullptr;
  QLineEdit* txtLastDate = nullptr;
  QToolButton* cmdCal = nullptr;
  QComboBox* cboWB = nullptr;
  QRadioButton* optOccurDate = nullptr;
  QRadioButton* optBillDate = nullptr;
  QRadioButton* optSYWL = nullptr;
  QRadioButton* optLQ_NO = nullptr;
  QCheckBox* chkInclude = nullptr;
  QTableWidget* grdQJ = nullptr;
  QPushButton* ComdZL = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancal = nullptr;

 public slots:
  void accept() override;
  void ShowRangeEditor();

 private:
  void AccountChosen();
  void KindChosen();
  void Pick(int box);
  void PickDate();

  LedgerEnv& env_;
  std::vector<AgeObjectEntry> kinds_;
  AgeChoice chosen_;
};

}  // namespace partner
