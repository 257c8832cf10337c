// The project general ledgers' shared window part; see frmXmZZCommon.h.
#include "project/ui/frmXmZZCommon.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"

// Holds what the project general ledgers share: column layout, stored widths, reading the rows and
// writing them to the grid. A load runs LayOutForLoad and then Fill, which keeps the rows in rows_
// and their list values in values_; EachRow turns them into cells. LayOut has to run before rows
// are written, since the frozen and list column counts come from layout_. shownFormat_ remembers
// the format on screen, under which the widths are saved before the next layout replaces them.
frmXmZZCommon::frmXmZZCommon(LedgerEnv& env, XmZz::Layout layout, XmZz::Kind kind, const QString& caption,
                             const QString& widthKey, const QString& printKey, QWidget* parent)
    : books::KeyedGeneralFrame(env, caption, widthKey, printKey, parent), layoutKind_(layout), kind_(kind) {}

// Months count from 1 and the items from 0, so month 1 is item 0; a month out of range gives an
// empty text.
QString frmXmZZCommon::MonthText(int month) const { return env_.MonthComboItems().value(month - 1); }

// Build comes first because the labels and styles set below are its controls. The format is noted
// last, once the first layout stands.
void frmXmZZCommon::BuildLedger(const QStringList& tools, QHBoxLayout* keys, const QStringList& menuKeywords,
                                bool monthCaption) {
  Build(tools, keys, menuKeywords);
  lblHead_->setText(QStringLiteral("项目总账"));
  if (monthCaption) lblMonth_->setText(QStringLiteral("月份:"));
  FillStyles({});
  CumulativeFromOutput();
  Relayout(false);
  shownFormat_ = Format();
}

void frmXmZZCommon::DrillTo(XmDrill::Target target, const std::function<void(XmDrill::Conds&)>& more) {
  RunDrill([&] {
    XmDrill::Conds d;
    d.itemClass = XmClassCode;
    // Windows without an account box leave cboKm_ null, and the account stays empty.
    if (cboKm_) d.account = cboKm_->currentText();
    d.m1 = m1;
    d.m2 = m2;
    d.include = Include;
    d.format = Format();
    // Runs after the common values are set, so a window can replace them as well as add its own.
    if (more) more(d);
    XmDrill::Drill(env_, target, d, Services(), Reporter(), this);
  });
}

// ListFlag is true while the list is hidden, the opposite of the button's checked state. The grid
// is not laid out here; that is left to the caller.
void frmXmZZCommon::HideList() {
  ListFlag = true;
  if (QAction* a = Tool(QStringLiteral("列示"))) a->setChecked(false);
}

// Fills in what the windows have in common; project, department and account codes are added by the
// caller, as frmXmZZ::Reload does.
XmZz::Query frmXmZZCommon::MemberQuery(XmZz::Kind kind) const {
  XmZz::Query q;
  q.kind = kind;
  q.itemClass = XmClassCode;
  q.m1 = m1;
  q.m2 = m2;
  q.include = Include;
  return q;
}

