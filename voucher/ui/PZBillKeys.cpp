// The voucher bill from the keyboard: Enter and Tab move through the cells
// (raising the leave events the host may refuse), F2 asks for a reference,
// F11 for a back-calculation, and the amount keys act on the amount cells.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <algorithm>

#include "voucher/BillCells.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/PZBillLayout.h"

namespace {
// Spaces alone count as blank. The caller passes digest, account, debit and credit, so a row
// holding only a rate or a foreign amount is blank as well.
bool rowBlank(const QString& a, const QString& b, const QString& c, const QString& d) {
  return a.trimmed().isEmpty() && b.trimmed().isEmpty() && c.trimmed().isEmpty() && d.trimmed().isEmpty();
}
}  // namespace

// ---- Moves ------------------------------------------------------------------

PZBill::Target PZBill::nextTarget(bool forward) const {
  if (inHead_) {
    std::vector<int> cols;
    if (headEnabled_[1]) cols.push_back(HeadType);
    if (headEnabled_[2]) cols.push_back(HeadNumber);
    cols.push_back(HeadDate);
    cols.push_back(HeadAttachments);
    if (freeTextsShown_) {
      cols.push_back(HeadText1);
      cols.push_back(HeadText2);
    }
    const auto it = std::find(cols.begin(), cols.end(), headCol_);
    // -1 stands for a focused cell that is not in the list, such as a number cell disabled
    // meanwhile. Both directions then lead to the first cell listed.
    const int i = it == cols.end() ? -1 : static_cast<int>(it - cols.begin());
    if (forward) {
      if (i + 1 < static_cast<int>(cols.size())) return {true, row_, cols[i + 1]};
      // Leaves the header for the row that was current before, not for row 1.
      return {false, row_, ColDigest};
    }
    return {true, row_, i > 0 ? cols[i - 1] : cols.front()};
  }
  const BillRow* r = rowIf(row_);
  const bool currency = hasCurrency_ && r && r->currencyShown;
  std::vector<int> cols{ColDigest, ColAccount};
  if (currency) {
    cols.push_back(ColForeign);
    cols.push_back(ColRate);
  }
  cols.push_back(ColDebit);
  cols.push_back(ColCredit);
  // If the currency cells were hidden while one had the focus, i equals the list's size, here 4:
  // forward goes to the next row, backward to cols[3], the credit cell.
  const int i = static_cast<int>(std::find(cols.begin(), cols.end(), col_) - cols.begin());
  if (forward) {
    if (i + 1 < static_cast<int>(cols.size())) return {false, row_, cols[i + 1]};
    // May name a row past the last one; enterTarget adds it.
    return {false, row_ + 1, ColDigest};
  }
  if (i > 0) return {false, row_, cols[i - 1]};
  if (row_ > 1) return {false, row_ - 1, ColCredit};
  return {true, row_, freeTextsShown_ ? static_cast<int>(HeadText2) : static_cast<int>(HeadAttachments)};
}

// Asks the host in a fixed order: first the cell, then the header or row if the move goes out of
// it. True means only that nobody refused. A handler may have moved the focus itself, so callers
// must compare focusSerial_ before they enter the target.
bool PZBill::leaveCurrent(const Target& t) {
  const unsigned serial = focusSerial_;
  if (inHead_) {
    int cancel = -1;
    emit HeadCellLeave(headCol_, cancel);
    if (cancel == 0) return false;
    if (focusSerial_ != serial || t.head) return true;
    int ok = -1;
    emit HeadLeave(ok);
    return ok != 0;
  }
  int cancel = -1;
  emit CellLeave(Line(), col_, cancel);
  if (cancel == 0) return false;
  // The focus has already moved, so RowLeave would speak of the wrong row.
  if (focusSerial_ != serial) return true;
  if (t.head || t.row != row_) {
    int ok = -1;
    emit RowLeave(ok);
    return ok != 0;
  }
  return true;
}

void PZBill::enterTarget(const Target& t) {
  if (t.head) {
    FocusHead(t.col);
    return;
  }
  // Coming from the header is not a row change, even when a click lands on another row: RowChang
  // is left out and only CellEnter raised.
  const bool rowChanged = inHead_ ? false : t.row != row_;
  inHead_ = false;
  if (t.row > Rows()) rows_.resize(t.row);
  row_ = t.row;
  col_ = t.col;
  // Must come before syncEditor, which places the editor relative to topRow_.
  scrollToRow(row_);
  ++focusSerial_;
  editAsked_ = false;
  syncEditor();
  editor_->setFocus();
  if (rowChanged) emit RowChang();
  emit CellEnter(Line(), col_);
}

bool PZBill::moveTo(const Target& t) {
  // A move to the present cell succeeds without any signal, so a click into it does not ask the
  // host to leave.
  if (t.head == inHead_ && t.col == Col() && (t.head || t.row == row_)) return true;
  const unsigned serial = focusSerial_;
  if (!leaveCurrent(t)) {
    editor_->setFocus();
    return false;
  }
  // When a leave handler has called FocusCell or FocusHead, its choice stands and the planned
  // target is dropped; the result is still true.
  if (focusSerial_ == serial) enterTarget(t);
  return true;
}

