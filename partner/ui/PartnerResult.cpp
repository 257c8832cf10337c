// The partner result windows' shared part; see PartnerResult.h.
#include "partner/ui/PartnerResult.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "bookframe/ui/ReVivoPrintGrid.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "books/BookRow.h"
#include "books/BookSink.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"
#include "printctl/TablePrintControl.h"

namespace partner {

// The query form is read while the base is built, so it must not be null, and it then becomes a
// child of this window and is destroyed with it. The side and book code taken from it decide the
// reports, the columns and which selection lists show.
PartnerResult::PartnerResult(LedgerEnv& env, FrmYETJKH* form, const QString& widthKey,
                             const QString& printKey, QWidget* parent)
    : KeyedGeneralFrame(env, form->CusStr, widthKey, printKey, parent), form_(form) {
  setProperty("Tag", WindowTag(form->Cus_Sup));
  // The flags are passed along because QWidget::setParent with a parent alone resets them, and the
  // form would turn into an embedded widget.
  form_->setParent(this, form_->windowFlags());
  if (!form_->FunctionId().isEmpty()) HoldFunction(form_->FunctionId());
  form_->HandOverFunction();
  // The code has to be set before the margins are loaded, since Reports() chooses its list by it.
  query_.code = form->Cus_Sup;
  rtPrn1_ = std::make_unique<TablePrintControl>();
  try {
    for (Report r : Reports()) MarginInit(env_.Conn(), *rtPrn1_, r);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);  // the control's own margins then
  }
}

// Defined here, where TablePrintControl is a complete type, as deleting the owned control
// requires.
PartnerResult::~PartnerResult() = default;

void PartnerResult::SetPdfOutput(const QString& file) { rtPrn1_->SetPdfOutput(file); }
void PartnerResult::SetPrintUi(IPrintUi* ui) { rtPrn1_->SetUi(ui); }

// These are the reports whose margins are loaded at opening and saved at closing. PrintReport()
// must answer one of them, or that report would print with margins that were never loaded.
QList<Report> PartnerResult::Reports() const {
  if (IsBalanceBook(query_.code)) return {Report::ThreeColumnBalance, Report::Balance};
  return {Report::Detail, Report::ThreeColumnDetail, Report::MultiColumn};
}

Report PartnerResult::PrintReport() const {
  const BookKind kind = KindOf(query_.code);
  if (IsBalanceBook(query_.code))
    return kind == BookKind::ThreeColumn ? Report::ThreeColumnBalance : Report::Balance;
  if (kind == BookKind::ThreeColumn) return Report::ThreeColumnDetail;
  return kind == BookKind::MultiColumn ? Report::MultiColumn : Report::Detail;
}

PrnCaption PartnerResult::PrintCaption() const {
  PrnCaption c;
  c.Caption = form_ ? form_->CusStr : GetDwTitle(query_.code);
  // isHidden() asks whether the widget itself was hidden. isVisible() would also be false whenever
  // the window is not on screen, and the caption would lose its items.
  const bool label1 = combItem_ && !combItem_->isHidden();
  // A visible label beside a hidden list occurs for the department books, where ShowItems() writes
  // both ranges into the label. The text already carries its own headings, so the item names stay
  // empty.
  if (labItem1_ && !labItem1_->isHidden() && combItem1_->isHidden()) {
    // The label names the ranges the book covers.
    c.ItemStr1 = label1 ? QStringLiteral("科目： ") + combItem_->currentText() : QString();
    c.ItemStr2 = labItem1_->text();
  } else {
    if (label1) {
      c.ItemName1 = QStringLiteral("科目：");
      c.ItemStr1 = combItem_->currentText();
    }
    if (labItem1_ && !labItem1_->isHidden()) {
      c.ItemName2 = labItem1_->text() + QStringLiteral("：");
      c.ItemStr2 = combItem1_->currentText();
    } else if (!query_.partner.isEmpty()) {
      // Reached when the second list is not shown, as in the books by account or project: a
      // partner fixed by the query is then named by code and name.
      c.ItemName2 = SideWord(query_.side()) + QStringLiteral("：");
      c.ItemStr2 = query_.partner + QLatin1Char(' ') + DwName(env_, query_.side(), query_.partner);
    }
  }
  const bool balance = IsBalanceBook(query_.code);
  // The three-column balance book gets no date line here, and neither does a query without period
  // text. Other balance books call it months, detail books a period.
  if (!(balance && query_.kind() == BookKind::ThreeColumn) && !query_.periodText.isEmpty())
    c.sdate = (balance ? QStringLiteral("月份：") : QStringLiteral("期间：")) + query_.periodText;
  return c;
}

