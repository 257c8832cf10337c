// The small dialogs of the opening balance window: the print range and the
// clearing window (its account finder is the summaries' AccountFindDialog).
#pragma once

#include <QDialog>

#include "opening/QcPrint.h"

class LedgerEnv;
class QCheckBox;
class QLineEdit;
class QSpinBox;

// "选择范围": account and grade range of a print.
class frmQcYePrn : public QDialog {
  Q_OBJECT
 public:
  frmQcYePrn(LedgerEnv& env, QWidget* parent = nullptr);
  QLineEdit *txtStartKm = nullptr, *txtEndKm = nullptr;
  QSpinBox *txtStartGrade = nullptr, *txtEndGrade = nullptr;
  QCheckBox* chkExist = nullptr;
  Qc::PrintRange range;
  // 确认: checks the boxes; true (and accepted) when they hold a range.
  bool Confirm();

 private:
  bool checkAccount(QLineEdit* box, QString& code);
  LedgerEnv& env_;
};

// "期初余额清零": clears the openings of a non-leaf account whose
// sub-accounts cancel out.
class frmClearQc : public QDialog {
  Q_OBJECT
 public:
  frmClearQc(LedgerEnv& env, const Qc::Layout& layout, QWidget* parent = nullptr);
  QLineEdit* txtKm = nullptr;
  bool Cleared() const { return cleared_; }
  void Confirm();

 private:
  LedgerEnv& env_;
  Qc::Layout layout_;
  bool cleared_ = false;
};
