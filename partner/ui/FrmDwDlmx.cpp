// The partner multi-column detail-ledger window; see FrmDwDlmx.h.
#include "partner/ui/FrmDwDlmx.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "multicol/ui/KeyedMultiGrid.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"
#include "partner/PartnerMulti.h"

namespace partner {

namespace {
// Layout and fill both take this number, so they agree on the leading columns.
constexpr int kFrozen = 4;
}  // namespace

// The form is read while the base is being built, so it must not be null. Its Cus_Sup becomes part
// of the name given to the base, which keeps the customer and supplier windows apart.
FrmDwDlmx::FrmDwDlmx(LedgerEnv& env, FrmYETJKH* form, QWidget* parent)
    : PartnerResult(env, form, QStringLiteral("DWDL") + QString::number(form->Cus_Sup),
                    QStringLiteral("BmDl"), parent),
      ledger_(env.Conn()) {
  setObjectName(QStringLiteral("FrmDwDlmx"));
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "|"});
  QAction* pz = bar_->addAction(QStringLiteral("凭证"));
  pz->setObjectName(QStringLiteral("凭证"));
  pz->setToolTip(QStringLiteral("联查凭证"));
  connect(pz, &QAction::triggered, this, [this] {
    if (!bInthread) rDrillPZ();
  });
  AddTools({"|", "帮助", "退出"});
  auto* keys = new QHBoxLayout;
  keys->addStretch();
  Finish(keys, {"print", "preview", "dataout", "se1", "search", "se5", "drillpz", "se9", "help"});
  // This is the default action, and an owner may put another in its place. It must not be left
  // empty, because rDrillPZ calls it without a test and an empty std::function throws.
  OpenVoucher = [this](const LedgerWindows::VoucherKeys& k) {
    LedgerWindows::OpenVoucher(k, Reporter(), this);
  };
}

FrmDwDlmx::~FrmDwDlmx() = default;

void FrmDwDlmx::Relayout(bool defaults) {
  // Until a query has set up its analysis columns the ledger has no layout to apply.
  if (!columns_) return;
  const basDLZ::DlGridHeads heads =
      basDLZ::LayoutKeyedGrid(env_, ledger_, MultiMode(query_.side()), defaults);
  ApplyLayout(heads.top, heads.bottom, heads.widths, heads.align, kFrozen);
}

bool FrmDwDlmx::ColumnAllowed(int col) const { return grid_->ColWidth(col) > 0; }

// The types are read from the ledger's current layout, because the number of columns changes with
// the sub-accounts of the query.
QList<int> FrmDwDlmx::ExportTypes() const {
  QList<int> types;
  for (const basDLZ::DlGridColumn& c : ledger_.Layout().columns) types << c.outType;
  return types;
}

void FrmDwDlmx::LoadQuery(const PartnerQuery& q) {
  // A query that arrives during a fill is dropped, since the running fill still uses query_ and
  // ledger_.
  if (bInthread) return;
  query_ = q;
  lblHead_->setText(windowTitle());
  lblMonth_->setText(QStringLiteral("月份：") + q.periodText);
  lblBm_->setText(QStringLiteral("上级科目:") + q.account + QStringLiteral("    ") + SideWord(q.side()) +
                  QStringLiteral(": ") + DwName(env_, q.side(), q.partner));
  try {
    columns_ = InitMultiColumns(ledger_, q);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
    columns_ = false;
  }
  if (!columns_) {
    // No analysis columns: said, and nothing filled.
    Reporter().Warning(kCaption, kNoColumnsText);
    if (BeginFill(0)) EndFill(false);
    return;
  }
  FillStyles(q.account);
  // Has to follow InitMultiColumns, which prepares the columns in ledger_ that the layout is made
  // from.
  Relayout(false);
  if (!BeginFill(kFrozen)) return;
  basDLZ::DlQuery dq = MultiQuery(q);
  dq.quanDecimals = env_.Options().QuanDecDgt();
  dq.priceDecimals = env_.Options().PriceDecDgt();
  const books::BookResult r = ledger_.LoadDlData(dq, Reporter());
  if (r.status == books::RunStatus::Failed) Reporter().Error(kCaption, r.message);
  // EndFill runs after a failed load as well, to close what BeginFill opened; IsComplete tells
  // AppendDlRows whether the load got to its end.
  EndFill(basDLZ::AppendDlRows(ledger_, r.IsComplete(),
                               [this](const QStringList& cells, int i) { return AppendRow(cells, i); }));
}

void FrmDwDlmx::rDrillPZ() {
  if (bInthread || !columns_) return;
  // Heading rows are taken off to get the ledger's index: grid row 5 under 2 fixed rows is ledger
  // row 3.
  const int r = grid_->Row() - grid_->FixedRows();
  // The range is tested before Kind is asked, so an index outside the ledger never reaches it.
  // Openings and totals are turned away because they belong to no single voucher.
  if (r < 0 || r >= ledger_.Rows().Size() || ledger_.Rows().Kind(r) != books::RowKind::Line) {
    Reporter().Info(kCaption, QStringLiteral("请把光标定位到有发生的行."));
    return;
  }
  const books::BookRow row = ledger_.Rows().At(r);
  LedgerWindows::VoucherKeys keys;
  if (!HeldFunction().isEmpty()) keys.funcId = HeldFunction();
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  OpenVoucher(keys);
}

}  // namespace partner
