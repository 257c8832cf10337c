// 部门项目明细账: the voucher lines of one account kept by department and
// project, for every department-project pair of a class, in two views that
// are filled together whenever the conditions or the account change:
// 按部门查 (department, then project) and 按项目查 (project, then
// department). The query-type box only chooses the view shown; switching
// views or formats reads nothing again. 凭证 opens a line's voucher, 总账
// the department-project general ledger of the same conditions.
#pragma once

#include <QPointer>
#include <QVariantMap>
#include <array>

#include "books/BookRowStore.h"
#include "books/ui/KeyedGeneralFrame.h"
#include "project/XmBmMxz.h"

class frmBmXmKmMxzCon;

class frmBmXmKmMxz : public books::KeyedGeneralFrame {
  Q_OBJECT
 public:
  // `dialog` becomes the window's (hidden between uses).
  explicit frmBmXmKmMxz(LedgerEnv& env, frmBmXmKmMxzCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmBmXmKmMxz() override;

  QComboBox* cboQueryType = nullptr;  // "按部门查", "按项目查"
  QComboBox* cboKm = nullptr;         // the class's accounts kept by department and project

  // Fills both views for the accepted conditions; false (nothing done)
  // while a fill runs.
  bool Load(const project::XmBmMxzCheck& c);
  const project::XmBmMxzQuery& Query() const { return cond_.query; }
  project::XmBmView View() const;
  // Shows the other view's rows (nothing read again).
  void ShowView(project::XmBmView view);
  // Another account of the box: both views filled anew.
  void SelectAccount(const QString& code);
  // The format `text` when the box lists it.
  void ApplyFormat(const QString& text);
  // The rows and the result of a view's last fill.
  const books::BookRowStore& Rows(project::XmBmView view) const { return rows_[Index(view)]; }
  const books::BookResult& Result(project::XmBmView view) const { return results_[Index(view)]; }
  frmBmXmKmMxzCon* Dialog();
  // The arguments 总账 hands to 部门项目总账.
  QVariantMap GeneralArgs() const;

 public slots:
  void rFind();
  // 凭证: the voucher of the current line row.
  bool rDrillPZ();
  // 总账: the department-project general ledger.
  void rDrillZZ();
  void rDrillMXZ() override { rDrillPZ(); }
  // 摘要: the summary items of the department view's next fill.
  void rDigest();

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;
  QString PrintAccount() const override { return cond_.query.account; }
  QString PrintDept() const override { return cond_.query.dept; }
  void closeEvent(QCloseEvent* event) override;

 private:
  static int Index(project::XmBmView v) { return v == project::XmBmView::ByDept ? 0 : 1; }
  void FillBoth();
  void ShowRows();
  QPointer<frmBmXmKmMxzCon> dialog_;
  project::XmBmMxzCheck cond_;
  std::array<books::BookRowStore, 2> rows_;
  std::array<books::BookResult, 2> results_;
  std::array<project::XmBmCellStyle, 2> styles_;
  bool comboGuard_ = false;
};
