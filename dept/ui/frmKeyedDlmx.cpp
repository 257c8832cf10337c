// The keyed multi-column ledger windows' shared frame; see frmKeyedDlmx.h.
#include "dept/ui/frmKeyedDlmx.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "bookframe/LedgerWindows.h"
#include "books/DigestTails.h"
#include "books/ui/KeyedDetailRun.h"
#include "books/ui/frmDigestOpt.h"
#include "dept/DeptGeneral.h"
#include "multicol/ui/KeyedMultiGrid.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WindowBusy.h"

namespace {

constexpr int kFrozen = 3;

// The engine's messages go to the window's reporter; its progress shows in
// the message pane and lets the stop button and the close request through.
class FillReporter : public EngineReporter {
 public:
  explicit FillReporter(books::KeyedGeneralFrame& w) : w_(w) {}
  void Show(Icon icon, const QString& caption, const QString& text) override {
    w_.Reporter().Show(icon, caption, text);
  }
  bool Ask(const QString& caption, const QString& text) override { return w_.Reporter().Ask(caption, text); }
  void BeginProgress(const QString& label, qint64) override { w_.Message()->setText(label); }
  bool StepProgress(qint64) override {
    QApplication::processEvents();
    return !w_.bShutDown;
  }
  void EndProgress() override {}
  void SetBusy(bool) override {}

 private:
  books::KeyedGeneralFrame& w_;
};

}  // namespace

frmKeyedDlmx::frmKeyedDlmx(LedgerEnv& env, const QString& caption, const QString& funcId,
                           const QString& printKey, basDLZ::DlMode mode, const QString& digestBook,
                           QWidget* parent)
    : KeyedGeneralFrame(env, caption, funcId, printKey, parent),
      ledger_(env.Conn()),
      mode_(mode),
      digestBook_(digestBook),
      digest_(books::DigestTails::ForBook(env, digestBook)) {
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "|", "凭证", "摘要", "|", "帮助", "退出"});
  Tool(QStringLiteral("设置"))->setToolTip(QStringLiteral("打印设置"));
  Tool(QStringLiteral("预览"))->setToolTip(QStringLiteral("打印预览"));
  Tool(QStringLiteral("输出"))->setToolTip(QStringLiteral("数据输出"));
  Tool(QStringLiteral("凭证"))->setToolTip(QStringLiteral("联查凭证"));
  Tool(QStringLiteral("摘要"))->setToolTip(QStringLiteral("摘要选择"));
  connect(Tool(QStringLiteral("凭证")), &QAction::triggered, this, [this] {
    if (!bInthread) rDrillPZ();
  });
  connect(Tool(QStringLiteral("摘要")), &QAction::triggered, this, [this] {
    if (!bInthread) rDigest();
  });
}

frmKeyedDlmx::~frmKeyedDlmx() = default;

void frmKeyedDlmx::FinishDl(QHBoxLayout* keys) {
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "se5", "drillpz", "se9", "help"});
  // The ledger has no book formats: its columns are the sub-accounts.
  for (QAction* a : bar_->actions())
    if (bar_->widgetForAction(a) == cboStyle_) a->setVisible(false);
}

bool frmKeyedDlmx::BuildColumns(const QString& account, bool amount) {
  try {
    ledger_.InitDlCols(mode_, account, amount);
    account_ = account;
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(DeptGeneral::kCaption, e.Text());
    // No columns, no rows: the grid keeps its headings under the mark.
    if (BeginFill(kFrozen)) EndFill(false);
    return false;
  }
  Relayout(false);
  return true;
}

void frmKeyedDlmx::Relayout(bool defaults) {
  const basDLZ::DlGridHeads heads = basDLZ::LayoutKeyedGrid(env_, ledger_, mode_, defaults);
  ApplyLayout(heads.top, heads.bottom, heads.widths, heads.align, kFrozen);
  const basDLZ::DlLayout& layout = ledger_.Layout();
  // The person ledger's day column holds the whole date.
  for (int c = 0; c < static_cast<int>(layout.columns.size()); ++c)
    if (layout.columns[static_cast<size_t>(c)].kind == basDLZ::DlCellKind::Day &&
        mode_ == basDLZ::DlMode::Person)
      grid_->FitColumnSample(c, QStringLiteral("9999.99.99"));
}

QList<int> frmKeyedDlmx::ExportTypes() const {
  QList<int> types;
  for (const basDLZ::DlGridColumn& c : ledger_.Layout().columns) types << c.outType;
  return types;
}

void frmKeyedDlmx::Reload() {
  if (!BeginFill(kFrozen)) return;
  EnablePickers(false);
  basDLZ::DlQuery q = FillQuery();
  // The summaries are composed as the lines stream: what they need is
  // read before.
  if (!account_.isEmpty()) digest_->ReadAhead({account_});
  q.digest = digest_;
  q.monthTexts = env_.MonthComboItems();
  FillReporter reporter(*this);
  const books::BookResult r = ledger_.LoadDlData(q, reporter);
  if (r.status == books::RunStatus::Failed) Reporter().Error(DeptGeneral::kCaption, r.message);
  // The rows made before a stop or a failure show, under the incomplete mark.
  EndFill(basDLZ::AppendDlRows(ledger_, r.IsComplete(),
                               [this](const QStringList& cells, int i) { return AppendRow(cells, i); }));
  EnablePickers(true);
}

void frmKeyedDlmx::rDrillPZ() {
  if (bInthread) return;
  const int r = grid_->Row() - grid_->FixedRows();
  if (r < 0 || r >= ledger_.Rows().Size() || ledger_.Rows().Kind(r) != books::RowKind::Line) return;
  const books::BookRow row = ledger_.Rows().At(r);
  if (row.inoId <= 0 || row.period < 1) return;
  WindowBusy busy(this);
  LedgerWindows::OpenVoucher(books::LineVoucherKeys(row), Reporter(), this);
}

void frmKeyedDlmx::rDigest() {
  books::frmDigestOpt dlg(env_, digestBook_, digest_.get(), this);
  if (dlg.exec() == QDialog::Accepted) digest_ = books::DigestTails::WithOptions(env_, dlg.Options());
}

void frmKeyedDlmx::closeEvent(QCloseEvent* event) {
  // A close during the fill asks it to stop; the window goes once it has.
  if (bInthread) {
    bShutDown = true;
    event->ignore();
    return;
  }
  // This window keeps no widths of its own: the saved ones are the
  // multi-column ledgers' by role, which the frame's widths per column
  // would not fit.
  grid_->SetCols(0);
  KeyedGeneralFrame::closeEvent(event);
}
