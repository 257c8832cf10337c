// Opening the project general ledgers; see frmXmZZOpen.h.
#include "project/ui/frmXmZZOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/KeyedDetailForm.h"
#include "books/ui/KeyedGeneralOpen.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"
#include "project/ui/frmXmKmYE.h"
#include "project/ui/frmXmKmZZ.h"
#include "project/ui/frmXmKmZZCon.h"
#include "project/ui/frmXmSLZZ.h"
#include "project/ui/frmXmSLZZCon.h"
#include "project/ui/frmXmZZ.h"
#include "project/ui/frmXmZZCon.h"

namespace project {
namespace {

QPointer<frmXmKmZZ> gKmZZ;
QPointer<frmXmSLZZ> gSLZZ;

// 项目总账 and 项目总账(详细): one dialog and one function id for both. The id
// goes back when the last of the two windows closes, and the dialog with it.
struct XmZZPair {
  QPointer<frmXmZZCon> dialog;
  QPointer<frmXmKmYE> list;
  QPointer<frmXmZZ> detail;
  books::Placer place;
  LedgerEnv* env = nullptr;
};
XmZZPair gXmZZ;

using mdlDrillDownZzMxz::ArgInclude;

// A list member as a list or as quoted codes joined by commas.
QStringList CodesOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList) return v.toStringList();
  QStringList out;
  for (QString c : v.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    c = c.trimmed();
    if (c.startsWith(QLatin1Char('\'')) && c.endsWith(QLatin1Char('\'')) && c.size() >= 2)
      c = c.mid(1, c.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (!c.isEmpty()) out << c;
  }
  return out;
}

// The drill's project class, else the account's own.
QString ClassOf(LedgerEnv& env, const QVariantMap& args, const QString& account) {
  const QString named = args.value(QStringLiteral("XmClassCode")).toString().trimmed();
  return named.isEmpty() ? env.GetKmAttr(account, 18).toString().trimmed() : named;
}

}  // namespace

frmXmKmZZ* OpenXmKmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  return books::OpenGeneral<frmXmKmZZ, frmXmKmZZCon, XmZz::KmZZCond>(
      env, gKmZZ, args, !account.isEmpty(), owner, place,
      [&] {
        XmZz::KmZZCond c;
        c.itemClass = ClassOf(env, args, account);
        c.account = account;
        books::TakeDrillMonths(args, c);
        c.projects = CodesOf(args.value(QStringLiteral("XmDispStr")));
        return c;
      },
      [](frmXmKmZZCon& con, const XmZz::KmZZCond& c) {
        con.SelectClass(c.itemClass);
        con.chkInclude->setChecked(c.include);
        books::SelectAccountCode(con.cbokm, c.account);
        con.ShowMonths(con.CboMonth1, con.CboMonth2, c.m1, c.m2);
      });
}

