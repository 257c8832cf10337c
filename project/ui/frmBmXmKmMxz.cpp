// 部门项目明细账; see frmBmXmKmMxz.h.
#include "project/ui/frmBmXmKmMxz.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PubMod1Prn.h"
#include "bookframe/mdlBmXmPrnGrid.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "books/DigestTails.h"
#include "books/ui/KeyedDetailRun.h"
#include "books/ui/frmDigestOpt.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WindowBusy.h"
#include "project/ui/frmBmXmKmMxzCon.h"

using project::XmBmView;

namespace {

// Reads both views of the ledger into two row stores in one fill and shows the one the query-type
// box names. Load and SelectAccount settle the conditions, the format and the column layout before
// FillBoth queries; ShowView works from the stored rows and only lays the grid out again. Stores,
// results and styles are parallel arrays addressed by Index(view). While a fill runs, bInthread
// turns commands away and bShutDown asks the fill to stop.
constexpr int kFrozen = 4;
const QString kByDept = QStringLiteral("按部门查");
const QString kByItem = QStringLiteral("按项目查");

// Passes the rows of a run straight into a store it does not own, so the store must outlive the
// sink. Row answers true for each row; a stop comes from the progress callback instead.
class StoreSink : public books::BookSink {
 public:
  explicit StoreSink(books::BookRowStore& store) : store_(store) {}
  bool Row(const books::BookRow& row) override {
    store_.Append(row);
    return true;
  }

 private:
  books::BookRowStore& store_;
};

int AlignOf(mdlBmXm::Align a) {
  return a == mdlBmXm::Align::Right ? ReVivo::kAlignNumber
         : a == mdlBmXm::Align::Centre ? ReVivo::kAlignDirection
                                       : ReVivo::kAlignText;
}

}  // namespace

frmBmXmKmMxz::frmBmXmKmMxz(LedgerEnv& env, frmBmXmKmMxzCon* dialog, QWidget* parent)
    : KeyedGeneralFrame(env, project::kXmBmMxzName, project::kXmBmMxzFunc, project::kXmBmMxzPrintKey, parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmBmXmKmMxz"));
  // The flags are handed over again because setParent without them would turn the dialog into an
  // embedded child widget. From here on the window owns the dialog.
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  styles_[0] = project::XmBmStyleOf(env_, XmBmView::ByDept);
  styles_[1] = project::XmBmStyleOf(env_, XmBmView::ByItem);
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "定位", "摘要", "还原", "|", "凭证", "总账", "|", "帮助",
            "退出"});
  Tool(QStringLiteral("设置"))->setToolTip(QStringLiteral("打印设置"));
  Tool(QStringLiteral("预览"))->setToolTip(QStringLiteral("打印预览"));
  Tool(QStringLiteral("输出"))->setToolTip(QStringLiteral("数据输出"));
  Tool(QStringLiteral("摘要"))->setToolTip(QStringLiteral("摘要选择"));
  Tool(QStringLiteral("还原"))->setToolTip(QStringLiteral("还原默认列宽"));
  Tool(QStringLiteral("凭证"))->setToolTip(QStringLiteral("联查凭证"));
  Tool(QStringLiteral("总账"))->setToolTip(QStringLiteral("联查总账"));
  // These three are connected here with their own bInthread test. 凭证 is bound to rDrillMXZ, the
  // override that forwards to rDrillPZ.
  const std::pair<const char*, void (frmBmXmKmMxz::*)()> own[] = {
      {"摘要", &frmBmXmKmMxz::rDigest}, {"凭证", &frmBmXmKmMxz::rDrillMXZ}, {"总账", &frmBmXmKmMxz::rDrillZZ}};
  for (const auto& [key, command] : own)
    connect(Tool(QString::fromUtf8(key)), &QAction::triggered, this, [this, command] {
      if (!bInthread) (this->*command)();
    });

  cboQueryType = new QComboBox(this);
  cboQueryType->setObjectName(QStringLiteral("cboQueryType"));
  cboQueryType->addItems({kByDept, kByItem});
  connect(cboQueryType, &QComboBox::activated, this, [this](int i) {
    if (!comboGuard_) ShowView(i == 1 ? XmBmView::ByItem : XmBmView::ByDept);
  });
  cboKm = new QComboBox(this);
  cboKm->setObjectName(QStringLiteral("cboKm"));
  cboKm->setMinimumContentsLength(20);
  // activated also fires when the user picks the entry already shown; SelectAccount then returns,
  // as the code is unchanged. The code is the text before the first space, so "1001 abc" gives
  // "1001".
  connect(cboKm, &QComboBox::activated, this, [this](int i) {
    if (!comboGuard_) SelectAccount(cboKm->itemText(i).section(QLatin1Char(' '), 0, 0));
  });
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("科目"), this));
  keys->addWidget(cboKm);
  keys->addSpacing(12);
  keys->addWidget(cboQueryType);
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8", "drillpz",
                "drillzz", "se9", "help"});
  lblHead_->setText(QStringLiteral("项目明细账"));
  // A line of an unposted voucher is light green.
  connect(
      grid_, &ReVivo::cellColorQuery, this,
      [this](int row, int, const QString&, QColor* color) {
        if (row >= grid_->FixedRows() && grid_->TextMatrix(row, project::xmbm::kDigest).startsWith(QLatin1Char('*')))
          *color = QColor(192, 255, 192);
      },
      Qt::DirectConnection);
}

