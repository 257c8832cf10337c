// Special detail of one account of the voucher summary: the account's row,
// then one row per combination of the auxiliary items of its lines.
#pragma once

#include <QWidget>
#include <memory>

#include "posting/Pzhz.h"

class EngineReporter;
class LedgerEnv;
class QLabel;
class QTableWidget;

class frmPzhzZx : public QWidget {
  Q_OBJECT

 public:
  // title and month: the summary window's texts; row: its current row.
  frmPzhzZx(LedgerEnv& env, const PzhzModule::Cond& cond, const PzhzModule::Row& row, const QString& title,
            const QString& month, EngineReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~frmPzhzZx() override;

  // Computes the detail (asking "by person or by project" where the account keeps both).
  void LoadDetail();
  // 1 print, 2 preview, 3 data output.
  void PrintDetail(int action);

  QLabel* Label1 = nullptr;
  QLabel* fdj = nullptr;
  QTableWidget* kvGrdDis = nullptr;

 private:
  EngineReporter& reporter();
  LedgerEnv& env_;
  PzhzModule::Cond cond_;
  PzhzModule::Row row_;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
};