// Prepares the grid for new conditions and expects m1 and m2 to be set already. The cumulative
// state is read before the layout, which depends on it.
void frmXmZZCommon::LayOutForLoad() {
  lblMonth_->setText(QStringLiteral("月份:") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  CumulativeFromOutput();
  Relayout(false);
  shownFormat_ = Format();
}

void frmXmZZCommon::LoadList() {
  // Emptied first, so a layout without list columns, a missing class or a failed read ends with no
  // list fields and not with those of the class before. LayOut copies the list, so a new one shows
  // after the next layout.
  list_.clear();
  const XmZz::Layout l = LayoutKind();
  if (l == XmZz::Layout::AccountsOfProject || l == XmZz::Layout::Categories || XmClassCode.isEmpty()) return;
  try {
    list_ = XmZz::LoadListFields(env_.Conn(), XmClassCode);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(XmZz::kCaption, e.Text());
  }
}

void frmXmZZCommon::CumulativeFromOutput() { CumulativeFromColumns(15, 20); }

// Lays out with the stored widths of the current format. They count if there are exactly 27 of
// them; another number, a failed read or defaults set to true leaves the widths to InitXmZzGrid.
void frmXmZZCommon::Relayout(bool defaults) {
  QList<qint16> saved;
  bool has = false;
  if (!defaults) {
    try {
      has = env_.LoadColWidths(widthKey_, XmZz::FormatIndex(Format()), saved) && saved.size() == 27;
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
    }
  }
  LayOut(has ? &saved : nullptr);
}

// Lays out again with the widths now on screen, so unsaved changes by the user survive.
void frmXmZZCommon::RelayoutAsShown() {
  const QList<qint16> shown = Widths();
  LayOut(shown.size() == 27 ? &shown : nullptr);
}

void frmXmZZCommon::LayOut(const QList<qint16>* saved) {
  XmZz::LayoutOptions o;
  o.layout = LayoutKind();
  o.format = Format();
  XmClassInfo info;
  // Without a class, or for one not found or without a name, classTitle keeps its default.
  if (!XmClassCode.isEmpty() && env_.GetXmClass(XmClassCode, info) && !info.ClassName.isEmpty())
    o.classTitle = info.ClassName;
  o.list = list_;
  o.showList = ListShown();
  o.cumulative = Cumulative();
  o.quanWidth = zwconst::gQuanWidth;
  o.fgnWidth = zwconst::gFgnCurWidth;
  o.mnyWidth = zwconst::gMnyWidth;
  o.saved = saved;
  layout_ = XmZz::InitXmZzGrid(o);
  ApplyLayout(ListsOf(layout_.columns), layout_.frozen);
}

bool frmXmZZCommon::ColumnAllowed(int col) const {
  return XmZz::ColumnAllowed(layout_, Format(), Cumulative(), ListShown(), col);
}

QList<int> frmXmZZCommon::ExportTypes() const { return XmZz::FieldTypes(layout_.listCount); }

QList<qint16> frmXmZZCommon::Widths() const {
  return XmZz::SavedWidths(books::KeyedGeneralFrame::Widths(), layout_.listCount);
}

void frmXmZZCommon::rList() {
  // Saved before the switch, as Relayout reads the stored widths back and would lose changes made
  // on screen.
  SaveWidths(shownFormat_);
  ListFlag = !ListFlag;
  if (QAction* a = Tool(QStringLiteral("列示"))) a->setChecked(ListShown());
  Relayout(false);
  shownFormat_ = Format();
}

void frmXmZZCommon::rFind() {
  if (bInthread || !grid_->HasDataRows()) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  seek.iType = SeekType();
  seek.iLine = seekColumn_;
  seek.XmClassID = XmClassCode;
  seek.exec();
}

void frmXmZZCommon::Fill(const XmZz::Query& q, const CreditSide& creditSide) {
  // q is captured by reference, which holds because the reading is done before this call returns.
  Fill([this, &q] { return XmZz::LoadXmZz(env_, q); }, creditSide);
}

// Reads through the given function and writes the rows one by one. A window passes its own
// function when it needs more from the same read, as frmXmZZ does for the credit sides.
void frmXmZZCommon::Fill(const std::function<std::vector<basGrwl::AuxBalanceRow>()>& read,
                         const CreditSide& creditSide) {
  // A refused start leaves rows_ and values_ as they were, still matching the grid.
  if (!BeginFill(layout_.frozen)) return;
  rows_.clear();
  values_ = {};
  bool complete = true;
  try {
    rows_ = read();
    // Both reads share one handler: if the list values fail, the rows already read are dropped
    // too, and the grid gets none of them.
    if (layout_.listCount > 0) values_ = XmZz::ListValues(env_.Conn(), XmClassCode, list_);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    rows_.clear();
    complete = false;
    Reporter().Error(XmZz::kCaption, e.Text());
  }
  // A stopped ledger shows no total: the rows end before it.
  complete = complete &&
             EachRow(creditSide, [this](const QStringList& cells, int i) { return AppendRow(cells, i); });
  EndFill(complete);
}

// Writes rows the caller already has, without reading. values_ is left alone, so the list cells
// come from the last Fill.
void frmXmZZCommon::ShowRows(std::vector<basGrwl::AuxBalanceRow> rows, const CreditSide& creditSide) {
  rows_ = std::move(rows);
  grid_->ClearToHeadings(layout_.frozen);
  grid_->SetRedraw(false);
  EachRow(creditSide, [this](const QStringList& cells, int) {
    // A row is handed over as one text with a tab between the cells.
    grid_->AddItem(cells.join(QLatin1Char('\t')));
    return true;
  });
  grid_->SetRedraw(true);
  if (grid_->HasDataRows()) {
    grid_->SetRow(2);
    grid_->SetCol(layout_.frozen);
  }
}

// Turns each row into cells and passes them to put with the row's index. When put returns false
// the loop stops and the result is false, which Fill takes as an incomplete ledger.
bool frmXmZZCommon::EachRow(const CreditSide& creditSide,
                            const std::function<bool(const QStringList&, int)>& put) {
  const int decimals = env_.Options().QuanDecDgt();
  // If the values read don't match the list fields in number, the list cells stay blank; noList
  // still fills their places so the other cells keep their columns.
  const bool withList = layout_.listCount > 0 && values_.Fields().size() == list_.size();
  const QStringList noList(layout_.listCount, QString());
  // The projects of the lines since the last subtotal, and of every line: a
  // project on two lines counts twice, as the lines above a sum show it.
  QStringList group, all;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const basGrwl::AuxBalanceRow& r = rows_[i];
    QStringList list = noList;
    if (withList) {
      if (r.kind == basGrwl::AuxRowKind::Line) {
        const QString code = ListCode(r);
        group << code;
        all << code;
        list = values_.Of(code);
      } else {
        // For lines A and B, a subtotal, line C, a subtotal and the total, the subtotals take A
        // with B and then C, and the total takes all three. Clearing the group after each sum is
        // what keeps A and B out of the second subtotal.
        list = values_.Totals(r.kind == basGrwl::AuxRowKind::Total ? all : group);
        group.clear();
      }
    }
    if (!put(XmZz::Cells(r, kind_, list, creditSide(r), decimals), static_cast<int>(i))) return false;
  }
  return true;
}