void PZBill::onEnter() {
  if (inHead_) {
    moveTo(nextTarget(true));
    return;
  }
  // A filled debit ends the line: Enter after 100 in debit skips the credit cell, while Enter on
  // an empty debit goes there. Credit ends the line whatever it holds.
  const bool endOfRow = col_ == ColCredit || (col_ == ColDebit && !DebitAmount(Line()).IsZero());
  if (endOfRow) {
    onNewLineRequest();
  } else {
    moveTo(nextTarget(true));
  }
}

void PZBill::onNewLineRequest() {
  // The target lies in another row, so leaveCurrent raises RowLeave after CellLeave.
  const Target next{false, row_ + 1, ColDigest};
  const unsigned serial = focusSerial_;
  if (!leaveCurrent(next)) return;
  if (focusSerial_ != serial) return;
  // With a handler connected, moving on is wholly the host's task and the bill stays where it is.
  if (isSignalConnected(QMetaMethod::fromSignal(&PZBill::NewLine))) {
    emit NewLine();
    return;
  }
  // Nobody answers: go to the next line, adding the blank one after the
  // last entry; an unbalanced voucher carries the digest down.
  if (row_ >= Rows()) {
    const BillRow& r = rows_[row_ - 1];
    // A blank last row is not followed by another, so repeated Enter does not pile up empty
    // entries.
    if (bodyLocked_ || rowBlank(r.digest, r.account, r.debit, r.credit)) return;
    rows_.emplace_back();
  }
  // A copy, because the signals raised by enterTarget may lead the host to change rows_.
  const QString digestAbove = rows_[row_ - 1].digest;
  // Not moveTo, which would raise the leave signals a second time.
  enterTarget(next);
  // With debit 100 and credit 0 the new row takes the digest above it; at 100 and 100 it stays
  // blank. A digest already there is kept.
  if (!(debitTotal_ - creditTotal_).IsNegligible() && DigestText(Line()).isEmpty()) {
    SetDigestText(Line(), digestAbove);
  }
}

// ---- Keys -------------------------------------------------------------------

bool PZBill::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QWidget::eventFilter(watched, event);
  // True means the key is used up; false lets the line edit handle it as usual.
  if (event->type() == QEvent::KeyPress) return handleKey(static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::ShortcutOverride && !editorOwnsShortcut(static_cast<QKeyEvent*>(event))) {
    // Left to the window: its Ctrl+K, Ctrl+I, Ctrl+D, Ctrl+Alt+C... must
    // not be taken by the cell editor as line-editing keys.
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool PZBill::editorOwnsShortcut(const QKeyEvent* ke) {
  const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
  // Plain and shifted keys are text for the cell, so they must not set off a shortcut of the
  // window.
  if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return true;
  return ke->matches(QKeySequence::Copy) || ke->matches(QKeySequence::Paste) ||
         ke->matches(QKeySequence::Cut) || ke->matches(QKeySequence::Undo) ||
         ke->matches(QKeySequence::Redo) || ke->matches(QKeySequence::SelectAll);
}

bool PZBill::askBeforeEdit() {
  // Once allowed, the question is not put again until the focus moves. A refusal is not kept, so
  // the next key asks anew.
  if (editAsked_) return true;
  int ok = -1;
  emit BeforeEdit(ok);
  if (ok == 0) return false;
  editAsked_ = true;
  return true;
}

bool PZBill::handleKey(QKeyEvent* ke) {
  const bool ctrl = ke->modifiers() & Qt::ControlModifier;
  switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      onEnter();
      return true;
    case Qt::Key_Tab:
      moveTo(nextTarget(true));
      return true;
    case Qt::Key_Backtab:
      moveTo(nextTarget(false));
      return true;
    case Qt::Key_Up:
      if (!inHead_) {
        if (row_ > 1) {
          moveTo({false, row_ - 1, col_});
        } else {
          moveTo({true, row_, HeadDate});
        }
      }
      return true;
    case Qt::Key_Down:
      if (inHead_) {
        moveTo({false, row_, ColDigest});
      } else if (row_ < Rows()) {
        // Down stops at the last row; unlike Enter or Tab it never adds one.
        moveTo({false, row_ + 1, col_});
      }
      return true;
    case Qt::Key_F2:
      askReference();
      return true;
    case Qt::Key_F11:
      if (!inHead_) {
        // Indexed by the column, so it must keep the order of LineCol. Digest and account hold -1
        // and raise nothing; debit, for example, raises RecalcKey(6).
        static const int which[] = {-1, -1, 5, 2, 6, 7};
        if (which[col_] > 0) emit RecalcKey(which[col_]);
      }
      return true;
    case Qt::Key_L:
      if (ctrl) {
        CtrlLCommand();
        return true;
      }
      break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      // Here true swallows the key, which is how a read-only cell or a refused edit stays
      // unchanged.
      return editor_->isReadOnly() || !askBeforeEdit();
    default:
      break;
  }
  if (ke->matches(QKeySequence::Paste) || ke->matches(QKeySequence::Cut)) {
    return editor_->isReadOnly() || !askBeforeEdit();
  }
  // Cursor keys, control characters and Ctrl combinations are no cell input and go on to the
  // editor.
  if (ctrl || ke->text().isEmpty() || !ke->text().at(0).isPrint()) return false;
  return handleChar(ke);
}