frmBmXmKmMxz::~frmBmXmKmMxz() = default;

XmBmView frmBmXmKmMxz::View() const {
  // Index 1 alone means the project view; anything else, also -1 for no selection, counts as the
  // department view.
  return cboQueryType->currentIndex() == 1 ? XmBmView::ByItem : XmBmView::ByDept;
}

QDialog* frmBmXmKmMxz::Conditions() { return UseDialog(dialog_); }

frmBmXmKmMxzCon* frmBmXmKmMxz::Dialog() { return UseDialog(dialog_); }

void frmBmXmKmMxz::LoadFromConditions() {
  if (dialog_) Load(dialog_->accepted);
}

bool frmBmXmKmMxz::Load(const project::XmBmMxzCheck& c) {
  if (bInthread) return false;
  cond_ = c;
  const QStringList months = env_.MonthComboItems();
  // Months count from 1 and the list from 0, so month 3 reads entry 2. value() gives an empty text
  // for an index outside the list.
  lblMonth_->setText(QStringLiteral("月份:") + months.value(c.query.m1 - 1) + QLatin1Char('-') +
                     months.value(c.query.m2 - 1));
  comboGuard_ = true;
  cboKm->clear();
  try {
    cboKm->addItems(env_.KmComboItems(22, c.query.itemClass));
  } catch (const DbError& e) {
    // A failed account list is only logged. The fill below still runs, since it takes the account
    // from the conditions and not from the box.
    Log::Failure(glBooks, e);
  }
  for (int i = 0; i < cboKm->count(); ++i)
    if (cboKm->itemText(i).section(QLatin1Char(' '), 0, 0) == c.query.account) cboKm->setCurrentIndex(i);
  cboKm->setToolTip(cboKm->currentText());
  comboGuard_ = false;
  FillStyles(c.query.account);
  shownFormat_ = Format();
  Relayout(false);
  FillBoth();
  return true;
}

// Returns early for the account already loaded, which saves a needless query. Widths are saved
// before Relayout reads them back, so the user's column widths carry over. The box itself is not
// moved here, yet its current text is used for the tooltip and the dialog, so a caller other than
// the box has to set it first.
void frmBmXmKmMxz::SelectAccount(const QString& code) {
  if (bInthread || code.isEmpty() || code == cond_.query.account) return;
  SaveWidths();
  cond_.query.account = code;
  cboKm->setToolTip(cboKm->currentText());
  if (dialog_) {
    // Keeps the condition dialog on the same account for the next 查询; an account its list lacks
    // leaves the dialog's choice alone.
    const int i = dialog_->cbokm->findText(cboKm->currentText());
    if (i >= 0) dialog_->cbokm->setCurrentIndex(i);
  }
  FillStyles(code);
  shownFormat_ = Format();
  Relayout(false);
  FillBoth();
}

void frmBmXmKmMxz::ApplyFormat(const QString& text) {
  const int i = cboStyle_->findText(text);
  if (i >= 0) cboStyle_->setCurrentIndex(i);
}

