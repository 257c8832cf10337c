// The conditions of the digest summary: account, department and project
// item (where the account keeps them), the month range, closing bounds and
// how many leading characters of the digest form a group.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "posting/Zyhz.h"

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmZYHZcon : public QDialog {
  Q_OBJECT

 public:
  frmZYHZcon(LedgerEnv& env, EngineReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~frmZYHZcon() override;

  // 确认: the checks; the conditions when they pass (and the dialog accepted).
  std::optional<Zyhz::Cond> Confirm();
  // Enter in the account box: resolves it and enables the department and
  // project boxes the account keeps.
  void AccountEntered();

  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtKm = nullptr;
  QLineEdit* txtBm = nullptr;
  QLineEdit* txtXm = nullptr;
  QLineEdit* txtYe1 = nullptr;
  QLineEdit* txtYe2 = nullptr;
  QLineEdit* txtZyLen = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  std::optional<Zyhz::Cond> cond;

 private:
  EngineReporter& reporter();
  LedgerEnv& env_;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
};
