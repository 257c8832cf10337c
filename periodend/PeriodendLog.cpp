/*
 * Defines the period-end log category that the header declares.
 */
#include "periodend/PeriodendLog.h"

Q_LOGGING_CATEGORY(glPeriodend, "gl.periodend")
