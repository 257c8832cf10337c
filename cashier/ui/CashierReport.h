// How the cashier's windows report a failure: the message to the user
// (a refusal's own text, or the database's) and a line in the log.
#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace CashierReport {

// The text shown for a failure: DbError's engine text, otherwise what().
QString TextOf(const std::exception& e);
// Logs the failure and shows its text in a message box (error icon).
void Failure(QWidget* parent, const std::exception& e, const QString& caption = QStringLiteral("提示信息"));

}  // namespace CashierReport
