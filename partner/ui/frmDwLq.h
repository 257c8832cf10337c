// 客户往来两清 / 供应商往来两清: the posted lines of one partner on one
// customer or supplier account up to a cut-off month, ticked by hand with a
// double click (or Space) on 两清, the automatic clearing of every account
// and partner of the side, its undo back to a month, the balance check,
// printing and the drills to the partner balance table and the voucher, on
// the clearing frame. GrClear decides and stores every mark; the window
// repaints from what it stored.
#pragma once

#include <functional>
#include <memory>

#include "individual/ui/KeyedClearWindow.h"
#include "partner/PartnerClear.h"
#include "partner/ui/frmDwLqCond.h"

namespace partner {

struct PartnerQuery;

class frmDwLq : public individual::KeyedClearWindow {
  Q_OBJECT

 public:
  // The window holds `funcId` (given back when it closes) and its
  // condition form.
  frmDwLq(LedgerEnv& env, std::unique_ptr<frmDwLqCond> cond, const QString& funcId, const QString& runMode,
          QWidget* parent = nullptr);
  ~frmDwLq() override;

  // Takes the form's choice and lists the lines.
  void Take(const frmDwLqCond::Choice& c);
  int UndoTo(int month) override;

  // Opens the partner balance table of the drill (set by the launcher).
  std::function<void(const PartnerQuery&)> OpenBalance;

  QComboBox* PartnerPicker() const { return picker_; }
  frmDwLqCond& Conditions() { return *cond_; }
  const frmDwLqCond::Choice& Current() const { return cur_; }

 public slots:
  // Every toolbar button's caption again (the toolbar menu's 文字标签).
  void TBReDraw();
  void rCheck();
  void rSearch() override;
  void rDrillZZ();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  GrClear::ListQuery query() const override;
  void startLoad() override;
  void showBalance() override;
  bool tick(GrClear::ClearLine& l) override;
  GrClear::AutoResult runAuto(WidgetReporter& reporter) override;
  void showAutoResult(const GrClear::AutoResult& r) override;
  void prepareUndo(frmGrUnGD& dialog) override;
  void showUnbalanced(const GrClear::CheckSums& sums) override;
  mdlBmXmPrint::PrintArgs printArgs() const override;
  void fillPartners();
  void partnerChosen(int index);
  // Lays the title band out again at once after its texts changed, so that
  // they show whole even before the next layout pass (a window printed or
  // grabbed straight after loading).
  void layOutBand();

  std::unique_ptr<frmDwLqCond> cond_;
  QString runMode_;
  frmDwLqCond::Choice cur_;
};

}  // namespace partner
