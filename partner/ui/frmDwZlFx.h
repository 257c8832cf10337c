// 往来账龄分析: the aging table of customer or supplier accounts on the
// aging frame: a row per partner (and, with 详细, per account above
// its "小计：" row) with the open balance spread over the age slots and
// their shares (比率), the credit line, class subtotals and totals. Another
// account or object chosen on the title band recomputes; 金额式 and
// 外币金额式 switch the foreign columns without recomputing; 查询 shows the
// conditions again. It owns its condition window and the function id.
#pragma once

#include <memory>
#include <vector>

#include "books/ui/KeyedClearAge.h"
#include "partner/PartnerAge.h"
#include "partner/PartnerAgeConditions.h"

class QAction;

namespace partner {

class frmDwZlCond;

class frmDwZlFx : public books::KeyedClearAge {
  Q_OBJECT

 public:
  frmDwZlFx(LedgerEnv& env, std::unique_ptr<frmDwZlCond> cond, QWidget* parent = nullptr);
  ~frmDwZlFx() override;

  // Takes a checked choice of the condition window: the lists, the
  // headings from the stored ranges, and the first fill.
  void Take(const AgeChoice& c);
  // Recomputes the query shown; a failure is said and leaves the rows
  // appended so far.
  void Load();

  const AgeQuery& Query() const { return query_; }
  const std::vector<AgeRow>& Rows() const { return rows_; }
  bool BBFlag() const { return bbFlag_; }
  int iCols() const { return static_cast<int>(slots_.size()); }
  frmDwZlCond& TJform() { return *cond_; }
  QComboBox* CombItem() const { return combItem_; }
  QComboBox* ObjectList() const { return cboClass_; }
  QAction* DetailTool() const { return detail_; }
  QAction* RatioTool() const { return ratio_; }
  // Chooses entry `index` of the object list as the operator does.
  void ChooseObject(int index);

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override;
  QString PrintAccount() const override { return query_.account; }
  QString PrintPerson() const override;

 private:
  void FormatChanged() override;
  void HeadRedraw();
  QString ObjectHeading() const;

  std::unique_ptr<frmDwZlCond> cond_;
  AgeChoice choice_;
  AgeQuery query_;
  std::vector<AgeSlot> slots_;
  std::vector<AgeRow> rows_;
  std::vector<AgeObjectItem> objects_;
  bool bbFlag_ = false;
  QString classCaption_;
  QComboBox* combItem_ = nullptr;
  QComboBox* cboClass_ = nullptr;
  QLabel* lblClass_ = nullptr;
  QAction* detail_ = nullptr;
  QAction* ratio_ = nullptr;
};

}  // namespace partner
