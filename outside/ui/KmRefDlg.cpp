// Account reference; see KmRefDlg.h.
#include "outside/ui/KmRefDlg.h"

#include "outside/LedgerEnv.h"
#include "outside/ui/RefListDialog.h"

void KmRefDlg::Init() {
  rows_.clear();
  if (Env && Env->IsBound()) rows_ = RefLists::Accounts(Env->Conn());
}

void KmRefDlg::SetPara(const ViewPara& para) { startText_ = para.Viewpara1; }

bool KmRefDlg::Show(QWidget* owner) {
  RefListDialog dlg(owner);
  dlg.setWindowTitle(QStringLiteral("科目参照"));
  dlg.SetColumns({QStringLiteral("科目编码"), QStringLiteral("科目名称")});
  std::vector<QStringList> cells;
  for (const auto& r : rows_) cells.push_back({r.code, r.name});
  dlg.SetRows(cells);
  dlg.SetSeekText(startText_);
  dlg.exec();
  chosen_ = dlg.ChosenRow();
  return chosen_ >= 0;
}

void KmRefDlg::GetReturn(ViewPara& para) const {
  para.IsReturn = chosen_ >= 0;
  para.Viewreturn1 = para.IsReturn ? rows_[chosen_].code : QString();
  para.Viewreturn2 = para.IsReturn ? rows_[chosen_].name : QString();
}
