// 条件录入窗: the display filter of the cashier windows. The caller hands in
// its current values and reads the chosen ones back; the dialog filters
// nothing itself. The reconciliation window (kind 4) chooses several
// settlement styles from a list with a last entry "无"; the others one from
// a drop-down list.
#pragma once

#include <QDialog>

#include "cashier/MatchFilter.h"
#include "outside/ui/WidgetReporter.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

class frmYHFilter : public QDialog {
  Q_OBJECT
 public:
  // Caller kinds.
  enum Kind { kBankOpening = 1, kCompanyOpening, kStatement, kReconcile, kQuery, kLongOutstanding };

  frmYHFilter(LedgerEnv& env, int kind, const BankMatch::FilterValues& current, QWidget* parent = nullptr);

  // After 确定: the chosen values (`active` false when 取消过滤 was ticked,
  // the other values then as they were).
  const BankMatch::FilterValues& Values() const { return values_; }
  // Hides 取消过滤 (a find uses the same boxes).
  void HideCancelBox();

  // The boxes, for tests.
  QCheckBox* CancelBox() const { return check1_; }
  QLineEdit* FromBox() const { return text1_; }
  QLineEdit* ToBox() const { return text2_; }
  QLineEdit* TicketBox() const { return text3_; }
  QLineEdit* AmountBox() const { return text4_; }
  QListWidget* StyleList() const { return list1_; }
  QComboBox* StyleCombo() const { return combo1_; }
  QRadioButton* SideOption(int i) const { return options_[i]; }

 public slots:
  void EnableFrame();
  void DisableFrame();

 protected:
  // F2 in a date box opens the calendar under it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void confirm();

  LedgerEnv& env_;
  WidgetReporter reporter_{this};  // a bad date in a box
  int kind_;
  BankMatch::FilterValues values_;
  QCheckBox* check1_ = nullptr;
  QGroupBox* frame_ = nullptr;
  QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text3_ = nullptr, *text4_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QListWidget* list1_ = nullptr;
  QRadioButton* options_[3] = {};
};
