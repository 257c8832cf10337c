// Project category reference; see XmFlRefDlg.h.
#include "outside/ui/XmFlRefDlg.h"

#include "outside/LedgerEnv.h"
#include "outside/ui/RefListDialog.h"

void XmFlRefDlg::SetPara(const ViewPara& para) {
  itemClass_ = para.Viewpara1;
  startText_ = para.Viewpara2;
}

bool XmFlRefDlg::Show(QWidget* owner) {
  rows_.clear();
  chosen_ = -1;
  if (Env && Env->IsBound() && !itemClass_.isEmpty() &&
      !RefListDialog::ReadRows(owner, QStringLiteral("项目分类参照"),
                               [this] { return RefLists::ProjectCategories(Env->Conn(), itemClass_); }, rows_))
    return false;
  chosen_ = RefListDialog::PickCodeName(owner, QStringLiteral("项目分类参照"),
                                        {QStringLiteral("分类编码"), QStringLiteral("分类名称")}, rows_, startText_);
  return chosen_ >= 0;
}

void XmFlRefDlg::GetReturn(ViewPara& para) const {
  RefListDialog::ReturnCodeName(rows_, chosen_, para);
}
