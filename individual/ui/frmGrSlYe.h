// 个人往来__三栏式余额表: one account, one department and one person month
// by month through the login year (the opening, each month's total and its
// year-to-date total) on the department frame; another account of the
// window's list reloads; 明细 opens the three-column individual detail
// ledger of the month of the current row.
#pragma once

#include <vector>

#include "books/BookRow.h"
#include "books/ui/KeyedGeneralFrame.h"
#include "individual/ui/frmGrYeFrame.h"

class frmGrSlYe : public individual::GrYeWindow<books::KeyedGeneralFrame> {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询; one is made when null.
  explicit frmGrSlYe(LedgerEnv& env, frmGrYeCond* dialog = nullptr, QWidget* parent = nullptr);
  ~frmGrSlYe() override;

  bool Load(const GrYe::YeCond& c) override;
  const std::vector<books::BookRow>& Rows() const { return rows_; }

 public slots:
  void rDrillMXZ() override;

 protected:
  void Relayout(bool defaults) override { MonthRelayout(defaults); }
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;
  QString PrintAccount() const override { return cond_.account; }
  QString PrintDept() const override { return cond_.dept.name; }
  QString PrintPerson() const override { return cond_.person.name; }

 private:
  void Reload() override;
  std::vector<books::BookRow> rows_;
};
