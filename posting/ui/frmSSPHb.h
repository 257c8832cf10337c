// The trial-balance window: the class balances of both sides, the totals
// and the result, blue when they agree and red when not; prints its grid.
#pragma once

#include <QDialog>

class LedgerEnv;
class QLabel;
class QTableWidget;
struct SsphInfo;

class frmSSPHb : public QDialog {
  Q_OBJECT

 public:
  // period 0: the openings; 1..12: the month's closing balances.
  frmSSPHb(LedgerEnv& env, int period, QWidget* parent = nullptr);

  // Computes, fills and shows the window modally; true when balanced.
  static bool ShowTrialBalance(LedgerEnv& env, int period, QWidget* parent);

  void Fill(const SsphInfo& info);
  bool IsBalanced() const { return balanced_; }

  int iPeriod = 0;
  QList<QLabel*> lblKMLX, lblye;
  QLabel* lblHJ1 = nullptr;
  QLabel* lblHJ2 = nullptr;
  QLabel* lblResult = nullptr;
  QTableWidget* Grid = nullptr;  // hidden; what the print carries

 private:
  void print();
  LedgerEnv& env_;
  bool balanced_ = false;
};
