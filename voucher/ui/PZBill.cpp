// The voucher bill's cells, position and focus moves, and the events it
// raises on the way; drawing is PZBillPainter's, geometry PZBillLayout's.
#include "voucher/ui/PZBill.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>

#include "outside/AmountLimits.h"
#include "voucher/ui/PZBillLayout.h"
#include "voucher/ui/PZBillPainter.h"

namespace {
// Header column -> HeadText index.
constexpr int kHeadIndex[] = {1, 2, 4, 5, 6, 7};

// Text that Money::Parse accepts is returned as it stands. Refused text becomes a default Money,
// except an unbroken run of 15 or more digits, with optional sign and fraction.
// "-1234567890123456", if Parse refuses it, gives minus (kLineMaxUnits + 100) units.
Money parseAmount(const QString& text) {
  bool ok = false;
  const Money m = Money::Parse(text, &ok);
  if (ok) return m;
  // A figure with more digits than any amount has reads as one past the
  // line limit, so that leaving the cell refuses it with the limit said
  // instead of taking it as empty.
  static const QRegularExpression tooLong(QStringLiteral("^\\s*([+-]?)\\d{15,}(\\.\\d*)?\\s*$"));
  const auto big = tooLong.match(text);
  if (!big.hasMatch()) return Money();
  const Money past = Money::FromUnits(AmountLimits::kLineMaxUnits + 100);
  return big.captured(1) == QLatin1String("-") ? -past : past;
}
}  // namespace

// rows_ starts with one blank row and never gets shorter than that: Clear and SetRows both keep at
// least one, so row 1 can be indexed without a check.
PZBill::PZBill(QWidget* parent) : QWidget(parent), rows_(1) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer erases the background with this attribute set, so paintEvent has to fill the
  // whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  head_[0] = QStringLiteral("记 账 凭 证");
  editor_ = new QLineEdit(this);
  editor_->setFrame(false);
  editor_->setContextMenuPolicy(Qt::NoContextMenu);
  // Keys reach PZBill::eventFilter before the line edit sees them; all cell navigation hangs on
  // this.
  editor_->installEventFilter(this);
  editor_->setStyleSheet(QStringLiteral("QLineEdit{background:#fff9d6;border:1px solid #c0392b;}"));
  setFocusProxy(editor_);
  // textChanged fires for setText as well as for typing. askReference relies on that, while
  // syncEditor blocks it.
  connect(editor_, &QLineEdit::textChanged, this, &PZBill::onEdited);
  refButton_ = new QToolButton(this);
  refButton_->setText(QStringLiteral("…"));
  // Without NoFocus a click on the button would take the focus away from the cell editor.
  refButton_->setFocusPolicy(Qt::NoFocus);
  refButton_->setToolTip(QStringLiteral("参照 (F2)"));
  connect(refButton_, &QToolButton::clicked, this, [this] { askReference(); });
  syncEditor();
}

PZBill::~PZBill() = default;

// ---- Rows and cells --------------------------------------------------------

PZBill::BillRow& PZBill::rowAt(int row) {
  // Rows are 1-based and made on demand: asking for row 4 of 2 adds rows 3 and 4. Growing may move
  // the vector's storage, so a reference got earlier must not be used after another call.
  if (row < 1) row = 1;
  if (static_cast<int>(rows_.size()) < row) rows_.resize(row);
  return rows_[row - 1];
}

// Looks a row up without growing the list; null means there is no such entry, and the callers then
// read it as empty.
const PZBill::BillRow* PZBill::rowIf(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  return &rows_[row - 1];
}

// Null means that the column has no text. For a body cell this goes through rowAt and so may add
// rows; use rowIf where a mere question must not change the bill.
QString* PZBill::cellText(bool head, int row, int col) {
  if (head) return (col >= 0 && col <= 5) ? &head_[kHeadIndex[col]] : nullptr;
  BillRow& r = rowAt(row);
  switch (col) {
    case ColDigest:
      return &r.digest;
    case ColAccount:
      return &r.account;
    case ColForeign:
      return &r.foreign;
    case ColRate:
      return &r.rate;
    case ColDebit:
      return &r.debit;
    case ColCredit:
      return &r.credit;
    default:
      return nullptr;
  }
}

