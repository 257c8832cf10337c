// The period picker of the renumbering command: one month of the login year,
// preset to the login month.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

class frmQJ : public QDialog {
  Q_OBJECT

 public:
  // `months`: the twelve month texts, item n-1 = period n; `loginPeriod`
  // 1..12 is preselected.
  frmQJ(const QStringList& months, int loginPeriod, QWidget* parent = nullptr);

  QComboBox* Combo1() const { return Combo1_; }
  QPushButton* Command1() const { return Command1_; }  // 确定
  QPushButton* Command2() const { return Command2_; }  // 取消
  // True unless 确定 ended the window.
  bool DlgCancel() const { return dlgCancel_; }
  // The chosen period 1..12 (0 while cancelled).
  int PickResult1() const { return pickResult1_; }

 private:
  QComboBox* Combo1_;
  QPushButton* Command1_;
  QPushButton* Command2_;
  bool dlgCancel_ = true;
  int pickResult1_ = 0;
};
