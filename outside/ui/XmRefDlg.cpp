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
  try {
    if (Env && Env->IsBound() && !itemClass_.isEmpty())
      rows_ = RefLists::ProjectItems(Env->Conn(), itemClass_);
  } catch (const DbError&) {
    rows_.clear();
  }
  RefListDialog dlg(owner);
  dlg.setWindowTitle(QStringLiteral("项目参照"));
  dlg.SetColumns({QStringLiteral("项目编码"), QStringLiteral("项目名称")});
  std::vector<QStringList> cells;
  for (const auto& r : rows_) cells.push_back({r.code, r.name});
  dlg.SetRows(cells);
  dlg.SetSeekText(startText_);
  dlg.exec();
  chosen_ = dlg.ChosenRow();
  return chosen_ >= 0;
}

void XmRefDlg::GetReturn(ViewPara& para) const {
  para.IsReturn = chosen_ >= 0;
  para.Viewreturn1 = para.IsReturn ? rows_[chosen_].code : QString();
  para.Viewreturn2 = para.IsReturn ? rows_[chosen_].name : QString();
}