namespace {

// The window closing hands the id to the other window of the pair when that
// one is open; the last one gives it back and takes the dialog along.
void PassOn(LedgerEnv& env, const QString& id, QWidget* closing);

template <typename W>
void HoldPair(LedgerEnv& env, W* w, const QString& id) {
  if (id.isEmpty()) return;
  QWidget* self = w;
  w->HoldFunction(id, [&env, self](const QString& f) { PassOn(env, f, self); });
}

void PassOn(LedgerEnv& env, const QString& id, QWidget* closing) {
  frmXmZZCommon* other = nullptr;
  if (gXmZZ.list && gXmZZ.list != closing && gXmZZ.list->isVisible()) other = gXmZZ.list;
  if (gXmZZ.detail && gXmZZ.detail != closing && gXmZZ.detail->isVisible()) other = gXmZZ.detail;
  if (other && other->HeldFunction().isEmpty()) {
    HoldPair(env, other, id);
    return;
  }
  if (!other) {
    books::ReleaseTask(id);
    // The dialog goes with the last window (it is no window's child).
    if (gXmZZ.dialog && !gXmZZ.dialog->isVisible()) delete gXmZZ.dialog.data();
  }
}

frmXmZZCon* PairDialog(LedgerEnv& env, QWidget* owner) {
  // A dialog of an environment gone (another login) is not this one's.
  if (gXmZZ.dialog && gXmZZ.env != &env && !gXmZZ.list && !gXmZZ.detail) delete gXmZZ.dialog.data();
  gXmZZ.env = &env;
  if (!gXmZZ.dialog) {
    gXmZZ.dialog = new frmXmZZCon(env, owner);
    gXmZZ.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  return gXmZZ.dialog;
}

void Confirmed(LedgerEnv& env);

frmXmKmYE* ListWindow(LedgerEnv& env) {
  if (!gXmZZ.list) {
    gXmZZ.list = new frmXmKmYE(env, PairDialog(env, nullptr));
    gXmZZ.list->confirmed = [&env] { Confirmed(env); };
    gXmZZ.list->openDetail = [&env](const QString& project) {
      if (!gXmZZ.list) return;
      QVariantMap a{{QStringLiteral("SelXmCode"), project}};
      OpenXmZZDetail(env, a, gXmZZ.place);
    };
    books::PlaceWindow(gXmZZ.list, gXmZZ.place);
  }
  if (gXmZZ.dialog) gXmZZ.dialog->MeUsedFlagYE = true;
  return gXmZZ.list;
}

frmXmZZ* DetailWindow(LedgerEnv& env) {
  if (!gXmZZ.detail) {
    gXmZZ.detail = new frmXmZZ(env, PairDialog(env, nullptr));
    gXmZZ.detail->confirmed = [&env] { Confirmed(env); };
    books::PlaceWindow(gXmZZ.detail, gXmZZ.place);
  }
  if (gXmZZ.dialog) gXmZZ.dialog->MeUsedFlag = true;
  return gXmZZ.detail;
}

// 确定 of the dialog: the list without a project, the detailed ledger with one.
void Confirmed(LedgerEnv& env) {
  if (!gXmZZ.dialog) return;
  const XmZz::XmZZCond c = gXmZZ.dialog->cond;
  if (c.project.isEmpty()) {
    frmXmKmYE* w = ListWindow(env);
    w->Load(c);
    mdlDrillDownZzMxz::ShowDrilled(w, {}, nullptr);
  } else {
    frmXmZZ* w = DetailWindow(env);
    w->Load(c);
    mdlDrillDownZzMxz::ShowDrilled(w, {}, nullptr);
  }
}

XmZz::XmZZCond PairCond(LedgerEnv& env, const QVariantMap& args) {
  XmZz::XmZZCond c;
  c.itemClass = args.value(QStringLiteral("XmClassCode")).toString().trimmed();
  c.project = args.value(QStringLiteral("SelXmCode")).toString().trimmed();
  // A source may name its department by code or by the name its box shows.
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  c.dept = dept.isEmpty() ? QString() : env.FindBm(dept, 0);
  c.deptName = c.dept.isEmpty() ? QString() : env.FindBm(c.dept, 1);
  books::TakeDrillMonths(args, c);
  c.accounts = CodesOf(args.value(QStringLiteral("SelKmStr")));
  return c;
}

}  // namespace

QWidget* OpenXmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  gXmZZ.place = place;
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const bool open = gXmZZ.list || gXmZZ.detail;
  if (!args.contains(QStringLiteral("SelXmCode")) && !args.contains(QStringLiteral("XmClassCode"))) {
    // The menu: the dialog, again over an open window.
    if (open) {
      books::ReleaseTask(id);
      frmXmZZCommon* w = gXmZZ.list ? static_cast<frmXmZZCommon*>(gXmZZ.list) : gXmZZ.detail;
      w->rSearch();
      return w;
    }
    frmXmZZCon* dlg = PairDialog(env, owner);
    if (dlg->NoXmClassFlag || dlg->exec() != QDialog::Accepted) {
      delete dlg;
      books::ReleaseTask(id);
      return nullptr;
    }
    const bool detail = !dlg->cond.project.isEmpty();
    QWidget* w = nullptr;
    if (detail) {
      frmXmZZ* d = DetailWindow(env);
      HoldPair(env, d, id);
      d->Load(dlg->cond);
      w = d;
    } else {
      frmXmKmYE* l = ListWindow(env);
      HoldPair(env, l, id);
      l->Load(dlg->cond);
      w = l;
    }
    return w;
  }
  XmZz::XmZZCond c = PairCond(env, args);
  frmXmZZCon* dlg = PairDialog(env, owner);
  // 查询 starts from what the drill shows.
  dlg->SelectClass(c.itemClass);
  dlg->chkInclude->setChecked(c.include);
  dlg->ShowMonths(dlg->CboMonth1, dlg->CboMonth2, c.m1, c.m2);
  dlg->txtBm->setText(c.deptName);
  if (!c.project.isEmpty()) {
    XmInfo info;
    env.GetXmInfo(c.itemClass, c.project, info);
    c.projectName = info.ItemName;
  }
  dlg->txtXm->setText(c.projectName);
  dlg->cond = c;
  frmXmZZCommon* w = nullptr;
  if (c.project.isEmpty()) {
    frmXmKmYE* l = ListWindow(env);
    l->Load(c);
    w = l;
  } else {
    frmXmZZ* d = DetailWindow(env);
    d->Load(c);
    w = d;
  }
  if (!id.isEmpty()) {
    if (w->HeldFunction().isEmpty() && !(gXmZZ.list && !gXmZZ.list->HeldFunction().isEmpty()) &&
        !(gXmZZ.detail && !gXmZZ.detail->HeldFunction().isEmpty()))
      HoldPair(env, w, id);
    else
      books::ReleaseTask(id);
  }
  mdlDrillDownZzMxz::ShowDrilled(w, args, w->StyleCombo());
  return w;
}

