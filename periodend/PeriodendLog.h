// The log category of the period-end folder (transfer definitions and
// formulas), for Log::Failure.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(glPeriodend)
