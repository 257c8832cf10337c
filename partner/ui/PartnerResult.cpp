// The partner result windows' shared part; see PartnerResult.h.
#include "partner/ui/PartnerResult.h"

namespace partner {

PartnerResult::PartnerResult(LedgerEnv& env, FrmYETJKH* form, const QString& widthKey,
                             const QString& printKey, QWidget* parent)
    : frmBmZZCommon(env, form->CusStr, widthKey, printKey, parent), form_(form) {
  setProperty("Tag", WindowTag(form->Cus_Sup));
  form_->setParent(this, form_->windowFlags());
  if (!form_->FunctionId().isEmpty()) HoldFunction(form_->FunctionId());
  form_->HandOverFunction();
  query_.code = form->Cus_Sup;
}

}  // namespace partner
