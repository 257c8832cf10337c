// 余额表: the customer and supplier balance tables of book codes 1-8 and
// 11-18 on the result window frame (the three-column book month by month). It loads each query its condition
// form passes, lets another account of its list reload with the same conditions, switches the detail rows
// (详细), the year's columns (累计) and, in the project books, the subtotals (小计), and drills from a row to
// the detail ledger of the same query (明细).
#pragma once

#include <QPointer>
#include <vector>

#include "books/YebAux.h"
#include "partner/PartnerBalance.h"
#include "partner/ui/PartnerResult.h"

class QComboBox;

namespace partner {

class FrmYEKMCX : public PartnerResult {
  Q_OBJECT
 public:
  // The window keeps `form` (hidden) for 查询; it takes over the form's
  // function id.
  FrmYEKMCX(LedgerEnv& env, FrmYETJKH* form, QWidget* parent = nullptr);
  ~FrmYEKMCX() override;

  void LoadQuery(const PartnerQuery& q) override;
  const std::vector<basGrwl::AuxBalanceRow>& Rows() const { return rows_; }
  QComboBox* CombItem() const { return combItem_; }
  // 详细, 累计, 小计 as the window shows them.
  bool DetailRows() const { return view_.detailRows; }
  bool Subtotals() const { return view_.subtotals; }

  // The detail ledger's query of the grid's current row (the same
  // conditions narrowed to the row's account and partner where the row
  // names them); false on a row that names no ledger.
  bool DetailQueryOfRow(int gridRow, PartnerQuery& out) const;
  // How the window opens the detail ledger of a query (the program's
  // windows unless a test hands in its own).
  std::function<void(const PartnerQuery&)> OpenDetail;

 public slots:
  // 定位: a row of an account or department of the first level (the seek
  // window knows those); offered only where the first level is one.
  void rFind();
  void rDrillMXZ() override;
  void rDetailRows();
  void rSubtotals();

 protected:
  void Relayout(bool defaults) override;
  QList<int> ExportTypes() const override;

 private:
  void Fill() override;
  void FillThreeColumn();
  void RelayoutThreeColumn(bool defaults);

  BalanceView view_;
  std::vector<basGrwl::AuxBalanceRow> rows_;
  QAction* detailTool_ = nullptr;
  QAction* subtotalTool_ = nullptr;
};

}  // namespace partner
