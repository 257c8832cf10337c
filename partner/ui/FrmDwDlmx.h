// 客户多栏明细账 / 供应商多栏明细账: one partner's lines on the sub-accounts of a
// parent account, a column per sub-account, on the result window frame; 凭证
// shows the voucher of the current line. A parent without sub-accounts of
// the side is said and fills nothing.
#pragma once

#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "dept/ui/frmBmZZCommon.h"
#include "multicol/DlEngine.h"
#include "partner/ui/FrmYETJKH.h"

namespace partner {

class FrmDwDlmx : public frmBmZZCommon, public QueryWindow {
  Q_OBJECT
 public:
  FrmDwDlmx(LedgerEnv& env, FrmYETJKH* form, QWidget* parent = nullptr);
  ~FrmDwDlmx() override;

  void LoadQuery(const PartnerQuery& q) override;
  const PartnerQuery& Query() const { return query_; }
  const basDLZ::DlLedger& Ledger() const { return ledger_; }
  std::function<void(const LedgerWindows::VoucherKeys&)> OpenVoucher;

 public slots:
  void rDrillMXZ() override { rDrillPZ(); }
  void rDrillPZ();

 protected:
  void Relayout(bool defaults) override;
  QDialog* Conditions() override { return form_; }
  void LoadFromConditions() override {}
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;

 private:
  QPointer<FrmYETJKH> form_;
  PartnerQuery query_;
  basDLZ::DlLedger ledger_;
  bool columns_ = false;
};

}  // namespace partner
