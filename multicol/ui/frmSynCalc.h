// 定义计算栏: one calculated column of the definition frmSynDef edits: its
// name and a formula of up to four operands (a group's sub-column or its
// 借合计, 贷合计, 余额, each as amount, quantity or foreign amount) joined by
// + - * /, read strictly left to right as the computation does. 确定 writes
// the column into the definition under edit; nothing is stored here.
#pragma once

#include <QDialog>
#include <array>

#include "multicol/ZhDefChecks.h"

class QComboBox;
class QLineEdit;
class frmSynDef;

class frmSynCalc : public QDialog {
  Q_OBJECT
 public:
  // `editing` is the column's index in the definition, -1 for a new one.
  frmSynCalc(frmSynDef& owner, int editing);

  // Operator `i` (0..2) chosen by the user as entry `index` of its list:
  // a non-empty one opens the next operand, the empty one closes every
  // operand after it.
  void ChooseOperator(int i, int index);
  // 确定: the checks, then the column into the definition; false when
  // refused (the window stays).
  bool Confirm();

  QLineEdit* TxtCalcName() const { return txtCalcName_; }
  QComboBox* CboFomular(int i) const { return cboFomular_[i]; }
  QComboBox* CboDetail(int i) const { return cboDetail_[i]; }
  QComboBox* CboMark(int i) const { return cboMark_[i]; }

 private:
  void load();
  void enableFrom(int i, bool enabled);
  void info(const QString& text);

  frmSynDef& owner_;
  basSynDL::SynDef& def_;
  int editing_;
  QLineEdit* txtCalcName_ = nullptr;
  std::array<QComboBox*, 4> cboFomular_{};
  std::array<QComboBox*, 4> cboDetail_{};
  std::array<QComboBox*, 3> cboMark_{};
};
