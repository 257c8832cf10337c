// Account reference; see KmRefDlg.h.
#include "outside/ui/KmRefDlg.h"

#include "outside/LedgerEnv.h"
#include "outside/ui/RefListDialog.h"

// Loads the accounts, lets the user pick one and answers its code and name through RefListDialog's
// shared helpers. chosen_ indexes rows_, so Init goes before Show and not between Show and
// GetReturn.
void KmRefDlg::Init() {
  rows_.clear();
  if (Env && Env->IsBound()) rows_ = RefLists::Accounts(Env->Conn());
}

void KmRefDlg::SetPara(const ViewPara& para) { startText_ = para.Viewpara1; }

bool KmRefDlg::Show(QWidget* owner) {
  chosen_ = RefListDialog::PickCodeName(owner, QStringLiteral("科目参照"),
                                        {QStringLiteral("科目编码"), QStringLiteral("科目名称")}, rows_, startText_);
  return chosen_ >= 0;
}

void KmRefDlg::GetReturn(ViewPara& para) const {
  RefListDialog::ReturnCodeName(rows_, chosen_, para);
}
