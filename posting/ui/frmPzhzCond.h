// The conditions of the voucher summary by account: month, voucher type,
// maker, deepest grade, in- or off-balance accounts, a number or date range
// and the posting state.
#pragma once

#include <QDialog>
#include <optional>

#include "posting/Pzhz.h"

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QGroupBox;

class frmPzhzCond : public QDialog {
  Q_OBJECT

 public:
  frmPzhzCond(LedgerEnv& env, EngineReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~frmPzhzCond() override;

  // 汇总: the checks, then the search. The conditions when vouchers match;
  // nothing (and the message said) otherwise.
  std::optional<PzhzModule::Cond> Search();
  // The conditions as typed.
  PzhzModule::CondInput Input() const;
  // The texts the summary window's title uses.
  QString MonthText() const;
  QString SignName() const;  // the type's name, "" for 全部

  QComboBox* cboMonth = nullptr;
  QComboBox* cboSign = nullptr;
  QComboBox* cboZDName = nullptr;
  QLineEdit* txtEndKmgrade = nullptr;
  QGroupBox* Frame3 = nullptr;
  QRadioButton* optBw = nullptr;
  QRadioButton* optBn = nullptr;
  QRadioButton* Option1 = nullptr;  // 凭证号
  QRadioButton* Option2 = nullptr;  // 日期
  QLineEdit* txtNo = nullptr;
  QLineEdit* txtNo1 = nullptr;
  QLineEdit* txtStartDate = nullptr;
  QLineEdit* txtEndDate = nullptr;
  QRadioButton* Option3 = nullptr;  // 已记账凭证
  QRadioButton* Option4 = nullptr;  // 未记账凭证
  QRadioButton* Option5 = nullptr;  // 全部
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

  std::optional<PzhzModule::Cond> cond;  // of the last successful search

 private:
  EngineReporter& reporter();
  void rangeMode();
  LedgerEnv& env_;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
};
