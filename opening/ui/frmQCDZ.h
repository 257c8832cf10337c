// "期初对账": the opening reconciliation. The checks are the reconciliation
// engine's opening run; this window starts and stops it, shows the state of
// each of its six steps and opens the list of the differences the run wrote.
#pragma once

#include <QDialog>
#include <QList>

#include "posting/ui/ReconReporter.h"

class LedgerEnv;
class QLabel;
class QPushButton;

class frmQCDZ : public QDialog {
  Q_OBJECT

 public:
  frmQCDZ(LedgerEnv& env, QWidget* parent = nullptr);

  // 开始: empties this station's earlier differences and runs the checks.
  void Start();
  // 停止: the running check ends at its next look at the flag.
  void Stop() { reporter_.RequestStop(); }
  // 显示对账错误: the differences of this station's last run.
  void ShowErrors();

  QList<QLabel*> lblDZstep, lblDZstate;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QPushButton *Command3 = nullptr, *Command2 = nullptr, *Command1 = nullptr, *Command4 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool hasErrors();
  LedgerEnv& env_;
  ReconReporter reporter_;
  bool running_ = false;
};
