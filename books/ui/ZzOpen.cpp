// Opening the general ledger; see ZzOpen.h.
#include "books/ui/ZzOpen.h"

#include <QComboBox>

#include "books/ui/ZzCondDialog.h"
#include "books/ui/ZzWindow.h"
#include "outside/LedgerEnv.h"

namespace ZzOpen {

// Either way in, the window is built hidden and handed to the caller to show. Here a refused
// condition dialog deletes it by hand, since delete-on-close acts only when a window is closed.
ZzWindow* Open(LedgerEnv& env, QWidget* parent) {
  auto* w = new ZzWindow(env, parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (w->Conditions()->exec() != QDialog::Accepted) {
    delete w;
    return nullptr;
  }
  return w;
}

ZzWindow* OpenFor(LedgerEnv& env, const QVariantMap& args, QWidget* parent) {
  auto* w = new ZzWindow(env, parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  const QString code = args.value(QStringLiteral("code")).toString();
  QList<ZzAccount> accounts;
  int first = 0;
  for (const QString& item : args.value(QStringLiteral("accounts")).toStringList()) {
    // An entry splits at its first blank: "1001 Cash in hand" gives the code "1001" and the name
    // "Cash in hand".
    const QString c = item.section(QLatin1Char(' '), 0, 0);
    if (c == code) first = static_cast<int>(accounts.size());
    accounts.append({c, item.section(QLatin1Char(' '), 1)});
  }
  if (accounts.isEmpty()) accounts.append({code, env.GetKmName(code)});
  w->SetAccounts(accounts, args.value(QStringLiteral("include")).toBool());
  if (first > 0) w->SelectAccount(first);
  const QString format = args.value(QStringLiteral("format")).toString();
  // A format the combo does not list is ignored, leaving the window's own.
  if (!format.isEmpty() && w->StyleCombo()->findText(format) >= 0) w->SetFormat(format);
  return w;
}

}  // namespace ZzOpen
