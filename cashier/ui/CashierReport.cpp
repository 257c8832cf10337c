// Failure reports of the cashier's windows.
#include "cashier/ui/CashierReport.h"

#include <QMessageBox>

#include "cashier/CashierLog.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"

namespace CashierReport {

QString TextOf(const std::exception& e) {
  // DbError is tested first because its own text would be lost in the general what() branch.
  if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->Text();
  return QString::fromStdString(e.what());
}

void Failure(QWidget* parent, const std::exception& e, const QString& caption) {
  // Logged before the message appears, so the record does not wait for the user.
  Log::Failure(glCashier, e);
  ZwMain::MsgBox(QMessageBox::Critical, TextOf(e), caption, parent);
}

}  // namespace CashierReport
