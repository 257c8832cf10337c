// 个人往来两清: the posted lines of one person in one individual current
// account and department up to a cut-off month, the tick by hand, the
// automatic clearing, its undo, the balance check, printing and the drills
// to the voucher and the department balance table, on the clearing frame.
#pragma once

#include <memory>

#include "individual/ui/KeyedClearWindow.h"

class frmGRWLLQTJ;

class frmGRWLLQ : public individual::KeyedClearWindow {
  Q_OBJECT

 public:
  // The window holds `funcId` (given back when it closes) and its condition
  // dialog.
  frmGRWLLQ(LedgerEnv& env, std::unique_ptr<frmGRWLLQTJ> cond, const QString& funcId,
            QWidget* parent = nullptr);
  ~frmGRWLLQ() override;

  // Public state the condition dialog sets.
  QString CurCode, CurDept, CurPerson;
  int CurIperiod = 12;
  bool iDispLQ = false;
  // Captions the dialog sets: account name, department name, person name.
  void SetCaptions(const QString& kmName, const QString& deptName, const QString& personName);

  int UndoTo(int month) override;

  QComboBox* PersonPicker() const { return picker_; }
  frmGRWLLQTJ& Conditions() { return *cond_; }

 public slots:
  void rSearch() override;
  void rCheck();
  void rDrillZZ();

 private:
  GrClear::ListQuery query() const override;
  void showBalance() override;
  bool tick(GrClear::ClearLine& l) override;
  GrClear::AutoResult runAuto(WidgetReporter& reporter) override;
  void showAutoResult(const GrClear::AutoResult& r) override;
  bool confirmUndo(int month) override;
  void showUnbalanced(const GrClear::CheckSums& sums) override;
  mdlBmXmPrint::PrintArgs printArgs() const override;
  void fillPersons();
  void personChosen(int index);

  std::unique_ptr<frmGRWLLQTJ> cond_;
};