bool PZBill::handleChar(QKeyEvent* ke) {
  QChar c = ke->text().at(0);
  if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('|')) {
    QApplication::beep();
    return true;
  }
  if (editor_->isReadOnly()) return true;
  if (inHead_) return !askBeforeEdit();
  // The handler gets the character code: 0 drops the key, another value replaces it. The checks
  // below look at the replaced character.
  int key = c.unicode();
  emit CellKeyPress(Line(), col_, key);
  if (key == 0) return true;
  c = QChar(key);
  const bool amountKey = c == QLatin1Char(' ') || c == QLatin1Char('=');
  if (col_ == ColDebit || col_ == ColCredit) {
    if (amountKey || c.isDigit()) {
      // Asked before applyAmountKey, which may rewrite both amount cells. The same question
      // further down then returns at once.
      if (!askBeforeEdit()) return true;
      if (amountKeysOnCells_) applyAmountKey(c);
      // Space and "=" are commands and never become text, even if the host does their work. A
      // digit goes on and is typed.
      if (amountKey) return true;
    } else if (c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char(',')) {
      return true;  // an amount cell holds figures only
    }
  } else if (col_ == ColForeign || col_ == ColRate) {
    // A minus is let through for the foreign amount but not for the rate.
    const bool figure = c.isDigit() || c == QLatin1Char('.') || (col_ == ColForeign && c == QLatin1Char('-'));
    if (!figure) return true;
  }
  if (!askBeforeEdit()) return true;
  if (c.unicode() != static_cast<char16_t>(ke->text().at(0).unicode())) {
    // The event still carries the old character, so the new one is inserted by hand and the event
    // ended. insert raises textChanged, and onEdited stores the result.
    editor_->insert(QString(c));  // the host changed the key
    return true;
  }
  return false;
}

void PZBill::applyAmountKey(QChar key) {
  const int line = Line();
  BillCells::EntryFigures e;
  e.debit = DebitAmount(line);
  e.credit = CreditAmount(line);
  // The bill keeps no stored values: what the cells show counts as stored.
  e.md = e.debit;
  e.mc = e.credit;
  const auto side = col_ == ColDebit ? BillCells::Side::Debit : BillCells::Side::Credit;
  BillCells::KeyResult r;
  if (key == QLatin1Char(' ')) {
    r = BillCells::SpaceKey(e, side);
  } else if (key == QLatin1Char('=')) {
    // The host may have set the totals itself; "=" must work from the sums of the cells.
    recalcTotals();
    r = BillCells::EqualsKey(e, side, debitTotal_, creditTotal_);
  } else {
    r = BillCells::DigitKey(e, side);
  }
  if (!r.changed) return;
  SetDebitAmount(line, e.debit);
  SetCreditAmount(line, e.credit);
  // Moves only after both cells are written, and through moveTo, so the host can still refuse to
  // leave the cell.
  if (r.focusOther) moveTo({false, row_, col_ == ColDebit ? ColCredit : ColDebit});
}

void PZBill::askReference() {
  const int kind = refKind();
  if (kind < 0 || !cellEditable(inHead_, row_, Col())) return;
  QString value = currentText();
  const QString before = value;
  emit RefRequest(kind, value);
  // An empty or unchanged value counts as nothing chosen. BeforeEdit is asked only now, so a
  // reference closed without a choice does not raise it.
  if (value.isEmpty() || value == before || !askBeforeEdit()) return;
  editor_->setText(value);  // through onEdited, like typing
  editor_->setFocus();
}

void PZBill::mousePressEvent(QMouseEvent* event) {
  int line = 0;
  int col = 0;
  // Undoes the scale and margins, because PZBillLayout works in design units.
  const QPointF p = toWidget().inverted().map(event->position());
  const PZBillLayout lay = layout();
  if (lay.AuxArea().contains(p)) {
    emit AuxRequest(0);
    return;
  }
  if (!lay.HitCell(p, line, col)) return;
  if (line < 0) {
    if ((col == HeadType && !headEnabled_[1]) || (col == HeadNumber && !headEnabled_[2])) return;
    moveTo({true, row_, col});
    return;
  }
  const int r = topRow_ + line;
  // A click below the last entry adds no row.
  if (r > Rows()) return;
  if ((col == ColForeign || col == ColRate) && !cellEditable(false, r, col)) return;
  moveTo({false, r, col});
}
