// Opening the book windows; see BookWindows.h.
#include "books/ui/BookWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "bookframe/LedgerWindows.h"
#include "books/ui/frmMxz.h"
#include "books/ui/frmMxzPrn.h"
#include "books/ui/frmXsz.h"
#include "outside/LedgerEnv.h"
#include "voucher/PzViewers.h"

namespace books {

// Opens the ledger windows, either through a condition dialog the user fills in or straight from
// arguments another window passes. Both paths make the condition dialog first, move it into a new
// window, place that window and then start its query. A cancelled or refused dialog ends the path
// with null before a window exists. RegisterBookWindows offers the same paths to callers that know
// only a name. A placed window deletes itself when it closes, so a returned pointer is good only
// until then.
void PlaceWindow(QWidget* w, const Placer& place) {
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (place) {
    place(w);
  } else {
    w->resize(1000, 600);
    w->show();
  }
}

// Takes null too, so the result of an opener can be passed on unchecked; a hidden window is left
// alone.
void FocusAfterStepAside(QWidget* book) {
  if (book && book->window()->isVisible()) book->window()->activateWindow();
}

// The condition dialog, then the window over it with its first query.
template <typename Window, typename Cond>
QWidget* ShowBook(LedgerEnv& env, QWidget* owner, const Placer& place) {
  auto cond = std::make_unique<Cond>(env, owner);
  if (cond->exec() != QDialog::Accepted) return nullptr;
  // After this move cond is empty, and the window alone keeps the dialog.
  auto* w = NewConditionedWindow<Window>(env, std::move(cond));
  PlaceWindow(w, place);
  w->Query();
  return w;
}

QWidget* ShowMxz(LedgerEnv& env, QWidget* owner, const Placer& place) {
  return ShowBook<frmMxz, frmMxzCond>(env, owner, place);
}

QWidget* ShowXsz(LedgerEnv& env, QWidget* owner, const Placer& place) {
  return ShowBook<frmXsz, frmXszCond>(env, owner, place);
}

void ShowMxzPrn(LedgerEnv& env, QWidget* owner) {
  frmMxzPrn dlg(env, owner);
  dlg.exec();
}

QWidget* OpenDetailLedger(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place) {
  auto cond = std::make_unique<frmMxzCond>(env, owner);
  const QString code = args.value(QStringLiteral("account")).toString();
  const int login = env.LoginDate().Period >= 1 ? env.LoginDate().Period : 1;
  const int m1 = qBound(1, args.value(QStringLiteral("m1"), login).toInt(), 12);
  // The first month is the lower bound of the last, so the range never runs backwards: m1 = 5 with
  // m2 = 3 gives 5 to 5, and a missing m2 gives the single month m1.
  const int m2 = qBound(m1, args.value(QStringLiteral("m2"), m1).toInt(), 12);
  cond->txtKm1->setText(code);
  cond->txtKm2->setText(code);
  cond->cboMonthStart->setCurrentIndex(m1 - 1);
  cond->cboMonthEnd->setCurrentIndex(m2 - 1);
  cond->chkInclude->setChecked(args.value(QStringLiteral("include")).toBool());
  // Confirm stands in for the user's OK on the values just filled in; when it refuses, cond
  // destroys the dialog on return.
  if (!cond->Confirm()) return nullptr;
  auto* w = NewConditionedWindow<frmMxz>(env, std::move(cond));
  PlaceWindow(w, place);
  w->Query();
  return w;
}

void RegisterBookWindows(std::function<LedgerEnv*()> env, Placer place) {
  LedgerWindows::Register(LedgerWindows::kDetailLedger,
                          [env, place](const QVariantMap& args, QObject* owner) {
                            // The environment is asked for at each call, not at registration, so
                            // registering before login works and a call without one does nothing.
                            if (LedgerEnv* e = env())
                              OpenDetailLedger(*e, args, qobject_cast<QWidget*>(owner), place);
                          });
  LedgerWindows::Register(LedgerWindows::kJournal, [env, place](const QVariantMap&, QObject* owner) {
    if (LedgerEnv* e = env()) ShowXsz(*e, qobject_cast<QWidget*>(owner), place);
  });
  PzViewers::Register(
      QString::fromLatin1(PzViewers::kDetailLedger),
      [env, place](const DetailLedgerCall* call, const SourceBillCall*) -> QString {
        LedgerEnv* e = env();
        if (!e || !call) return QStringLiteral("明细账尚未提供");
        QVariantMap args;
        // Keeps the text before the first blank: "1001 Cash" gives "1001".
        args.insert(QStringLiteral("account"), call->accountText.section(QLatin1Char(' '), 0, 0));
        args.insert(QStringLiteral("m1"), call->period);
        args.insert(QStringLiteral("m2"), call->period);
        args.insert(QStringLiteral("include"), call->unposted);
        // An empty string tells the voucher entry that the ledger opened; other text is the
        // message.
        return OpenDetailLedger(*e, args, nullptr, place) ? QString() : QStringLiteral("明细账不能打开");
      });
}

}  // namespace books
