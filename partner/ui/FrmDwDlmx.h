// 客户多栏明细账 / 供应商多栏明细账: one partner's lines on the sub-accounts of a
// parent account, a column per sub-account, on the result window frame; 凭证
// shows the voucher of the current line. A parent without sub-accounts of
// the side is said and fills nothing.
#pragma once

#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "multicol/DlEngine.h"
#include "partner/ui/PartnerResult.h"

namespace partner {

class FrmDwDlmx : public PartnerResult {
  Q_OBJECT
 public:
  FrmDwDlmx(LedgerEnv& env, FrmYETJKH* form, QWidget* parent = nullptr);
  ~FrmDwDlmx() override;

  void LoadQuery(const PartnerQuery& q) override;
  const basDLZ::DlLedger& Ledger() const { return ledger_; }
  std::function<void(const LedgerWindows::VoucherKeys&)> OpenVoucher;

 public slots:
  void rDrillMXZ() override { rDrillPZ(); }
  void rDrillPZ();

 protected:
  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;

 private:
  basDLZ::DlLedger ledger_;
  bool columns_ = false;
};

}  // namespace partner