// With `defaults` true the saved widths are skipped and the computed ones stand.
void frmBmXmKmMxz::Relayout(bool defaults) {
  mdlBmXm::PrnGridInput in;
  in.style = Format();
  in.funcId = project::kXmBmMxzFunc;
  in.year = env_.LoginDate().Year;
  // The account set's print widths, once the login has read them.
  const auto width = [](int set, int fallback) { return set > 0 ? set : fallback; };
  in.digest = width(zwconst::gBreifWidth, 2400);
  in.money = width(zwconst::gMnyWidth, 1600);
  in.quantity = width(zwconst::gQuanWidth, 1100);
  in.foreign = width(zwconst::gFgnCurWidth, 1400);
  in.price = width(zwconst::gPriceWidth, 1000);
  in.rate = width(zwconst::gExchWidth, 900);
  const mdlBmXm::PrnGridLayout layout = mdlBmXm::InitXmPrnGrid(in);
  QStringList top, bottom;
  QList<int> widths, align;
  for (int c = 0; c < layout.cols.size(); ++c) {
    bottom << layout.cols[c].caption;
    QString group = layout.cols[c].caption;
    // A column inside a group takes the group's text in the top heading row; one outside repeats
    // its own caption there. A group from 13 to 15, say, names columns 13, 14 and 15.
    for (const mdlBmXm::PrnGroup& g : layout.groups)
      if (c >= g.first && c <= g.last) group = g.text;
    top << group;
    widths << layout.cols[c].width;
    align << AlignOf(layout.cols[c].align);
  }
  // The outer key stands in columns 7 and 8: the project in the project view.
  if (View() == XmBmView::ByItem)
    for (int c : {7, 8}) {
      // Exchanges column 7 with 9 and 8 with 10, in both heading rows. Only captions move; widths
      // and alignment stay with their positions.
      std::swap(bottom[c], bottom[c + 2]);
      std::swap(top[c], top[c + 2]);
    }
  QList<qint16> saved;
  // Saved widths are taken only as a full set. If their number differs from the present columns
  // they are ignored, as they could no longer be matched by position.
  if (!defaults && LoadWidths(Format(), saved) && saved.size() == widths.size())
    for (int c = 0; c < widths.size(); ++c) widths[c] = saved[c];
  const books::BookFormat format = books::BookFormatOf(Format().trimmed());
  for (int c = 0; c < widths.size(); ++c)
    if (project::XmBmColumnHidden(format, c)) widths[c] = 0;
  ApplyLayout(top, bottom, widths, align, kFrozen);
}

bool frmBmXmKmMxz::ColumnAllowed(int col) const {
  return project::XmBmColumnResizable(View(), books::BookFormatOf(Format().trimmed()), col);
}

QList<int> frmBmXmKmMxz::ExportTypes() const {
  QList<int> types;
  for (int c = 0; c < project::xmbm::kColumns; ++c) {
    // The types go by fixed position: column 13 gives 7, column 16 gives 5 and column 21 falls
    // through to 10. If the column order changes, both lists must change with it.
    const bool dbl = c == 13 || c == 14 || c == 15 || c == 18 || c == 22 || c == 23 || c == 25;
    const bool cur = c == 16 || c == 17 || c == 19 || c == 20 || c == 24 || c == 26;
    types << (dbl ? 7 : cur ? 5 : 10);
  }
  return types;
}

void frmBmXmKmMxz::FillBoth() {
  if (!BeginFill(kFrozen)) return;
  // The progress callback lets events in during the fill. An account picked then would be turned
  // down by SelectAccount, and the box would name another account than the rows.
  cboKm->setEnabled(false);
  const auto progress = [this](qint64) {
    QApplication::processEvents();
    return !bShutDown;
  };
  for (XmBmView v : {XmBmView::ByDept, XmBmView::ByItem}) {
    books::BookRowStore& store = rows_[Index(v)];
    store.Clear();
    books::BookResult& r = results_[Index(v)];
    if (bShutDown) {
      // A stop in the first view ends the second before it reads.
      r = {};
      r.status = books::RunStatus::Stopped;
      continue;
    }
    StoreSink sink(store);
    r = project::RunXmBmMxz(env_.Conn(), cond_.query, v, sink, progress);
    // A failure is reported but does not end the loop, so the other view is still tried.
    if (r.status == books::RunStatus::Failed) Reporter().Error(DeptGeneral::kCaption, r.message);
  }
  ShowRows();
  cboKm->setEnabled(true);
}

