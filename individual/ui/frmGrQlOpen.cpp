// Opening the individual clearing and dunning windows; see frmGrQlOpen.h.
#include "individual/ui/frmGrQlOpen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "books/ui/BookWindows.h"
#include "books/ui/KeyedGeneralOpen.h"
#include "individual/GrClear.h"
#include "individual/ui/frmGrDun.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlCond.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

namespace {

QPointer<frmGRWLLQ> gClearing;
QPointer<frmGRWLDZD> gDunning;

void GiveBack(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

// The launcher's checks before a condition dialog: any voucher line at all,
// and an account with person accounting in the dialog's list.
bool MayOpen(LedgerEnv& env, bool hasAccounts, const QString& noLines, const QString& noAccounts,
             QWidget* owner) {
  try {
    if (!env.Conn().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch LIMIT 1"))) {
      ZwMain::MsgBox(QMessageBox::Information, noLines, ZwMain::kCaptionInfo, owner);
      return false;
    }
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, owner);
    return false;
  }
  if (hasAccounts) return true;
  ZwMain::MsgBox(QMessageBox::Information, noAccounts, ZwMain::kCaptionInfo, owner);
  return false;
}

// A window of this kind already open takes the menu's second opening (its
// condition dialog again) and a drill; `open` null when there is none.
template <class W>
bool ReuseOpen(W* open, bool drill, const QString& id) {
  if (!open) return false;
  GiveBack(id);  // the open window holds the function already
  if (drill) return false;
  open->rSearch();
  ZwMain::FrontWindow(open);
  return true;
}

// What opening the clearing list and the letter share: a window of the
// kind already open takes the menu's second opening; else the checks
// before the dialog (`noLines`, `noAccounts`), the dialog's boxes filled by
// a drill (`fromDrill`) and checked without showing it, or the dialog
// shown; the window made over the dialog the first time and placed; `take`
// loads the choice. A first load that fails (shown) leaves no window
// behind. The function id goes back whenever no window takes it.
template <class W, class D, class FromDrill, class Take>
QWidget* OpenKeyed(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place,
                   QPointer<W>& open, const QString& noLines, const QString& noAccounts, FromDrill fromDrill,
                   Take take) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const bool drill = args.contains(QStringLiteral("SelGrCode"));
  if (ReuseOpen(open.data(), drill, id)) return open;
  auto cond = std::make_unique<D>(env, owner);
  if (!MayOpen(env, cond->HasAccounts(), noLines, noAccounts, owner)) {
    GiveBack(id);
    return nullptr;
  }
  if (drill) {
    SelectAccount(cond->cboKm, args.value(QStringLiteral("SelKmCode")).toString());
    fromDrill(*cond);
  }
  if (!(drill ? cond->Check() : cond->exec() == QDialog::Accepted)) {
    GiveBack(id);
    return nullptr;
  }
  const typename D::Choice choice = cond->Chosen();
  W* const reused = open;
  W* w = open;
  if (!w) {
    w = new W(env, std::move(cond), id, nullptr);
    open = w;
    books::PlaceWindow(w, place);
  }
  if (!take(*w, choice) && w != reused) {
    w->close();
    return nullptr;
  }
  ZwMain::FrontWindow(w);
  return w;
}

}  // namespace

QWidget* OpenClearing(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place) {
  return OpenKeyed<frmGRWLLQ, frmGRWLLQTJ>(
      env, args, owner, place, gClearing, QStringLiteral("无明细账，不能进行两清勾对！"),
      QStringLiteral("没有个人往来科目，不能进行个人往来两清功能！"),
      [&](frmGRWLLQTJ& cond) {
        cond.txtBm->setText(args.value(QStringLiteral("SelBmCode")).toString());
        cond.txtPerson->setText(args.value(QStringLiteral("SelGrCode")).toString());
        const int month = args.value(QStringLiteral("m2"), 12).toInt();
        if (month >= 1 && month <= 12) {
          const int item = cond.cboMonth->findText(env.Periods().MonthText(month - 1));
          if (item >= 0) cond.cboMonth->setCurrentIndex(item);
        }
      },
      [](frmGRWLLQ& w, const frmGRWLLQTJ::Choice& c) {
        w.CurCode = c.code;
        w.CurDept = c.dept;
        w.CurPerson = c.person;
        w.CurIperiod = c.month;
        w.iDispLQ = c.showCleared;
        w.SetCaptions(c.kmName, c.deptName, c.personName);
        return w.Reload();
      });
}

QWidget* OpenDunning(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place) {
  return OpenKeyed<frmGRWLDZD, frmGRWLDZDTJ>(
      env, args, owner, place, gDunning, QStringLiteral("无明细账，不能进行该功能操作！"),
      QStringLiteral("没有个人往来科目，不能进行该功能操作！"),
      [&](frmGRWLDZDTJ& cond) {
        cond.txtDept->setText(args.value(QStringLiteral("SelBmCode")).toString());
        cond.txtPerson->setText(args.value(QStringLiteral("SelGrCode")).toString());
        const QDate date = args.value(QStringLiteral("date")).toDate();
        cond.txtDate->setText(date.isValid() ? env.DateToStr(date) : QString());
      },
      [](frmGRWLDZD& w, const frmGRWLDZDTJ::Choice& c) { return w.Apply(c); });
}

void RegisterIndividualClearingWindows(std::function<LedgerEnv*()> env, Placer place) {
  books::RegisterOpener(QStringLiteral("个人往来清理"), env, place, OpenClearing);
  books::RegisterOpener(QStringLiteral("个人往来催款单"), env, place, OpenDunning);
}

}  // namespace individual
