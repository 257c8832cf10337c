// 个人往来账龄分析: the open balance of every department and person of one
// account at the cut-off date over the six aging intervals, then the person
// counts, the totals and the shares, on the aging frame (toolbar,
// right-click menu, print, preview and data output); 查询 shows the
// condition dialog again and recomputes.
#pragma once

#include <QPointer>
#include <vector>

#include "books/ui/KeyedClearAge.h"
#include "individual/GrAge.h"

class frmGrAgeCond;

class frmGrZlFx : public books::KeyedClearAge {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询.
  explicit frmGrZlFx(LedgerEnv& env, frmGrAgeCond* dialog = nullptr, QWidget* parent = nullptr);
  ~frmGrZlFx() override;

  // Computes and shows the analysis of `q`; a failure is told and leaves
  // the table empty.
  void frmGRDo(const GrAge::AgeQuery& q);
  const std::vector<GrAge::AgeRow>& Rows() const { return rows_; }
  frmGrAgeCond* Dialog();

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  void Relayout(bool defaults) override;
  bool ColumnAllowed(int) const override { return true; }
  QString PrintAccount() const override { return query_.account; }

 private:
  QPointer<frmGrAgeCond> dialog_;
  GrAge::AgeQuery query_;
  std::vector<GrAge::AgeRow> rows_;
};
