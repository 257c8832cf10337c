// 客户往来两清 / 供应商往来两清: the posted lines of one partner on one
// customer or supplier account up to a cut-off month, ticked by hand with a
// double click (or Space) on 两清, the automatic clearing of every account
// and partner of the side, its undo back to a month, the balance check,
// printing and the drills to the partner balance table and the voucher.
// GrClear decides and stores every mark; the window repaints from what it
// stored.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "individual/GrClear.h"
#include "partner/PartnerClear.h"
#include "partner/ui/frmDwLqCond.h"

class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class ReVivo;
class TablePrintControl;

namespace partner {

struct PartnerQuery;

class frmDwLq : public QWidget {
  Q_OBJECT

 public:
  // The window holds `funcId` (given back when it closes) and its
  // condition form.
  frmDwLq(LedgerEnv& env, std::unique_ptr<frmDwLqCond> cond, const QString& funcId, const QString& runMode,
          QWidget* parent = nullptr);
  ~frmDwLq() override;

  // Takes the form's choice and lists the lines.
  void Take(const frmDwLqCond::Choice& c);
  // Lists the lines, the total row and the balance. False after a failure (shown).
  bool Reload();

  // Ticks (or reopens) the line of grid row `row`, then repaints it from
  // the database.
  void TickRow(int row);
  GrClear::AutoResult AutoClear();
  int UndoTo(int month);
  GrClear::CheckSums CheckBalance();

  // Opens the partner balance table of the drill (set by the launcher).
  std::function<void(const PartnerQuery&)> OpenBalance;

  ReVivo* Grid() const { return grid_; }
  TablePrintControl& RTPrn1() { return *ctl_; }
  QLabel* BalanceLabel() const { return balance_; }
  QComboBox* PartnerPicker() const { return partner_; }
  frmDwLqCond& Conditions() { return *cond_; }
  const frmDwLqCond::Choice& Current() const { return cur_; }
  bool IsExch() const { return exch_; }

 public slots:
  // Every toolbar button's caption again (the toolbar menu's 文字标签).
  void TBReDraw();
  void rPrint();
  void rPreview();
  void rDataOut();
  void rAutoCheck();
  void rUndoCheck();
  void rCheck();
  void rSearch();
  void rDrillZZ();
  void rDrillPZ();
  void rHelp();
  void rExit();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillPartners();
  void partnerChosen(int index);
  void print(int action);
  int lineIndexOf(int row) const;
  // The grid column of a clearing-list column (frmGRWLLQ::Col), moved
  // right by the item shown beside the lines.
  int At(int col) const;
  // Lays the title band out again at once after its texts changed, so that
  // they show whole even before the next layout pass (a window printed or
  // grabbed straight after loading).
  void layOutBand();

  LedgerEnv& env_;
  std::unique_ptr<frmDwLqCond> cond_;
  std::unique_ptr<TablePrintControl> ctl_;
  QString funcId_, runMode_;
  frmDwLqCond::Choice cur_;
  bool exch_ = false;
  std::vector<GrClear::ClearLine> lines_;
  QLabel* km_ = nullptr;
  QLabel* period_ = nullptr;
  QLabel* balanceHead_ = nullptr;
  QLabel* balance_ = nullptr;
  QLabel* info_ = nullptr;
  QComboBox* partner_ = nullptr;
  ReVivo* grid_ = nullptr;
  bool filling_ = false;
};

}  // namespace partner
