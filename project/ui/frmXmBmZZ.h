// 部门项目总账: the department-project pairs of one account and project class
// over a month range, by department (each department's projects, then its
// 部门小计) or by project (each project's departments, then its 项目小计),
// both ending in 合计, with the class's list fields behind 列示. Both views
// are read at each fill; the query type only changes which one the grid
// shows. Another account of the window's list reloads with the same
// conditions; 明细 opens 部门项目明细账.
#pragma once

#include <QPointer>
#include <QStringList>
#include <vector>

#include "project/XmBmZz.h"
#include "project/ui/frmXmZZCommon.h"

class frmXmBmZZCon;
class QComboBox;

class frmXmBmZZ : public books::OwnConditions<frmXmZZCommon, frmXmBmZZCon, frmXmBmZZ> {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询; one is made when null.
  explicit frmXmBmZZ(LedgerEnv& env, frmXmBmZZCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmXmBmZZ() override;

  // ---- members the dialog and the drills set ----
  QString SelBmCode;

  // Loads the ledger of `c`; false (nothing done) while a fill runs.
  bool Load(const mdlXmZ::XmBmZzCond& c);
  // 按部门查 or 按项目查: the grid shows that view's rows, same widths.
  void SetQueryType(const QString& type);
  mdlXmZ::XmBmView View() const;
  const std::vector<basGrwl::AuxBalanceRow>& Rows(mdlXmZ::XmBmView view) const;
  const mdlXmZ::XmBmZzCond& Cond() const { return cond_; }
  QComboBox* QueryTypeCombo() const { return cboQueryType_; }

 public slots:
  void rDrillMXZ() override;

 protected:
  QString PrintAccount() const override { return SelKmCode; }
  XmZz::Layout LayoutKind() const override;
  QString ListCode(const basGrwl::AuxBalanceRow& r) const override;
  int SeekType() const override;
  // Another account of the list: reloads with the conditions shown.
  void AccountChosen(int index) override;
  void Reload() override;

 private:
  CreditSide Side() const;
  QComboBox* cboQueryType_ = nullptr;
  mdlXmZ::XmBmZzCond cond_;
  std::vector<basGrwl::AuxBalanceRow> byDept_, byProject_;
  bool debitSide_ = true;
};
