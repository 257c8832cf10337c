// Exchange-rate reference: the operator picks a stored rate of a currency,
// the list opening on the currency and the period of the caller's date.
#pragma once

#include <QString>
#include <vector>

#include "outside/LedgerRecords.h"

class LedgerEnv;
class LoginSession;
class QWidget;

class ExchRefDlg {
 public:
  LedgerEnv* Env = nullptr;
  LoginSession* Login = nullptr;

  // Reads every currency's rates through Env; the argument is not used.
  void Init(const QString& unused = {});
  // Viewpara1: a date text; Viewpara2: the currency name.
  void SetPara(const ViewPara& para);
  // Modal; true when a rate was chosen.
  bool Show(QWidget* owner = nullptr);
  // IsReturn, Viewreturn1 = the rate as text, Viewreturn2 = the currency.
  void GetReturn(ViewPara& para) const;

 private:
  struct Line {
    QString currency;
    int period = 0;
    QString date;
    double rate = 0;
  };
  std::vector<Line> lines_;
  QString dateText_;
  QString currency_;
  int chosen_ = -1;
};