QString PZBill::currentText() const {
  // The cast is needed because cellText can grow the list. As long as row_ is an existing row,
  // nothing is added here.
  QString* t = const_cast<PZBill*>(this)->cellText(inHead_, row_, inHead_ ? headCol_ : col_);
  return t ? *t : QString();
}

bool PZBill::cellEditable(bool head, int row, int col) const {
  if (head) {
    if (headLocked_) return false;
    if (col == HeadType) return headEnabled_[1];
    if (col == HeadNumber) return headEnabled_[2];
    return true;
  }
  if (bodyLocked_) return false;
  // The currency cells need both the bill-wide switch and the row's own flag, so two neighbouring
  // rows may differ. A row that does not exist counts as not editable.
  if (col == ColForeign || col == ColRate) {
    const BillRow* r = rowIf(row);
    return hasCurrency_ && r && r->currencyShown;
  }
  return true;
}

// Writes a line cell by program: the editor follows when it shows the cell;
// clearing a cell beyond the last row adds no row.
void PZBill::setLineText(int line, QString BillRow::*field, int col, const QString& text) {
  const int r = topRow_ + line;
  if (r > Rows() && text.isEmpty()) return;
  rowAt(r).*field = text;
  // The text went straight into the row, so the editor would go on showing the old one.
  // SetCurrencyText passes column -1, which no focused cell has, because the currency is not typed
  // in a cell of its own.
  if (!inHead_ && row_ == r && col_ == col) syncEditor();
  recalcTotals();
  update();
}

QString PZBill::lineText(int line, QString BillRow::*field) const {
  const BillRow* row = lineRowIf(line);
  return row ? row->*field : QString();
}

QString PZBill::DigestText(int line) const { return lineText(line, &BillRow::digest); }
void PZBill::SetDigestText(int line, const QString& text) {
  setLineText(line, &BillRow::digest, ColDigest, text);
}
QString PZBill::AccountText(int line) const { return lineText(line, &BillRow::account); }
void PZBill::SetAccountText(int line, const QString& text) {
  setLineText(line, &BillRow::account, ColAccount, text);
}
QString PZBill::RateText(int line) const { return lineText(line, &BillRow::rate); }
void PZBill::SetRateText(int line, const QString& text) { setLineText(line, &BillRow::rate, ColRate, text); }
QString PZBill::CurrencyText(int line) const { return lineText(line, &BillRow::currency); }
void PZBill::SetCurrencyText(int line, const QString& text) {
  setLineText(line, &BillRow::currency, -1, text);
}

// Amounts are kept only as cell text and parsed again on each read, so a half-typed or unreadable
// figure counts as parseAmount says.
Money PZBill::ForeignAmount(int line) const { return parseAmount(lineText(line, &BillRow::foreign)); }
Money PZBill::DebitAmount(int line) const { return parseAmount(lineText(line, &BillRow::debit)); }
Money PZBill::CreditAmount(int line) const { return parseAmount(lineText(line, &BillRow::credit)); }

void PZBill::SetForeignAmount(int line, Money amount) {
  setLineText(line, &BillRow::foreign, ColForeign, amount.Format(2, false, true));
}

void PZBill::SetDebitAmount(int line, Money amount) {
  setLineText(line, &BillRow::debit, ColDebit, amount.Format(moneyDecimals_, false, true));
}

void PZBill::SetCreditAmount(int line, Money amount) {
  setLineText(line, &BillRow::credit, ColCredit, amount.Format(moneyDecimals_, false, true));
}

bool PZBill::IsActiveCell(int line, int col) const {
  if (line < 0) return inHead_ && headCol_ == col;
  return !inHead_ && Line() == line && col_ == col;
}

// ---- Header and values -----------------------------------------------------

QString PZBill::HeadText(int i) const { return (i >= 0 && i < kHeadTexts) ? head_[i] : QString(); }

void PZBill::SetHeadText(int i, const QString& text) {
  if (i < 0 || i >= kHeadTexts) return;
  head_[i] = text;
  // The focused column must be mapped before comparing: HeadDate is column 2 but text 4. Text 3
  // has no cell, so setting it never touches the editor.
  if (inHead_ && headCol_ <= 5 && kHeadIndex[headCol_] == i) syncEditor();
  update();
}

bool PZBill::HeadEnabled(int i) const { return (i == 1 || i == 2) ? headEnabled_[i] : true; }

