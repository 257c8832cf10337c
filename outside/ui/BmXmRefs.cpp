// Department and project references; see BmXmRefs.h.
#include "outside/ui/BmXmRefs.h"

#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/XmFlRefDlg.h"
#include "outside/ui/XmRefDlg.h"

namespace mdlBmXm {

void RefBm(LedgerEnv& env, QString& code, QVariant& name, QWidget* owner) {
  EntRefDlg ref;
  ref.SetPara(0, &env.Conn());
  ref.SetPara(1, EntRefDlg::kDepartment);
  ref.SetPara(2, env.FindBm(code, 0));
  ref.SetPara(3, true);
  ref.Show(owner);
  // Both results are written back without looking at how the window was closed, so a cancel
  // replaces the typed text in `code` as well.
  code = ref.GetReturn(1);
  name = ref.GetReturn(2);
}

void RefXm(LedgerEnv& env, LoginSession* login, QWidget* owner) {
  XmRefDlg ref;
  ref.Login = login;
  ref.Env = &env;
  ref.SetPara(env.RefPara());
  ref.Show(owner);
  // The answer goes into the same block the request came from, so a caller reads it before opening
  // another reference on that env.
  ref.GetReturn(env.RefPara());
}

void RefXmClass(LedgerEnv& env, QWidget* owner) {
  XmFlRefDlg ref;
  ref.Env = &env;
  ref.SetPara(env.RefPara());
  ref.Show(owner);
  ref.GetReturn(env.RefPara());
}

}  // namespace mdlBmXm
