// Project category reference: the operator picks a category of one project class.
#pragma once

#include <vector>

#include "outside/LedgerRecords.h"
#include "outside/RefLists.h"

class LedgerEnv;
class QWidget;

class XmFlRefDlg {
 public:
  LedgerEnv* Env = nullptr;

  // Viewpara1: the project class code; Viewpara2: the typed category text.
  void SetPara(const ViewPara& para);
  // Modal; true when a category was chosen. A class without categories (or an
  // unusable class) shows an empty list.
  bool Show(QWidget* owner = nullptr);
  // IsReturn, Viewreturn1 = category code, Viewreturn2 = its name.
  void GetReturn(ViewPara& para) const;

 private:
  QString itemClass_;
  QString startText_;
  std::vector<RefLists::Row> rows_;
  int chosen_ = -1;
};
