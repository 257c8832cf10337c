// 部门多栏明细账; see frmBmDlmx.h.
#include "dept/ui/frmBmDlmx.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "bookframe/LedgerWindows.h"
#include "books/DigestTails.h"
#include "books/ui/frmDigestOpt.h"
#include "dept/ui/frmBmDlCond.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/RefLists.h"
#include "outside/ui/ReVivo.h"

namespace {

constexpr int kFrozen = 3;

// The engine's messages go to the window's reporter; its progress shows in
// the message pane and lets the stop button and the close request through.
class FillReporter : public EngineReporter {
 public:
  explicit FillReporter(frmBmDlmx& w) : w_(w) {}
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
  frmBmDlmx& w_;
};

int AlignOf(basDLZ::DlAlign a) {
  switch (a) {
    case basDLZ::DlAlign::Number:
      return ReVivo::kAlignNumber;
    case basDLZ::DlAlign::Direction:
      return ReVivo::kAlignDirection;
    case basDLZ::DlAlign::Text:
      break;
  }
  return ReVivo::kAlignText;
}

}  // namespace

frmBmDlmx::frmBmDlmx(LedgerEnv& env, frmBmDlCond* dialog, QWidget* parent, const DeptMulti::DlBook& book)
    : frmBmZZCommon(env, book.name, book.func, book.printKey, parent),
      book_(book),
      dialog_(dialog),
      ledger_(env.Conn()),
      digest_(books::DigestTails::ForBook(env, book.digestBook)) {
  setObjectName(ByPerson() ? QStringLiteral("frmGrDlmx") : QStringLiteral("frmBmDlmx"));
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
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

  cboDept_ = new QComboBox(this);
  cboDept_->setObjectName(QStringLiteral("cboDept"));
  cboDept_->setMinimumContentsLength(16);
  if (!ByPerson())
    for (const QStringList& r : env_.BmListRows()) cboDept_->addItem(r.value(1), r.value(0));
  connect(cboDept_, &QComboBox::activated, this,
          [this](int i) { SelectDept(cboDept_->itemData(i).toString()); });
  lblKm_ = new QLabel(this);
  lblKm_->setObjectName(QStringLiteral("lblKm"));
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(ByPerson() ? QStringLiteral("个人") : QStringLiteral("部门"), this));
  keys->addWidget(cboDept_);
  keys->addSpacing(12);
  keys->addWidget(lblKm_);
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "se5", "drillpz", "se9", "help"});
  // The ledger has no book formats: its columns are the sub-accounts.
  for (QAction* a : bar_->actions())
    if (bar_->widgetForAction(a) == cboStyle_) a->setVisible(false);
  lblHead_->setText(book_.heading);
}

frmBmDlmx::~frmBmDlmx() = default;

QDialog* frmBmDlmx::Conditions() {
  frmBmDlCond* d = Dialog();
  d->Show(cond_);
  return d;
}

frmBmDlCond* frmBmDlmx::Dialog() {
  if (!dialog_ && makeDialog_) {
    dialog_ = makeDialog_(env_, this);
    dialog_->setWindowFlags(Qt::Dialog);
  }
  return UseDialog(dialog_);
}

void frmBmDlmx::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

bool frmBmDlmx::Load(const DeptMulti::DlCond& c) {
  if (bInthread) return false;
  cond_ = c;
  lblKm_->setText(QStringLiteral("上级科目:") + c.accountText);
  lblMonth_->setText(DeptMulti::MonthCaption(env_, c));
  FillPicker();
  const int d = cboDept_->findData(ByPerson() ? c.person.code : c.dept.code);
  if (d >= 0) cboDept_->setCurrentIndex(d);
  try {
    ledger_.InitDlCols(book_.mode, c.account, c.amount);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(DeptMulti::kCaption, e.Text());
    // No columns, no rows: the grid keeps its headings under the mark.
    if (BeginFill(kFrozen)) EndFill(false);
    return true;
  }
  Relayout(false);
  Reload();
  return true;
}

