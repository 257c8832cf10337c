// Project item reference; see XmRefDlg.h.
#include "outside/ui/XmRefDlg.h"

#include "outside/LedgerEnv.h"
#include "outside/ui/RefListDialog.h"

void XmRefDlg::SetPara(const ViewPara& para) {
  itemClass_ = para.Viewpara1;
  startText_ = para.Viewpara2;
}

bool XmRefDlg::Show(QWidget* owner) {
  rows_.clear();
  chosen_ = -1;
  if (Env && Env->IsBound() && !itemClass_.isEmpty() &&
      !RefListDialog::ReadRows(owner, QStringLiteral("项目参照"),
                               [this] {
                                 return RefLists::ProjectItems(Env->Conn(), itemClass_,
                                                               RefLists::StoredOrder(Env->Conn(), QStringLiteral("iItmSrtStl")));
                               },
                               rows_))
    return false;
  chosen_ = RefListDialog::PickCodeName(owner, QStringLiteral("项目参照"),
                                        {QStringLiteral("项目编码"), QStringLiteral("项目名称")}, rows_, startText_);
  return chosen_ >= 0;
}

void XmRefDlg::GetReturn(ViewPara& para) const {
  RefListDialog::ReturnCodeName(rows_, chosen_, para);
}