// Must follow a successful BeginFill, because it closes the fill through EndFill. The rows an
// unfinished run did deliver are appended too, but the fill is then passed on as incomplete, as it
// is when AppendRow refuses a row.
void frmBmXmKmMxz::ShowRows() {
  const int v = Index(View());
  const project::XmBmCellStyle& style = styles_[v];
  bool complete = results_[v].IsComplete();
  for (int i = 0; i < rows_[v].Size(); ++i)
    if (!AppendRow(project::XmBmMxzCells(rows_[v].At(i), style), i)) {
      complete = false;
      break;
    }
  EndFill(complete);
}

void frmBmXmKmMxz::ShowView(XmBmView view) {
  if (bInthread) return;
  comboGuard_ = true;
  cboQueryType->setCurrentIndex(Index(view));
  comboGuard_ = false;
  // Saved before Relayout, which loads the stored widths again and would otherwise drop what the
  // user has just dragged.
  SaveWidths();
  Relayout(false);
  if (!BeginFill(kFrozen)) return;
  ShowRows();
}

bool frmBmXmKmMxz::rDrillPZ() {
  if (bInthread) return false;
  const books::BookRowStore& store = rows_[Index(View())];
  // ShowRows appends the store in order, so grid row minus heading rows is the store index: row 3
  // under 2 heading rows is entry 1. A heading gives a negative number, and rows of another kind
  // than Line are refused.
  const int r = grid_->Row() - grid_->FixedRows();
  if (r < 0 || r >= store.Size() || store.Kind(r) != books::RowKind::Line) {
    Reporter().Info(DeptGeneral::kCaption, QStringLiteral("请把光标定位到有发生的行."));
    return false;
  }
  const books::BookRow row = store.At(r);
  WindowBusy busy(this);
  const bool opened = LedgerWindows::OpenVoucher(books::LineVoucherKeys(row), Reporter(), this);
  busy.End();
  grid_->SetRedraw(true);
  return opened;
}

// Built from the conditions last loaded, not from what the dialog shows now, so the general ledger
// matches the rows on screen.
QVariantMap frmBmXmKmMxz::GeneralArgs() const {
  const project::XmBmMxzQuery& q = cond_.query;
  return {{QStringLiteral("XmClassCode"), q.itemClass}, {QStringLiteral("SelKmCode"), q.account},
          {QStringLiteral("SelBmCode"), q.dept},        {QStringLiteral("m1"), q.m1},
          {QStringLiteral("m2"), q.m2},                 {QStringLiteral("Include"), q.includeUnposted},
          {QStringLiteral("XmDispStr"), q.items},
          {QStringLiteral("QueryType"), cboQueryType->currentText()}};
}

void frmBmXmKmMxz::rDrillZZ() {
  if (bInthread || drilling_) return;
  drilling_ = true;
  // The general ledger runs under the id of the run mode this book holds.
  const QString prefix = HeldFunction().startsWith(QLatin1String("IM")) ? QStringLiteral("IM") : QStringLiteral("GL");
  const mdlDrillDownZzMxz::DrillTarget target{QStringLiteral("部门项目总账"), QStringLiteral("frmXmBmZZ"),
                                              prefix + QStringLiteral("120305")};
  mdlDrillDownZzMxz::Drill(target, QStringLiteral("DrillXmBmZZ"), GeneralArgs(), Services(), Reporter(), this);
  drilling_ = false;
}

void frmBmXmKmMxz::rFind() {
  if (bInthread || !grid_->HasDataRows()) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  const bool byDept = View() == XmBmView::ByDept;
  // The search works on the outer key, which is a department in one view and a project in the
  // other. A project search also gets the class code.
  seek.iType = byDept ? 2 : 3;
  seek.iLine = project::xmbm::kOuterCode;
  if (!byDept) seek.XmClassID = cond_.query.itemClass;
  seek.exec();
}

void frmBmXmKmMxz::rDigest() {
  books::frmDigestOpt dlg(env_, project::kXmBmMxzDigestBook, styles_[0].base.tails.get(), this);
  // Only the department view's style changes, and nothing is read or redrawn here. The new summary
  // options show when ShowRows next builds that view's cells.
  if (dlg.exec() == QDialog::Accepted) styles_[0].base.tails = books::DigestTails::WithOptions(env_, dlg.Options());
}

void frmBmXmKmMxz::closeEvent(QCloseEvent* event) {
  // A close during the fill asks it to stop; the window goes once it has.
  if (bInthread) {
    bShutDown = true;
    event->ignore();
    return;
  }
  KeyedGeneralFrame::closeEvent(event);
}