void PZBill::SetHeadEnabled(int i, bool enabled) {
  if (i != 1 && i != 2) return;
  headEnabled_[i] = enabled;
  syncEditor();
}

QString PZBill::InfoText(int i) const { return (i >= 0 && i < 7) ? info_[i] : QString(); }

void PZBill::SetInfoText(int i, const QString& text) {
  if (i < 0 || i >= 7) return;
  info_[i] = text;
  update();
}

void PZBill::SetFreeTextsShown(bool shown) {
  freeTextsShown_ = shown;
  update();
}

// The locks act on the editor, which turns read-only through syncEditor; the Set... methods still
// write to a locked bill.
void PZBill::SetHeadLocked(bool on) {
  headLocked_ = on;
  syncEditor();
}

void PZBill::SetBodyLocked(bool on) {
  bodyLocked_ = on;
  syncEditor();
}

void PZBill::SetHasCurrency(bool on) {
  // The layout is built from this flag, so the cells may shift and the editor has to be placed
  // again.
  hasCurrency_ = on;
  placeEditor();
  update();
}

void PZBill::SetPartnerIsCus(bool on) {
  partnerIsCus_ = on;
  update();
}

void PZBill::SetDebitTotal(Money total) {
  debitTotal_ = total;
  update();
}

void PZBill::SetCreditTotal(Money total) {
  creditTotal_ = total;
  update();
}

void PZBill::SetStamp(int stamp) {
  stamp_ = stamp;
  update();
}

QString PZBill::AuxText(int i) const { return (i >= 0 && i < kAuxFields) ? auxText_[i] : QString(); }
QString PZBill::AuxCode(int i) const { return (i >= 0 && i < kAuxFields) ? auxCode_[i] : QString(); }
int PZBill::AuxButton(int i) const { return (i >= 0 && i < kAuxFields) ? auxButton_[i] : 0; }
QPixmap PZBill::AuxPicture(int i) const { return (i >= 0 && i < kAuxFields) ? auxPicture_[i] : QPixmap(); }

void PZBill::SetAuxText(int i, const QString& text) {
  if (i < 0 || i >= kAuxFields) return;
  auxText_[i] = text;
  update();
}

void PZBill::SetAuxCode(int i, const QString& code) {
  if (i >= 0 && i < kAuxFields) auxCode_[i] = code;
}

void PZBill::SetAuxButton(int i, int state) {
  if (i < 0 || i >= kAuxFields) return;
  auxButton_[i] = state;
  update();
}

void PZBill::SetAuxPicture(int i, const QPixmap& picture) {
  if (i < 0 || i >= kAuxFields) return;
  auxPicture_[i] = picture;
  update();
}

QString PZBill::DefineText(int k) const { return (k >= 0 && k < 20) ? defineText_[k] : QString(); }
bool PZBill::DefineVisible(int k) const { return (k >= 0 && k < 20) ? defineVisible_[k] : false; }

void PZBill::SetDefineText(int k, const QString& text) {
  if (k < 0 || k >= 20) return;
  defineText_[k] = text;
  update();
}

void PZBill::SetDefineVisible(int k, bool visible) {
  if (k < 0 || k >= 20) return;
  defineVisible_[k] = visible;
  update();
}

// ---- Methods ----------------------------------------------------------------

void PZBill::Clear() {
  // Header texts, stamp and locks stay, and so does the focus area: if the header had the focus,
  // it keeps it. No leave or enter signal is raised.
  rows_.assign(1, BillRow());
  row_ = 1;
  topRow_ = 1;
  col_ = ColDigest;
  lineColors_.fill(QColor());
  ClearAux();
  recalcTotals();
  syncEditor();
}

void PZBill::ResetHead() {
  // Starts at 1 to keep the title in head_[0]. The texts are cleared before FocusHead, whose
  // syncEditor then loads the empty type cell.
  for (int i = 1; i < kHeadTexts; ++i) head_[i].clear();
  info_.fill(QString());
  stamp_ = 0;
  FocusHead(HeadType);
}

// Moves at once, without asking the leave signals. Raising focusSerial_ tells a moveTo in progress
// that the focus has already gone elsewhere, and resetting editAsked_ makes the next edit ask
// BeforeEdit again.
void PZBill::FocusHead(int col) {
  inHead_ = true;
  headCol_ = col;
  ++focusSerial_;
  editAsked_ = false;
  syncEditor();
  if (isVisible()) editor_->setFocus();
}

