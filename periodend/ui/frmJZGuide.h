// The closing wizard 结账: choose the month, run its work check, read and
// print the monthly work report, close the first open month. Ctrl+Shift+F6
// on the first page reopens the last closed month for the supervisor.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "outside/PasswordAttempts.h"
#include "periodend/MonthEnd.h"
#include "posting/ui/ReconReporter.h"

class LedgerEnv;
class LoginSession;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class frmJZGuide : public QDialog {
  Q_OBJECT

 public:
  // `verify` checks the supervisor's password (the login object's hash);
  // `login` (may be null) learns the closed month.
  frmJZGuide(LedgerEnv& env, LoginSession* login, PasswordAttempts::Verifier verify, QWidget* parent = nullptr);

  int Page() const;
  int ChosenMonth() const { return chosen_; }
  int FirstOpen() const { return firstOpen_; }
  void ChooseMonth(int month);
  // The buttons of the current page.
  void Next();
  void Prev();
  void Finish();
  // The hidden undo of closing (acts on the first page only).
  void UndoClose();
  // How the password is asked (the input box by default); sets *cancelled.
  std::function<QString(bool* cancelled)> AskPassword;

  QTableWidget* MonthGrid() const { return grid1_; }
  QTableWidget* ReportGrid() const { return grid2_; }
  QLabel* PageText(int page) const;
  QLabel* StepState(int i) const { return states_[static_cast<std::size_t>(i)]; }
  // The step list: 开始结账, 核对账簿, 月度工作报告, 完成结账; the current step bold.
  static constexpr int kSteps = 4;
  QLabel* StepCaption(int i) const { return stepCaptions_[static_cast<std::size_t>(i)]; }
  QPushButton* FinishButton() const { return finish_; }
  QPushButton* ErrorsButton() const { return errors_; }
  const MonthEnd::WorkReport& Report() const { return report_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void showPage(int page);
  void fillMonths();
  void runCheck();
  void showReport();
  QString ymText(int month) const;

  LedgerEnv& env_;
  LoginSession* login_;
  PasswordAttempts attempts_;
  ReconReporter reporter_;
  QStackedWidget* pages_ = nullptr;
  QTableWidget* grid1_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QLabel* lblYM_ = nullptr;
  QLabel* checkTitle_ = nullptr;
  QLabel* msg1_ = nullptr;
  QLabel* finishText_ = nullptr;
  QLabel* refusedText_ = nullptr;
  std::array<QLabel*, 6> steps_{};
  std::array<QLabel*, 6> states_{};
  std::array<QLabel*, kSteps> stepCaptions_{};
  QPushButton* next1_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* errors_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* finish_ = nullptr;
  QList<QPushButton*> pageButtons_;
  MonthEnd::WorkReport report_;
  int chosen_ = 1;
  int firstOpen_ = 1;
  bool checking_ = false;
  bool closing_ = false;
  bool checked_ = false;  // the check of page 1 ran to its end
};