frmXmZZ* OpenXmZZDetail(LedgerEnv& env, const QVariantMap& args, const books::Placer& place) {
  if (place) gXmZZ.place = place;
  if (!gXmZZ.list) return nullptr;
  // The list's conditions with the project of its row; an open detailed
  // window is closed first and made anew (it keeps the pair's id when it
  // held it: the list takes it over).
  XmZz::XmZZCond c = gXmZZ.dialog ? gXmZZ.dialog->cond : XmZz::XmZZCond{};
  c.itemClass = gXmZZ.list->XmClassCode;
  c.dept = gXmZZ.list->SelBmCode;
  c.accounts = gXmZZ.list->SelKmStr;
  c.m1 = gXmZZ.list->m1;
  c.m2 = gXmZZ.list->m2;
  c.include = gXmZZ.list->Include;
  c.project = args.value(QStringLiteral("SelXmCode")).toString();
  if (gXmZZ.detail) {
    gXmZZ.detail->close();
    delete gXmZZ.detail.data();
  }
  frmXmZZ* d = DetailWindow(env);
  d->Load(c);
  mdlDrillDownZzMxz::ShowDrilled(d, args, d->StyleCombo());
  return d;
}

frmXmSLZZ* OpenXmSLZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  const QString project = args.value(QStringLiteral("SelXmCode")).toString().trimmed();
  return books::OpenGeneral<frmXmSLZZ, frmXmSLZZCon, XmZz::SLZZCond>(
      env, gSLZZ, args, !account.isEmpty() && !project.isEmpty(), owner, place,
      [&] {
        XmZz::SLZZCond c;
        c.itemClass = ClassOf(env, args, account);
        c.account = account;
        c.project = project;
        c.include = ArgInclude(args);
        return c;
      },
      [&env](frmXmSLZZCon& con, const XmZz::SLZZCond& c) {
        con.SelectClass(c.itemClass);
        con.chkInclude->setChecked(c.include);
        books::SelectAccountCode(con.cbokm, c.account);
        con.txtXm->setText(env.FindXm(c.itemClass, c.project, 1));
      });
}

void RegisterProjectGeneralWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  books::RegisterOpener(QStringLiteral("项目科目总账"), env, place, OpenXmKmZZ);
  books::RegisterOpener(QStringLiteral("项目三栏总账"), env, place, OpenXmSLZZ);
  // 项目总账 opens either window; a drill into the detailed one names it.
  for (const QString& name : {QStringLiteral("项目总账"), QStringLiteral("项目总账(详细)")})
    books::RegisterOpener(name, env, place, OpenXmZZ);
}

}  // namespace project
