// Counter accounts of one account of the voucher summary: per side, the
// accounts its amounts were booked against, rolled up to a level, with the
// month's balances when the summary covers the whole month.
#pragma once

#include <QWidget>
#include <memory>

#include "posting/Pzhz.h"

class EngineReporter;
class LedgerEnv;
class QLabel;
class QPushButton;
class QTableWidget;

class frmPzhzDf : public QWidget {
  Q_OBJECT

 public:
  frmPzhzDf(LedgerEnv& env, const PzhzModule::Cond& cond, const QString& code, const QString& name,
            EngineReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~frmPzhzDf() override;

  void ReloadData();
  // The level asked of the user; refuses what is not 1..grades.
  bool SetLevel(const QString& answer);
  void ToggleRedMode();
  void PrintDetail(int action);

  int CounterGrade = 1;
  bool RedMode = false;
  QLabel* lTitle = nullptr;
  QLabel* lLimit = nullptr;
  QLabel* lInfo = nullptr;
  QPushButton* cmdCancel = nullptr;
  QTableWidget* kvGrdDis = nullptr;

 private:
  EngineReporter& reporter();
  LedgerEnv& env_;
  PzhzModule::Cond cond_;
  QString code_, name_;
  bool cancel_ = false;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
};
