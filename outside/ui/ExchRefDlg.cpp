// Exchange-rate reference; see ExchRefDlg.h.
#include "outside/ui/ExchRefDlg.h"

#include "outside/LedgerEnv.h"
#include "outside/RefLists.h"
#include "outside/ui/RefListDialog.h"

// Flattens the stored rates of the currencies into one list, opens it at the line that suits the
// caller's currency and date, and hands back the picked rate. Init fills lines_ and must run
// before Show; chosen_ is an index into lines_, so the list must not be refilled between Show and
// GetReturn.
void ExchRefDlg::Init(const QString&) {
  lines_.clear();
  if (!Env || !Env->IsBound()) return;
  for (const QString& currency : RefLists::Currencies(Env->Conn())) {
    for (const RefLists::Rate& r : RefLists::Rates(Env->Conn(), currency)) {
      lines_.push_back({currency, r.period, r.date.isValid() ? Env->DateToStr(r.date) : QString(), r.rate});
    }
  }
}

void ExchRefDlg::SetPara(const ViewPara& para) {
  dateText_ = para.Viewpara1;
  currency_ = para.Viewpara2;
}

bool ExchRefDlg::Show(QWidget* owner) {
  RefListDialog dlg(owner);
  dlg.setWindowTitle(QStringLiteral("汇率参照"));
  dlg.SetColumns(
      {QStringLiteral("币种"), QStringLiteral("期间"), QStringLiteral("日期"), QStringLiteral("汇率")});
  std::vector<QStringList> cells;
  for (const Line& l : lines_) {
    cells.push_back({l.currency, QString::number(l.period), l.date, QString::number(l.rate, 'g', 15)});
  }
  dlg.SetRows(std::move(cells));
  // Open on the currency's rate of the date's period, else its first rate.
  const int period = (Env && !dateText_.isEmpty()) ? Env->GetPeriod(Env->StrToDate(dateText_)) : 0;
  int start = -1;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    if (lines_[i].currency != currency_) continue;
    if (start < 0) start = i;
    if (lines_[i].period == period && lines_[i].date.isEmpty()) {
      start = i;
      break;
    }
  }
  dlg.SetCurrentRow(start);
  dlg.exec();
  chosen_ = dlg.ChosenRow();
  return chosen_ >= 0;
}

void ExchRefDlg::GetReturn(ViewPara& para) const {
  para.IsReturn = chosen_ >= 0;
  para.Viewreturn1 = para.IsReturn ? QString::number(lines_[chosen_].rate, 'g', 15) : QString();
  para.Viewreturn2 = para.IsReturn ? lines_[chosen_].currency : QString();
}
