/*
 * Defines the category "gl.cashier" under which the cashier code logs.
 */
#include "cashier/CashierLog.h"

Q_LOGGING_CATEGORY(glCashier, "gl.cashier")
