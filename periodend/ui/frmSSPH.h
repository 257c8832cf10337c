// The reconciliation window 对账: the twelve months of the login year with
// the date and result of their last reconciliation; marked months are
// reconciled with the ticked checks, each result recorded in GL_mend.
#pragma once

#include <QDialog>
#include <array>

#include "posting/ui/ReconReporter.h"

class LedgerEnv;
class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolBar;

class frmSSPH : public QDialog {
  Q_OBJECT

 public:
  frmSSPH(LedgerEnv& env, QWidget* parent = nullptr);

  // The run over the marked months: the sum of the differences found.
  int RunDz();
  // 选择对账期间 on month 1..12: marks or unmarks a selectable month.
  void ToggleMark(int month);
  bool Running() const { return running_; }
  int MarkedCount() const { return marked_; }

  QTableWidget* Grid() const { return grid_; }
  QCheckBox* Check(int i) const { return checks_[static_cast<std::size_t>(i)]; }
  QAction* Button(const QString& key) const;
  QPushButton* StopButton() const { return stop_; }
  QLabel* MessageLabel() const { return lblMsg_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void fillMonths();
  void updateCompare();
  void showErrors();
  void toggleMenuItem(const QString& bar, const QString& hidden, const QString& shown);

  LedgerEnv& env_;
  QToolBar* toolbar_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QWidget* frame_ = nullptr;
  std::array<QCheckBox*, 6> checks_{};
  QProgressBar* progress_ = nullptr;
  QLabel* lblMsg_ = nullptr;
  QLabel* label1_ = nullptr;
  QPushButton* stop_ = nullptr;
  ReconReporter reporter_;
  int firstSelectable_ = 1;
  int marked_ = 0;
  bool running_ = false;
};
