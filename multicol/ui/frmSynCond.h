// 综合多栏账查询条件: which comprehensive ledger to show, its auxiliary
// query type with the project class and item, the months and whether
// unposted vouchers count. OK runs the checks of the conditions engine and
// shows the first refusal; the dialog then stays with its entries.
#pragma once

#include <QDialog>

#include "multicol/ZhConditions.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmSynCond : public QDialog {
  Q_OBJECT
 public:
  explicit frmSynCond(LedgerEnv& env, QWidget* parent = nullptr);

  // Chooses ledger `name` (its fixed type shown and locked) and, from a
  // re-query, the conditions shown before.
  void Preset(const QString& name, const basSynDL::SynCondInput* previous = nullptr);
  // OK's work: the checks, their message, and acceptance when they pass.
  void Confirm();
  // cmdCond: the reference of the chosen auxiliary type; its choice's code
  // goes into txtCond.
  void Reference();

  QString Name() const;
  const basSynDL::SynCondInput& Input() const { return input_; }
  const basSynDL::SynCondResult& Result() const { return result_; }

  QComboBox* CboName() const { return cboName_; }
  QComboBox* CboAssType() const { return cboAssType_; }
  QComboBox* CboItemClass() const { return cboItemClass_; }
  QLineEdit* TxtCond() const { return txtCond_; }
  QComboBox* CboMonthStart() const { return cboMonthStart_; }
  QComboBox* CboMonthEnd() const { return cboMonthEnd_; }
  QCheckBox* ChkInclude() const { return chkInclude_; }
  QPushButton* CmdCond() const { return cmdCond_; }

 private:
  void nameChosen();
  void typeChosen();
  basSynDL::SynAss chosenType() const;
  QString chosenClass() const;  // the project class the dialog works on

  LedgerEnv& env_;
  QComboBox* cboName_ = nullptr;
  QComboBox* cboAssType_ = nullptr;
  QComboBox* cboItemClass_ = nullptr;
  QLineEdit* txtCond_ = nullptr;
  QComboBox* cboMonthStart_ = nullptr;
  QComboBox* cboMonthEnd_ = nullptr;
  QCheckBox* chkInclude_ = nullptr;
  QPushButton* cmdCond_ = nullptr;
  QStringList classCodes_;  // beside the class box's entries after "无"
  basSynDL::SynCondInput input_;
  basSynDL::SynCondResult result_;
};
