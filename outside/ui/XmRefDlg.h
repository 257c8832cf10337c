// Project item reference: the operator picks an item of one project class.
#pragma once

#include <vector>

#include "outside/LedgerRecords.h"
#include "outside/RefLists.h"

class LedgerEnv;
class LoginSession;
class QWidget;

class XmRefDlg {
 public:
  LedgerEnv* Env = nullptr;
  LoginSession* Login = nullptr;

  // Viewpara1: the project class code; Viewpara2: the typed item text.
  void SetPara(const ViewPara& para);
  // Modal; true when an item was chosen. A class without items (or an
  // unusable class) shows an empty list.
  bool Show(QWidget* owner = nullptr);
  // IsReturn, Viewreturn1 = item code, Viewreturn2 = item name.
  void GetReturn(ViewPara& para) const;

 private:
  QString itemClass_;
  QString startText_;
  std::vector<RefLists::Row> rows_;
  int chosen_ = -1;
};
