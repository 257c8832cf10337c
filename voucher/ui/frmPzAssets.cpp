// The entry window's share in the project asset details: the copy follows the
// voucher shown, a new voucher starts without any, and the rows move with
// their entries when entries are inserted or deleted.
#include <algorithm>

#include "outside/DbConnection.h"
#include "voucher/AssetDetails.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmPz.h"

bool frmPz::assetsKept() const {
  return task_.iZBMsg == 1 && !VoucherWorkTables::AssetTable(task_).isEmpty();
}

void frmPz::resetAssets() {
  if (!assetsKept()) return;
  AssetDetails assets(env_, msg_, task_);
  try {
    if (task_.EditState == EditMode::New)
      assets.Clear();
    else
      assets.Load(v_.head);
  } catch (const DbError& e) {
    // Left as it was, the copy would be stored with the wrong voucher.
    msg_.Show(e.Text());
  }
}

void frmPz::shiftEntryDetails(int row, int delta) {
  QList<CashSplit> cash;
  for (CashSplit c : v_.cash) {
    if (delta < 0 && c.inid == row) continue;
    if (c.inid > row || (delta > 0 && c.inid == row)) c.inid += delta;
    cash << c;
  }
  v_.cash = cash;
  shiftAssets(row, delta);
}

void frmPz::shiftAssets(int row, int delta) {
  if (!assetsKept()) return;
  try {
    AssetDetails(env_, msg_, task_).ShiftEntries(row, delta);
  } catch (const DbError& e) {
    msg_.Show(e.Text());
  }
}

void frmPz::offerAssets(frmFZXInfor& dlg, AssetDetails& engine, int row) {
  if (!assetsKept()) return;
  dlg.SetAssetDetails(&engine, v_.head.csign, v_.head.ino_id, row);
}
