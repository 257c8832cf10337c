// What the partner result windows share on the department frame: they take
// over their condition form (hidden, kept for 查询) and its function id, are
// found again by their book's tag, and hold the query they show.
#pragma once

#include <QPointer>

#include "dept/ui/frmBmZZCommon.h"
#include "partner/ui/FrmYETJKH.h"

namespace partner {

class PartnerResult : public frmBmZZCommon, public QueryWindow {
  Q_OBJECT
 public:
  const PartnerQuery& Query() const { return query_; }
  FrmYETJKH* TJform() const { return form_; }

 protected:
  // `widthKey` keys the saved column widths, `printKey` the print layer's
  // report.
  PartnerResult(LedgerEnv& env, FrmYETJKH* form, const QString& widthKey, const QString& printKey,
                QWidget* parent);
  QDialog* Conditions() override { return form_; }
  // The form's 确定 loads the window itself.
  void LoadFromConditions() override {}

  QPointer<FrmYETJKH> form_;
  PartnerQuery query_;
};

}  // namespace partner
