// 明细账: the customer and supplier detail ledgers of book codes 21-28 and
// 31-38 on the result window frame: the lines of each pair with the running
// balance, the pairs' subtotals and the total, unposted lines marked and
// coloured; 凭证 shows the voucher of the current line, 余额 the balance
// table of the same query.
#pragma once

#include <QPointer>
#include <vector>

#include "bookframe/LedgerWindows.h"
#include "partner/PartnerDetail.h"
#include "partner/ui/PartnerResult.h"

class QComboBox;

namespace partner {

class FrmYEKMMXZ : public PartnerResult {
  Q_OBJECT
 public:
  FrmYEKMMXZ(LedgerEnv& env, FrmYETJKH* form, QWidget* parent = nullptr);
  ~FrmYEKMMXZ() override;

  void LoadQuery(const PartnerQuery& q) override;
  QComboBox* CombItem() const { return combItem_; }

  // The voucher of a grid row (false on a row that is no line).
  bool VoucherOfRow(int gridRow, LedgerWindows::VoucherKeys& out) const;
  // 余额: the balance table's query of this book.
  PartnerQuery BalanceQuery() const;
  // How the window opens the balance table of a query and a voucher (the
  // program's windows unless a test hands in its own).
  std::function<void(const PartnerQuery&)> OpenBalance;
  std::function<void(const LedgerWindows::VoucherKeys&)> OpenVoucher;

 public slots:
  // 定位: a row of an account or department of the first level (the seek
  // window knows those); offered only where the first level is one.
  void rFind();
  void rDrillMXZ() override { rDrillPZ(); }
  void rDrillPZ();
  void rDrillYE();

 protected:
  void Relayout(bool defaults) override;
  QList<int> ExportTypes() const override;

 private:
  void Fill() override;

  struct RowKeys {
    bool line = false;
    bool posted = true;
    int period = 0;
    QString csign;
    int inoId = 0;
  };
  std::vector<RowKeys> keys_;
};

}  // namespace partner
