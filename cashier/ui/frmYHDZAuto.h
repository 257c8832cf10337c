// 自动对账: the options of an automatic matching run.
#pragma once

#include <QDialog>

#include "cashier/MatchWalk.h"
#include "outside/ui/WidgetReporter.h"

class LedgerEnv;
class QCheckBox;
class QLineEdit;

class frmYHDZAuto : public QDialog {
  Q_OBJECT
 public:
  // debitDirection chooses the caption of the amount rule.
  frmYHDZAuto(LedgerEnv& env, bool debitDirection, QWidget* parent = nullptr);

  // After 确定.
  const BankMatch::Options& Result() const { return result_; }

  QLineEdit* CutOffBox() const { return text1_; }
  QLineEdit* DaysBox() const { return text2_; }
  QCheckBox* DateOption() const { return check1_; }
  QCheckBox* SettleOption() const { return check2_; }
  QCheckBox* TicketOption() const { return check3_; }

 private:
  void confirm();

  LedgerEnv& env_;
  WidgetReporter reporter_{this};  // a bad date in a box
  BankMatch::Options result_;
  QLineEdit *text1_ = nullptr, *text2_ = nullptr;
  QCheckBox *check1_ = nullptr, *check2_ = nullptr, *check3_ = nullptr;
};
