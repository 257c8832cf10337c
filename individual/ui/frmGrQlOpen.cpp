// Opening the individual clearing and dunning windows; see frmGrQlOpen.h.
#include "individual/ui/frmGrQlOpen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "individual/GrClear.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlCond.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

namespace {

QPointer<frmGRWLLQ> gClearing;

void GiveBack(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

void Fill(frmGRWLLQ* w, const frmGRWLLQTJ::Choice& c) {
  w->CurCode = c.code;
  w->CurDept = c.dept;
  w->CurPerson = c.person;
  w->CurIperiod = c.month;
  w->iDispLQ = c.showCleared;
  w->SetCaptions(c.kmName, c.deptName, c.personName);
}

}  // namespace

QWidget* OpenClearing(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const bool drill = args.contains(QStringLiteral("SelGrCode"));
  if (gClearing) {
    // The open window holds the function already.
    GiveBack(id);
    if (!drill) {
      gClearing->rSearch();
      gClearing->raise();
      return gClearing;
    }
  }
  try {
    if (!env.Conn().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch LIMIT 1"))) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无明细账，不能进行两清勾对！"),
                     ZwMain::kCaptionInfo, owner);
      GiveBack(id);
      return nullptr;
    }
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, owner);
    GiveBack(id);
    return nullptr;
  }
  auto cond = std::make_unique<frmGRWLLQTJ>(env, owner);
  if (!cond->HasAccounts()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有个人往来科目，不能进行个人往来两清功能！"),
                   ZwMain::kCaptionInfo, owner);
    GiveBack(id);
    return nullptr;
  }
  if (drill) {
    const int at = cond->cboKm->findText(
        args.value(QStringLiteral("SelKmCode")).toString() + QLatin1Char(' '), Qt::MatchStartsWith);
    if (at >= 0) cond->cboKm->setCurrentIndex(at);
    cond->txtBm->setText(args.value(QStringLiteral("SelBmCode")).toString());
    cond->txtPerson->setText(args.value(QStringLiteral("SelGrCode")).toString());
    const int month = args.value(QStringLiteral("m2"), 12).toInt();
    if (month >= 1 && month <= 12) {
      const int item = cond->cboMonth->findText(env.Periods().MonthText(month - 1));
      if (item >= 0) cond->cboMonth->setCurrentIndex(item);
    }
    if (!cond->Check()) {
      GiveBack(id);
      return nullptr;
    }
  } else if (cond->exec() != QDialog::Accepted) {
    GiveBack(id);
    return nullptr;
  }
  const frmGRWLLQTJ::Choice choice = cond->Chosen();
  frmGRWLLQ* w = gClearing;
  if (!w) {
    w = new frmGRWLLQ(env, std::move(cond), id, nullptr);
    gClearing = w;
    books::PlaceWindow(w, place);
  }
  Fill(w, choice);
  w->Reload();
  w->raise();
  return w;
}

void RegisterIndividualClearingWindows(std::function<LedgerEnv*()> env, Placer place) {
  LedgerWindows::Register(QStringLiteral("个人往来清理"),
                          [env, place](const QVariantMap& args, QObject* owner) {
                            if (LedgerEnv* e = env())
                              OpenClearing(*e, args, qobject_cast<QWidget*>(owner), place);
                          });
}

}  // namespace individual
