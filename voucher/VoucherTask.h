// The working mode of one voucher task and the edit state of the voucher on
// screen; passed to the engines instead of being kept process-wide.
#pragma once

#include <QString>

#include "outside/Money.h"

struct VoucherTask {
  // 0 fill, 1 audit, 2 query, 3 linked query, 4 settlement bill, 5 transfer
  // store, 6 cashier sign, 7 query by another system, 8 fill by another
  // system, 9 print.
  int PzState = 0;
  // 0 none, 1 stored shown, 2 new, 3 changed, 4 outside shown, 5 posted
  // ledger voucher, 6 posted outside voucher.
  int EditState = 0;
  QString CurSysName = QStringLiteral("GL");
  QString CurAuthId;
  bool HasOffBalance = false;  // an account class "表外科目" exists
  int iZBMsg = 0;              // 1: project asset details are recorded
  Money LoadedDebitSum, LoadedCreditSum;
  // The table of outside rows in states 5 and 8 (checked identifier).
  QString OutTableName;
  // Work tables of the task (TEMP tables on the account-set connection).
  QString TmpAccVouchName, TmpVouchCashName, TmpWbVouchCashName;
};
