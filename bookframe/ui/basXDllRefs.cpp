// References of module basXDll; see basXDllRefs.h.
#include "bookframe/ui/basXDllRefs.h"

#include "outside/LedgerEnv.h"
#include "outside/ui/ExchRefDlg.h"
#include "outside/ui/KmRefDlg.h"

namespace basXDll {

// Each function copies its inputs from the environment's RefPara into a fresh ViewPara, passes
// that to a dialog and, after Show, stores what GetReturn filled in through SetRefPara. The fresh
// block carries over no results of an earlier reference.
void SetViewPara(LedgerEnv& env, LoginSession* login, QWidget* owner) {
  ViewPara block;
  KmRefDlg dlg;
  dlg.Env = &env;
  dlg.Login = login;
  dlg.Init();
  block.Viewpara1 = env.RefPara().Viewpara1;
  dlg.SetPara(block);
  dlg.Show(owner);
  dlg.GetReturn(block);
  env.SetRefPara(block);
}

void ExchRef(LedgerEnv& env, LoginSession* login, QWidget* owner) {
  ViewPara block;
  ExchRefDlg dlg;
  dlg.Env = &env;
  dlg.Login = login;
  dlg.Init(QString());
  block.Viewpara1 = env.RefPara().Viewpara1;
  block.Viewpara2 = env.RefPara().Viewpara2;
  dlg.SetPara(block);
  dlg.Show(owner);
  dlg.GetReturn(block);
  env.SetRefPara(block);
}

}  // namespace basXDll
