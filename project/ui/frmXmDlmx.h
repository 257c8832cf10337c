// 项目多栏明细账: one project's lines on the sub-accounts of a parent
// account, one analysis column per sub-account with project accounting,
// optionally for one department, from the multi-column engine in its
// project mode. Another project or department of the title pane's boxes
// reloads (the empty department row: every department); 查询 shows the
// condition window again and reloads even for the same project; 打印 and
// 预览 print the ledger as shown under the project format.
#pragma once

#include <QPointer>

#include "books/ui/BookPrint.h"
#include "dept/ui/frmKeyedDlmx.h"
#include "project/XmDl.h"

class frmXmDlCond;
class QComboBox;

class frmXmDlmx : public frmKeyedDlmx {
  Q_OBJECT

 public:
  explicit frmXmDlmx(LedgerEnv& env, frmXmDlCond* dialog = nullptr, QWidget* parent = nullptr);
  ~frmXmDlmx() override;

  // Builds the columns of `c`, lays out the grid and fills it; false
  // (nothing done) while a fill runs.
  bool Load(const XmDl::DlCond& c);
  // The pickers' steps: another project, another department ("" every one).
  void SelectItem(const QString& code);
  void SelectDept(const QString& code);
  const XmDl::DlCond& Cond() const { return cond_; }
  QComboBox* ItemBox() const { return cboItem_; }
  QComboBox* DeptBox() const { return cboDept_; }
  frmXmDlCond* Dialog();
  // Prints and previews go into this PDF without asking (tests).
  void SetPrintPdf(const QString& file) { printPdf_ = file; }
  // 打印 (preview false) or 预览; the print control's code.
  int PrintLedger(books::PrintMode mode);

 public slots:
  void rPrint() { PrintLedger(books::PrintMode::Print); }
  void rPreview() { PrintLedger(books::PrintMode::Preview); }

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  basDLZ::DlQuery FillQuery() const override { return XmDl::Query(cond_); }
  void EnablePickers(bool on) override;
  QString PrintAccount() const override { return cond_.account; }
  QString PrintDept() const override { return cond_.dept.code; }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillItems();
  QComboBox* cboItem_ = nullptr;
  QComboBox* cboDept_ = nullptr;
  QLabel* lblKm_ = nullptr;
  QPointer<frmXmDlCond> dialog_;
  XmDl::DlCond cond_;
  QString printPdf_;
};
