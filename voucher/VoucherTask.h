// The working mode of one voucher task and the edit state of the voucher on
// screen; passed to the engines instead of being kept process-wide.
#pragma once

#include <QString>

#include "outside/Money.h"
#include "voucher/VouchHead.h"

// What a voucher task was started for (the component's PzState); the numbers
// are those the callers and the styles are documented with.
enum class PzMode {
  Fill = 0,          // filling vouchers in the ledger
  Audit = 1,         // auditing
  Query = 2,         // querying in the ledger
  Linked = 3,        // linked query from a book line
  SettleBill = 4,    // reading a settlement bill
  Transfer = 5,      // storing generated transfer vouchers
  CashierSign = 6,   // cashier signature
  OutsideQuery = 7,  // query by another system
  OutsideFill = 8,   // filling by another system from its outside table
  Print = 9,         // voucher printing
};

// The voucher on the bill (the component's EditState). New and Changed are
// not stored yet: leaving such a voucher stores it first.
enum class EditMode {
  None = 0,           // no voucher on the bill
  Shown = 1,          // a stored ledger voucher, unchanged
  New = 2,            // a new voucher being entered
  Changed = 3,        // a stored voucher being changed
  OutsideShown = 4,   // a stored voucher made by an outside system
  Posted = 5,         // a posted ledger voucher
  PostedOutside = 6,  // a posted voucher made by an outside system
};

// The modes that fill by hand and store what the bill shows (0 and 7).
inline bool StoresBill(PzMode m) { return m == PzMode::Fill || m == PzMode::OutsideQuery; }
// The modes working on an outside system's table of vouchers (5 and 8).
inline bool OutsideTable(PzMode m) { return m == PzMode::Transfer || m == PzMode::OutsideFill; }
// The modes of another system (7 and 8).
inline bool OtherSystem(PzMode m) { return m == PzMode::OutsideQuery || m == PzMode::OutsideFill; }

// A stored voucher is on the bill, unchanged (posted or not).
inline bool ShowsStored(EditMode e) { return e != EditMode::None && e != EditMode::New && e != EditMode::Changed; }

// A stored voucher shown again: made in the ledger or by an outside system,
// posted or not.
inline EditMode ShownState(const VouchHead& h, bool posted = false) {
  const bool outside = !h.coutsysname.isEmpty();
  if (posted) return outside ? EditMode::PostedOutside : EditMode::Posted;
  return outside ? EditMode::OutsideShown : EditMode::Shown;
}

struct VoucherTask {
  PzMode PzState = PzMode::Fill;
  EditMode EditState = EditMode::None;
  QString CurSysName = QStringLiteral("GL");
  QString CurAuthId;
  // Whether CurAuthId is held for the task: the renumbering hands it back for
  // its run, and a window that cannot take it again closes without it, so
  // that the component's end gives back only a hold it has.
  bool AuthHeld = true;
  bool HasOffBalance = false;  // an account class "表外科目" exists
  int iZBMsg = 0;              // 1: project asset details are recorded
  Money LoadedDebitSum, LoadedCreditSum;
  // The table of outside rows in states 5 and 8 (checked identifier).
  QString OutTableName;
  // Work tables of the task (TEMP tables on the account-set connection).
  QString TmpAccVouchName, TmpVouchCashName, TmpWbVouchCashName;

  // The voucher on the bill is new or changed, not yet stored.
  bool Editing() const { return EditState == EditMode::New || EditState == EditMode::Changed; }
};
