// Undo of posting: the account-set supervisor takes back the last posting
// run or every posting of the highest posted month, after his password.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class EngineReporter;
class LedgerEnv;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmunpost : public QDialog {
  Q_OBJECT

 public:
  // confirmPassword asks for the supervisor's password and answers true
  // only when it was accepted (it counts and reports wrong tries itself).
  // reporter: null for message boxes over this window.
  frmunpost(LedgerEnv& env, int month, std::function<bool()> confirmPassword, EngineReporter* reporter = nullptr,
            QWidget* parent = nullptr);
  ~frmunpost() override;

  int iMinm = 0;
  QRadioButton* optLast = nullptr;
  QRadioButton* optFirst = nullptr;
  QPushButton* cmdCommit = nullptr;
  QPushButton* cmdExit = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lbljiz = nullptr;
  QProgressBar* pbUnpost = nullptr;

  // 确定: the checks in order, then the run. Answers whether it ran.
  bool Commit();

  // The caption of the month-start option for a month text "yyyy.mm".
  static QString MonthStartCaption(const QString& monthText);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  EngineReporter& reporter();

  LedgerEnv& env_;
  std::function<bool()> confirmPassword_;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
};
