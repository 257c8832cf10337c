// 余额调节表(详细): the open items behind the four adjustment lines of one
// account side by side, each group filling from the top, with the handed
// totals and both adjusted balances below. Read-only.
#pragma once

#include <QWidget>

#include "cashier/Adjust.h"

class LedgerEnv;
class QTableWidget;

class frmYHDZCXNew1 : public QWidget {
  Q_OBJECT
 public:
  frmYHDZCXNew1(LedgerEnv& env, const Adjust::Figures& figures, QWidget* parent = nullptr);
  // Which lines the groups take: open items (the default), matched, all.
  void SetMode(Adjust::MarkScope scope) { scope_ = scope; }
  // Lays out and fills the table.
  void Qr();
  QTableWidget* Grid() const { return grid_; }

 public slots:
  void rSetup();
  void rPrint() { PrintTable(1); }
  void rPreview() { PrintTable(2); }
  // Exports the visible columns under their group and heading.
  void rDataOut();
  void rExit() { close(); }

 private:
  void PrintTable(int mode);
  LedgerEnv& env_;
  Adjust::Figures f_;
  Adjust::MarkScope scope_ = Adjust::MarkScope::Open;
  QTableWidget* grid_ = nullptr;
};