// Like FocusHead it skips the leave signals, but it does raise CellEnter. Missing rows are added
// first, so that row_ never points past the list. It does not scroll; the line is taken relative
// to the present topRow_.
void PZBill::FocusCell(int line, int col) {
  const int r = topRow_ + line;
  if (r > Rows()) SetRows(r);
  inHead_ = false;
  row_ = r;
  col_ = col;
  ++focusSerial_;
  editAsked_ = false;
  syncEditor();
  if (isVisible()) editor_->setFocus();
  emit CellEnter(Line(), col_);
}

void PZBill::SetLineColor(int line, const QColor& colour) {
  if (line < 0 || line >= kVisibleLines) return;
  lineColors_[line] = colour;
  update();
}

void PZBill::ClearAux() {
  auxText_.fill(QString());
  auxCode_.fill(QString());
  auxButton_.fill(0);
  auxPicture_.fill(QPixmap());
  // Only the odd indexes hold values; captions stay. For item 3, defineText_[4] is kept and
  // defineText_[5] cleared.
  for (int k = 1; k < 20; k += 2) defineText_[k].clear();
  update();
}

void PZBill::ShowCurrencyLine(int line, bool show) {
  const int r = topRow_ + line;
  // Hiding the currency on a row that does not exist changes nothing, so no row is added for it;
  // showing it does add the row.
  if (r > Rows() && !show) return;
  rowAt(r).currencyShown = show;
  syncEditor();
}

bool PZBill::CurrencyLineShown(int line) const {
  const BillRow* row = lineRowIf(line);
  return row && row->currencyShown;
}

QString PZBill::CutText(const QString& text, int width) const {
  const QFontMetricsF fm(PZBillPainter::BodyFont());
  QString out;
  for (const QChar c : text) {
    // Measures the whole start with the next character added, not the sum of single widths, and
    // stops at the first one that goes over.
    if (fm.horizontalAdvance(out + c) > width) break;
    out += c;
  }
  return out;
}

void PZBill::CtrlLCommand() { emit AuxRequest(0); }

// ---- Position ---------------------------------------------------------------

void PZBill::SetRow(int row) {
  // The row is held within 1..Rows(), so 9 in a bill of 4 gives 4. No leave, RowChang or CellEnter
  // signal is raised, only Scrolled if the window moves.
  row_ = std::clamp(row, 1, Rows());
  scrollToRow(row_);
  syncEditor();
}

void PZBill::SetTopRow(int top) {
  // The current row may end up outside the visible lines; placeEditor then shrinks the editor.
  // Scrolled is not raised here.
  topRow_ = std::max(1, top);
  syncEditor();
}

void PZBill::SetRows(int rows) {
  // Shrinking drops the last rows with their contents, so row_ is pulled back and the totals are
  // summed anew.
  rows_.resize(std::max(1, rows));
  if (row_ > Rows()) row_ = Rows();
  recalcTotals();
  update();
}

void PZBill::scrollToRow(int row) {
  // Scrolls just far enough to show the row. With topRow_ 1 and five lines, row 6 gives topRow_ 2
  // and Scrolled(1); going back to row 1 gives Scrolled(-1).
  const int old = topRow_;
  if (row < topRow_) topRow_ = row;
  if (row >= topRow_ + kVisibleLines) topRow_ = row - kVisibleLines + 1;
  if (topRow_ != old) {
    update();
    emit Scrolled(topRow_ - old);
  }
}

void PZBill::recalcTotals() {
  // Wide sums, held at the int64 range: a bill of many lines at the line
  // limit (which the save refuses with its message) must not end the
  // program while it is typed.
  __int128 d = 0, c = 0;
  for (const BillRow& r : rows_) {
    d += parseAmount(r.debit).Units();
    c += parseAmount(r.credit).Units();
  }
  auto held = [](__int128 x) {
    // The lower end is INT64_MIN + 1, so that the sign of a held total can still be turned without
    // overflow.
    return Money::FromUnits(static_cast<std::int64_t>(std::clamp<__int128>(x, INT64_MIN + 1, INT64_MAX)));
  };
  debitTotal_ = held(d);
  creditTotal_ = held(c);
}

