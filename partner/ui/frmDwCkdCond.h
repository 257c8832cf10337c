// Conditions of 客户往来催款单 / 供应商往来对账单: the account, the partner,
// the cut-off date (none when empty), whether cleared and unposted lines
// count, and the confirmation text (函证信息) printed under the letter.
#pragma once

#include "books/ui/KeyedClearCond.h"
#include "partner/PartnerDun.h"

namespace partner {

struct PartnerDunChoice {
  DunQuery query;
  QString kmText;       // "code name"
  QString partnerName;  // short name
  QString confirm;      // 函证信息
};

class frmDwCkdCond : public books::KeyedClearCond, public books::KeyedClearChoice<PartnerDunChoice> {
  Q_OBJECT

 public:
  frmDwCkdCond(LedgerEnv& env, Side side, QWidget* parent = nullptr);

  const Side CusorSup;
  bool Check() override;

  QComboBox* cboKM = nullptr;
  QLineEdit* Txtkh = nullptr;
  QLineEdit* TxtJZRQ = nullptr;
  QCheckBox* ChkLQ = nullptr;
  QCheckBox* chkInclude = nullptr;
  QLineEdit* TxtHZ = nullptr;
  QPushButton* Comdqr = nullptr;
};

}  // namespace partner
