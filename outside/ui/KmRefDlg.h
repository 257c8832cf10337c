// Account reference: the operator picks an account of the chart, starting
// at the account the caller's text names.
#pragma once

#include <vector>

#include "outside/LedgerRecords.h"
#include "outside/RefLists.h"

class LedgerEnv;
class LoginSession;
class QWidget;

class KmRefDlg {
 public:
  LedgerEnv* Env = nullptr;
  LoginSession* Login = nullptr;

  // Reads the chart through Env (an empty list without one).
  void Init();
  // Viewpara1: the typed account code or name where the list opens.
  void SetPara(const ViewPara& para);
  // Modal; true when an account was chosen.
  bool Show(QWidget* owner = nullptr);
  // IsReturn, Viewreturn1 = account code, Viewreturn2 = its name.
  void GetReturn(ViewPara& para) const;

 private:
  std::vector<RefLists::Row> rows_;
  QString startText_;
  int chosen_ = -1;
};
