// The entry window's share in the project asset details: the auxiliary
// dialog's asset button (the session keeps the copy with its voucher).
#include "voucher/AssetDetails.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmPz.h"

void frmPz::offerAssets(frmFZXInfor& dlg, AssetDetails& engine, int row) {
  if (!assetsKept()) return;
  dlg.SetAssetDetails(&engine, v_.head.csign, v_.head.ino_id, row);
}