// ---- Editor --------------------------------------------------------------------

PZBillLayout PZBill::layout() const { return PZBillLayout(hasCurrency_); }

QTransform PZBill::toWidget() const {
  // One scale for both directions keeps the form's proportions, and the spare space is split
  // evenly. In a widget of the design height but twice its width, s is 1 and half a design width
  // stays free on each side.
  const double s = std::min(width() / PZBillLayout::kWidth, height() / PZBillLayout::kHeight);
  const double dx = (width() - PZBillLayout::kWidth * s) / 2;
  const double dy = (height() - PZBillLayout::kHeight * s) / 2;
  return QTransform(s, 0, 0, s, dx, dy);
}

// -1 means the cell has no reference: placeEditor hides the button and askReference returns at
// once.
int PZBill::refKind() const {
  if (inHead_) return headCol_ == HeadType ? RefType : (headCol_ == HeadDate ? RefDate : -1);
  switch (col_) {
    case ColDigest:
      return RefDigest;
    case ColAccount:
      return RefAccount;
    case ColRate:
      return RefRate;
    default:
      return -1;
  }
}

void PZBill::syncEditor() {
  const bool editable = cellEditable(inHead_, row_, Col());
  const QString text = currentText();
  // setText drops the undo history and moves the cursor, so it is left out when the text already
  // matches. Signals are blocked because loading a cell is not an edit.
  if (editor_->text() != text) {
    const QSignalBlocker block(editor_);
    editor_->setText(text);
  }
  // With everything selected, the first character typed replaces the old content.
  editor_->selectAll();
  editor_->setReadOnly(!editable);
  const bool right = !inHead_ && isAmountCol(col_);
  editor_->setAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  placeEditor();
  update();
}

void PZBill::placeEditor() {
  const PZBillLayout lay = layout();
  const bool visibleCell = inHead_ || (row_ >= topRow_ && row_ < topRow_ + kVisibleLines);
  const QRectF cell = inHead_ ? lay.HeadCell(headCol_) : lay.Cell(row_ - topRow_, col_);
  if (!visibleCell || cell.isNull()) {
    // The editor is shrunk, not hidden: a hidden widget loses the focus, and the bill gets its
    // keys through this editor.
    editor_->setGeometry(0, 0, 1, 1);
    refButton_->hide();
    return;
  }
  const QTransform t = toWidget();
  const QRect r = t.mapRect(cell.adjusted(1, 1, -1, -1)).toRect();
  editor_->setGeometry(r);
  QFont f = PZBillPainter::BodyFont();
  // The font follows the form's scale but never drops below 8 pixels: scale 1.5 gives 19, scale
  // 0.5 would give 6 and is held at 8.
  f.setPixelSize(std::max(8, static_cast<int>(13 * t.m11())));
  editor_->setFont(f);
  const bool showRef = refKind() >= 0 && cellEditable(inHead_, row_, Col());
  refButton_->setVisible(showRef);
  if (showRef) {
    const int h = std::min(r.height(), 22);
    // QRect::right() is the last pixel inside, hence the + 1. For a cell from 100 to 299 and h 22
    // the button covers 278 to 299.
    refButton_->setGeometry(r.right() - h + 1, r.top() + (r.height() - h) / 2, h, h);
    refButton_->raise();
  }
}

void PZBill::onEdited(const QString& text) {
  QString* t = cellText(inHead_, row_, Col());
  // Equal text means there is nothing to store, so no row is added and no total summed.
  if (!t || *t == text) return;
  *t = text;
  // Typing in the last row keeps a blank one below it: text in row 3 of 3 makes row 4. This may
  // move the rows in memory, so t must not be used from here on.
  if (!inHead_ && !bodyLocked_ && row_ == Rows() && !text.isEmpty()) rows_.emplace_back();
  recalcTotals();
  update();
}

void PZBill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Filled before the transform is set, since rect() is in widget pixels; the margins around the
  // scaled form are covered too.
  p.fillRect(rect(), palette().window());
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setTransform(toWidget());
  PZBillPainter(*this, layout()).Paint(p);
}

// The scale depends on the widget's size, so the editor, its font and the button must follow.
void PZBill::resizeEvent(QResizeEvent*) { placeEditor(); }
