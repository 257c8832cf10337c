// The references the comprehensive windows share; see frmSynParts.h.
#include "multicol/ui/frmSynParts.h"

#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/EntRefDlg.h"

namespace basSynDL {

// The answer travels through one block held by the environment, so the order is fixed: fill it,
// let `run` work on it, read it, empty it.
std::optional<QString> ViaRefPara(LedgerEnv& env, const QString& para1, const QString& para2,
                                  const std::function<void()>& run) {
  ViewPara in;
  in.Viewpara1 = para1;
  in.Viewpara2 = para2;
  env.SetRefPara(in);
  run();
  // Held as a copy, so the answer survives the clearing below.
  const ViewPara out = env.RefPara();
  env.SetRefPara(ViewPara{});
  // IsReturn decides, not the text: a choice with an empty code still returns an empty string
  // rather than nullopt.
  if (!out.IsReturn) return std::nullopt;
  return out.Viewreturn1;
}

std::optional<QString> PickAssItem(LedgerEnv& env, SynAss ass, const QString& itemClass, const QString& typed,
                                   QWidget* owner) {
  if (ass == SynAss::None) return std::nullopt;
  if (ass == SynAss::Project)
    return ViaRefPara(env, itemClass, typed, [&env, owner] { mdlBmXm::RefXm(env, nullptr, owner); });
  // The last branch takes whatever kind is left, so a kind added to SynAss would open the vendor
  // list unless it is named here.
  const int kind = ass == SynAss::Dept       ? EntRefDlg::kDepartment
                   : ass == SynAss::Person   ? EntRefDlg::kPerson
                   : ass == SynAss::Customer ? EntRefDlg::kCustomer
                                             : EntRefDlg::kVendor;
  EntRefDlg dlg;
  dlg.SetPara(0, &env.Conn());
  dlg.SetPara(1, kind);
  dlg.SetPara(2, typed);
  dlg.SetPara(3, true);
  if (!dlg.Show(owner)) return std::nullopt;
  // Departments and persons answer their code first, partners after their name.
  return dlg.GetReturn(kind == EntRefDlg::kDepartment || kind == EntRefDlg::kPerson ? 1 : 3);
}

}  // namespace basSynDL