void PartnerResult::PrnSet(PrnAction action) {
  // Nothing prints while a fill is running or when the grid has no data rows, so a half-filled
  // book cannot reach the printer.
  if (bInthread || !grid_->HasDataRows()) return;
  try {
    PrnCaption caption = PrintCaption();
    ReVivoPrintGrid shown(*grid_);
    PrnTarget target;
    target.ctl = rtPrn1_.get();
    target.grid = &shown;
    target.reporter = &Reporter();
    PrnReport(env_, target, PrintReport(), action, caption);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
  }
}

void PartnerResult::closeEvent(QCloseEvent* event) {
  KeyedGeneralFrame::closeEvent(event);
  // A refused close leaves the window open, so margins are saved only once the close is accepted.
  // A failed save is logged and does not hold the window back.
  if (!event->isAccepted()) return;
  try {
    for (Report r : Reports()) MarginSave(env_.Conn(), *rtPrn1_, r);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
}

// Both lists are built for every book kind and shown or hidden by kind, so the other methods can
// use them without asking which kind is open. The handlers change query_ and then refill the book
// through ShowAccount().
QHBoxLayout* PartnerResult::AccountRow() {
  combItem_ = new QComboBox(this);
  combItem_->setObjectName(QStringLiteral("CombItem"));
  combItem_->setMinimumContentsLength(24);
  auto* keys = new QHBoxLayout;
  auto* lab = new QLabel(QStringLiteral("科目"), this);
  lab->setObjectName(QStringLiteral("LabItem"));
  keys->addWidget(lab);
  keys->addWidget(combItem_);
  keys->addStretch();
  const bool accounts = KindOf(form_->Cus_Sup) != BookKind::ByPartner;
  lab->setVisible(accounts);
  combItem_->setVisible(accounts);
  connect(combItem_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  labItem1_ = new QLabel(ItemHeading(SecondItem()), this);
  labItem1_->setObjectName(QStringLiteral("LabItem1"));
  combItem1_ = new QComboBox(this);
  combItem1_->setObjectName(QStringLiteral("CombItem1"));
  combItem1_->setMinimumContentsLength(16);
  // The stretch already stands at position 2, so inserting at 2 and 3 puts the second label and
  // list before it and keeps all four widgets to the left.
  keys->insertWidget(2, labItem1_);
  keys->insertWidget(3, combItem1_);
  const BookKind kind = KindOf(form_->Cus_Sup);
  // The department books name their two ranges in the label instead.
  combItem1_->setVisible(kind != BookKind::ByAccount && kind != BookKind::ByProject &&
                         kind != BookKind::ByDept);
  labItem1_->setVisible(kind != BookKind::ByAccount && kind != BookKind::ByProject);
  connect(combItem1_, &QComboBox::activated, this, [this](int i) {
    if (guard_ || bInthread || i < 0) return;
    const QString text = combItem1_->itemText(i);
    // Entries of this list separate code and name by two spaces, so a single space inside the text
    // does not cut it; the account list uses one space. 全部 becomes an empty code, meaning no
    // restriction.
    SetItem(query_, text == QStringLiteral("全部") ? QString() : text.section(QStringLiteral("  "), 0, 0));
    ShowAccount();
  });
  return keys;
}

Item PartnerResult::SecondItem() const {
  switch (KindOf(form_->Cus_Sup)) {
    case BookKind::BySalesman:
      return Item::Salesman;
    case BookKind::ByClass:
      return Item::PartnerClass;
    case BookKind::ByDistrict:
      return Item::District;
    default:
      return Item::Partner;
  }
}

void PartnerResult::ShowItems() {
  if (!combItem1_) return;
  // While guard_ is set the selection handlers return at once, so rebuilding a list cannot change
  // query_ or start a fill. Each way out of this method has to clear it again.
  guard_ = true;
  combItem1_->clear();
  if (query_.kind() == BookKind::ByDept) {
    const auto name = [this](const QString& code) {
      BmInfo info;
      if (!code.isEmpty()) env_.GetBmInfo(code, info);
      // An open end of the range has an empty code; it is not looked up, and its name stays empty
      // in the label.
      return info.DeptName;
    };
    const auto dw = [this](const QString& code) { return DwName(env_, query_.side(), code); };
    labItem1_->setText(QStringLiteral("部门: ") + name(query_.deptFrom) + QStringLiteral(" - ") +
                       name(query_.deptTo) + QStringLiteral("      ") + SideWord(query_.side()) +
                       QStringLiteral(": ") + dw(query_.partnerFrom) + QStringLiteral(" - ") +
                       dw(query_.partnerTo));
    guard_ = false;
    return;
  }
  QStringList entries;
  try {
    // Only a three-column book without a fixed partner limits the list to the query's partner
    // range. In other cases both bounds are empty.
    const bool range = query_.kind() == BookKind::ThreeColumn && query_.partner.isEmpty();
    entries = ItemEntries(env_, query_.code, range ? query_.partnerFrom : QString(),
                          range ? query_.partnerTo : QString());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
  }
  if (ItemListHasAll(query_.code)) combItem1_->addItem(QStringLiteral("全部"));
  combItem1_->addItems(entries);
  const QString current = ItemOf(query_);
  // When the current code is not in the list, the first entry is selected; an empty list gets no
  // selection.
  int at = 0;
  for (int i = 0; i < combItem1_->count(); ++i)
    if (!current.isEmpty() && combItem1_->itemText(i).section(QStringLiteral("  "), 0, 0) == current) at = i;
  combItem1_->setCurrentIndex(combItem1_->count() > 0 ? at : -1);
  // A book of one partner that names none opens on the first of the list.
  if (current.isEmpty() && !ItemListHasAll(query_.code) && combItem1_->count() > 0)
    SetItem(query_, combItem1_->itemText(0).section(QStringLiteral("  "), 0, 0));
  guard_ = false;
}

// The query must already be in query_, as ShowQueryHead() puts it there, because the fill at the
// end reads query_ and `q` only selects the entry and its list. ShowItems() comes first since it
// may choose the partner the book opens on.
void PartnerResult::ShowAccounts(const PartnerQuery& q, bool withAll) {
  ShowItems();
  // ShowItems() cleared the guard on its way out, so it is set again for the account list.
  guard_ = true;
  combItem_->clear();
  if (withAll) combItem_->addItem(QStringLiteral("全部"));
  try {
    combItem_->addItems(AccountItems(env_, q.code));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
  }
  int at = 0;
  for (int i = 0; i < combItem_->count(); ++i)
    if (combItem_->itemText(i).section(QLatin1Char(' '), 0, 0) == q.account) at = i;
  combItem_->setCurrentIndex(at);
  guard_ = false;
  ShowAccount();
}

QString PartnerResult::ItemHeading(Item item) const {
  switch (item) {
    case Item::Account:
      return QStringLiteral("科目");
    case Item::Partner:
      return SideWord(query_.side());
    case Item::Dept:
      return QStringLiteral("部门");
    case Item::Project:
      return QStringLiteral("项目");
    case Item::Salesman:
      return QStringLiteral("业务员");
    case Item::PartnerClass:
      return SideWord(query_.side()) + QStringLiteral("分类");
    case Item::District:
      return QStringLiteral("地区分类");
  }
  return {};
}

// The account code is the text before the first space, and 全部 becomes an empty account. Index -1,
// which an empty list gives, is ignored.
void PartnerResult::SelectAccount(int index) {
  if (guard_ || bInthread || index < 0) return;
  const QString text = combItem_->itemText(index);
  query_.account = text == QStringLiteral("全部") ? QString() : text.section(QLatin1Char(' '), 0, 0);
  ShowAccount();
}

// The order matters: the widths on screen are saved under the format they belong to before
// FillStyles() can change what Format() answers. Saving later could store the old book's widths
// under the new format.
void PartnerResult::ShowAccount() {
  SaveWidths(shownFormat_);
  FillStyles(query_.account);
  shownFormat_ = Format();
  Relayout(false);
  Fill();
}

// The caller's widths serve as defaults. A disallowed column gets width 0 whatever was saved; an
// allowed one takes its saved width when that is above 0, so a default of 1200 with 900 saved
// gives 900, and with 0 saved stays 1200. `defaults` skips the saved widths altogether.
void PartnerResult::LayOutColumns(const QStringList& top, const QStringList& bottom, QList<int> widths,
                                  const QList<int>& align, int fixed, bool defaults,
                                  const std::function<bool(int)>& shown) {
  QList<qint16> saved;
  const bool has = !defaults && LoadWidths(Format(), saved);
  allowed_.assign(widths.size(), true);
  for (int c = 0; c < widths.size(); ++c) {
    allowed_[c] = shown(c);
    if (!allowed_[c])
      widths[c] = 0;
    else if (has && saved.value(c) > 0)
      widths[c] = saved.value(c);
  }
  ApplyLayout(top, bottom, widths, align, fixed);
}

// This answers from the last layout made by LayOutColumns(); a column outside it counts as not
// allowed.
bool PartnerResult::ColumnAllowed(int col) const {
  return col >= 0 && col < static_cast<int>(allowed_.size()) && allowed_[col];
}

// Three columns are appended to all four lists at once, so the lists stay the same length and a
// column has one index in each. The caption is repeated over the three units, and the caller names
// the amount column.
void PartnerResult::AddFigureGroup(QStringList& top, QStringList& bottom, QList<int>& widths,
                                   QList<int>& align, const QString& caption, const QString& amount) {
  for (const QString& unit : {QStringLiteral("数量"), QStringLiteral("外币"), amount}) {
    top << caption;
    bottom << unit;
    align << ReVivo::kAlignNumber;
  }
  widths << 1200 << 1400 << 1600;
}

void PartnerResult::ShowQueryHead(const PartnerQuery& q) {
  query_ = q;
  lblHead_->setText(windowTitle());
  // Finding a first-level row works only for books led by account or department, the same
  // condition FindFirstLevel() tests, so the tool is hidden for the others.
  if (QAction* find = Tool(QStringLiteral("定位")))
    find->setVisible(q.first == Item::Account || q.first == Item::Dept);
  lblMonth_->setText(QStringLiteral("月份：") + q.periodText);
}

void PartnerResult::FindFirstLevel(int line) {
  if (bInthread || !grid_->HasDataRows()) return;
  if (query_.first != Item::Account && query_.first != Item::Dept) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  // The search type is 1 for accounts and 2 for departments; the check above has ruled out any
  // other first item.
  seek.iType = query_.first == Item::Account ? 1 : 2;
  seek.iLine = line;
  seek.exec();
}

// The engine behind `run` pushes its rows through a local sink into `row`, whose answer goes back
// to the engine unchanged. The sink keeps only a reference and lives on this stack, so `run` must
// be done with it when it returns.
void PartnerResult::FillFromBook(int fixed, const std::function<books::BookResult(books::BookSink&)>& run,
                                 const std::function<bool(const books::BookRow&)>& row) {
  // A refused start returns before the account list is disabled; past this point the method has to
  // reach EndFill() and enable the list again.
  if (!BeginFill(fixed)) return;
  combItem_->setEnabled(false);
  struct Sink : books::BookSink {
    const std::function<bool(const books::BookRow&)>& row;
    explicit Sink(const std::function<bool(const books::BookRow&)>& r) : row(r) {}
    bool Row(const books::BookRow& r) override { return row(r); }
  } sink(row);
  books::BookResult result;
  try {
    result = run(sink);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    // A database error is turned into a failed result, so it shares the one message below with
    // failures the engine reports itself, and the fill is still closed properly.
    result = {books::RunStatus::Failed, e.Text()};
  }
  if (result.status == books::RunStatus::Failed) Reporter().Error(kCaption, result.message);
  EndFill(result.IsComplete());
  combItem_->setEnabled(true);
}

}  // namespace partner