void frmBmDlmx::Relayout(bool defaults) {
  std::optional<QList<qint16>> saved;
  QList<qint16> stored;
  try {
    if (!defaults &&
        env_.LoadColWidths(basDLZ::SavedWidthsKey(book_.mode), ledger_.Columns().WidthIndex(), stored))
      saved = stored;
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  const basDLZ::DlLayout& layout =
      ledger_.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), saved, env_.LoginDate().Year);
  QStringList top, bottom;
  QList<int> widths, align;
  for (const basDLZ::DlGridColumn& c : layout.columns) {
    top << c.top;
    bottom << c.bottom;
    widths << c.width;
    align << AlignOf(c.align);
  }
  ApplyLayout(top, bottom, widths, align, kFrozen);
}

QList<int> frmBmDlmx::ExportTypes() const {
  QList<int> types;
  for (const basDLZ::DlGridColumn& c : ledger_.Layout().columns) types << c.outType;
  return types;
}

void frmBmDlmx::Reload() {
  if (!BeginFill(kFrozen)) return;
  cboDept_->setEnabled(false);
  basDLZ::DlQuery q = DeptMulti::Query(cond_);
  q.digest = digest_;
  q.monthTexts = env_.MonthComboItems();
  FillReporter reporter(*this);
  const books::BookResult r = ledger_.LoadDlData(q, reporter);
  if (r.status == books::RunStatus::Failed) Reporter().Error(DeptMulti::kCaption, r.message);
  bool complete = r.IsComplete();
  // The rows made before a stop or a failure show, under the incomplete mark.
  for (int i = 0; i < ledger_.Rows().Size(); ++i)
    if (!AppendRow(ledger_.RowTexts(i), i)) {
      complete = false;
      break;
    }
  EndFill(complete);
  cboDept_->setEnabled(true);
}

void frmBmDlmx::FillPicker() {
  if (!ByPerson()) return;
  cboDept_->clear();
  try {
    for (const RefLists::Row& r : RefLists::Persons(env_.Conn(), cond_.dept.code))
      cboDept_->addItem(r.name, r.code);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
}

void frmBmDlmx::SelectDept(const QString& code) {
  if (bInthread || code.isEmpty()) return;
  if (ByPerson()) {
    if (code == cond_.person.code) return;
    cond_.person = {code, env_.FindGr(code, 1)};
    if (dialog_ && dialog_->txtPerson) dialog_->txtPerson->setText(cond_.person.name);
  } else {
    if (code == cond_.dept.code) return;
    cond_.dept = {code, env_.FindBm(code, 1)};
    if (dialog_) dialog_->txtDept->setText(cond_.dept.name);
  }
  // A key chosen from elsewhere (a drill, a test) shows in the box too.
  const int shown = cboDept_->findData(code);
  if (shown >= 0) cboDept_->setCurrentIndex(shown);
  Reload();
}

QString frmBmDlmx::PrintDept() const { return ByPerson() ? cond_.dept.name : cond_.dept.code; }

void frmBmDlmx::rDrillPZ() {
  if (bInthread) return;
  const int r = grid_->Row() - grid_->FixedRows();
  if (r < 0 || r >= ledger_.Rows().Size() || ledger_.Rows().Kind(r) != books::RowKind::Line) return;
  const books::BookRow row = ledger_.Rows().At(r);
  if (row.inoId <= 0 || row.period < 1) return;
  LedgerWindows::VoucherKeys keys;
  keys.funcId = QStringLiteral("GL0205");
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  setEnabled(false);
  LedgerWindows::OpenVoucher(keys, Reporter(), this);
  setEnabled(true);
}

void frmBmDlmx::rDigest() {
  books::frmDigestOpt dlg(env_, book_.digestBook, digest_.get(), this);
  if (dlg.exec() == QDialog::Accepted) digest_ = books::DigestTails::WithOptions(env_, dlg.Options());
}

void frmBmDlmx::closeEvent(QCloseEvent* event) {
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
  frmBmZZCommon::closeEvent(event);
}
