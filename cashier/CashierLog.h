// The log category of the cashier folder, for Log::Failure.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(glCashier)
