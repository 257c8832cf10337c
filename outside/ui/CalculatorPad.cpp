// Calculator pop-up; see CalculatorPad.h.
#include "outside/ui/CalculatorPad.h"

#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <functional>

namespace {

QString NumberText(double v) {
  if (v == 0) return QStringLiteral("0");
  QString t = QString::number(v, 'f', 10);
  while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
    t.chop(1);
  // A tiny negative such as -1e-12 rounds to "-0.0000000000" and is trimmed to "-0", which must
  // not be shown.
  return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Keys typed on the keyboard reach the pad through this filter.
class KeyFilter : public QObject {
 public:
  KeyFilter(CalculatorPad* pad, std::function<void()> refresh, QDialog* dlg)
      : QObject(dlg), pad_(pad), refresh_(std::move(refresh)), dlg_(dlg) {}

 protected:
  // Translates keys into the codes of PressKey and swallows them, so the read-only display and the
  // dialog never act on them too. Keys it does not know, Escape for one, go on and keep their
  // normal effect.
  bool eventFilter(QObject* obj, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(obj, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      dlg_->accept();
      return true;
    }
    if (ke->key() == Qt::Key_Backspace) {
      pad_->PressKey(QLatin1Char('\b'));
    } else if (ke->key() == Qt::Key_Delete) {
      pad_->PressKey(QLatin1Char('C'));
    } else if (!ke->text().isEmpty() && QStringLiteral("0123456789.+-*/=Cc").contains(ke->text().at(0))) {
      pad_->PressKey(ke->text().at(0).toUpper());
    } else {
      return QObject::eventFilter(obj, event);
    }
    refresh_();
    return true;
  }

 private:
  CalculatorPad* pad_;
  std::function<void()> refresh_;
  QDialog* dlg_;
};

}  // namespace

// acc_ is the left operand and pending_ the operator waiting for its right one, null when there is
// none. entry_ is the text shown; with entering_ false the next digit replaces it instead of being
// appended.
void CalculatorPad::Reset(double value) {
  acc_ = 0;
  pending_ = QChar();
  entry_ = NumberText(value);
  entering_ = false;
  error_ = false;
}

double CalculatorPad::entryValue() const { return entry_.toDouble(); }

// Takes the shown number as right operand and puts the result in both acc_ and entry_, so a chain
// goes on from it: 2 + 3 * 4 = makes 5 at the "*" and 20 at the "=". acc_ keeps the full precision
// while entry_ is rounded, hence 1 / 3 * 3 = gives 1.
void CalculatorPad::applyPending() {
  const double b = entryValue();
  double r = b;
  if (pending_ == QLatin1Char('+')) r = acc_ + b;
  if (pending_ == QLatin1Char('-')) r = acc_ - b;
  if (pending_ == QLatin1Char('*')) r = acc_ * b;
  if (pending_ == QLatin1Char('/')) {
    if (b == 0) {
      error_ = true;
      r = 0;
    } else {
      r = acc_ / b;
    }
  }
  // Catches results too large for a double, for example from a long chain of multiplications.
  if (!std::isfinite(r)) {
    error_ = true;
    r = 0;
  }
  acc_ = r;
  entry_ = NumberText(r);
}

void CalculatorPad::PressKey(QChar key) {
  if (key == QLatin1Char('C')) {
    Reset(0);
    return;
  }
  if (error_) return;  // only C leaves an error
  if (key.isDigit() || key == QLatin1Char('.')) {
    // First key of a new number: starting from "0" makes "." give "0." and lets a digit take the
    // place of the zero.
    if (!entering_) {
      entry_ = QStringLiteral("0");
      entering_ = true;
    }
    if (key == QLatin1Char('.')) {
      if (!entry_.contains(QLatin1Char('.'))) entry_ += key;
    } else if (entry_ == QLatin1String("0")) {
      // Replaces the lone zero, so 0 then 7 reads "7" and not "07".
      entry_ = key;
    } else if (entry_ == QLatin1String("-0")) {
      // "-0" arises when "-0.5" is erased twice; a 7 then gives "-7" and keeps the sign.
      entry_ = QStringLiteral("-") + key;
    } else {
      entry_ += key;
    }
    return;
  }
  if (key == QLatin1Char('\b')) {
    // Only a number being typed can be erased; a result or the starting value stays whole.
    if (!entering_) return;
    entry_.chop(1);
    if (entry_.isEmpty() || entry_ == QLatin1String("-")) entry_ = QStringLiteral("0");
    return;
  }
  if (key == QLatin1Char('~')) {
    entry_ = entry_.startsWith(QLatin1Char('-')) ? entry_.mid(1) : QStringLiteral("-") + entry_;
    if (entry_ == QLatin1String("-0")) entry_ = QStringLiteral("0");
    return;
  }
  if (QStringLiteral("+-*/").contains(key)) {
    // An operator typed straight after another only replaces it: 5 + * 3 = gives 15. With nothing
    // pending, the shown number becomes the left operand even if it was not typed, so work can go
    // on from the starting value or from a result.
    if (entering_ || pending_.isNull()) {
      if (pending_.isNull()) {
        acc_ = entryValue();
      } else {
        applyPending();
      }
    }
    pending_ = key;
    entering_ = false;
    return;
  }
  if (key == QLatin1Char('=')) {
    // Without a second number the shown one serves as both operands: 5 + = gives 10.
    if (!pending_.isNull()) applyPending();
    pending_ = QChar();
    entering_ = false;
  }
}

QString CalculatorPad::Display() const { return error_ ? QStringLiteral("错误") : entry_; }

double CalculatorPad::Current() const { return error_ ? 0 : entryValue(); }

double CalculatorPad::Show(QWidget* owner) {
  Reset(Value);
  QDialog dlg(owner);
  dlg.setWindowTitle(Caption);
  auto* grid = new QGridLayout(&dlg);
  auto* display = new QLineEdit(&dlg);
  display->setObjectName(QStringLiteral("display"));
  display->setReadOnly(true);
  display->setAlignment(Qt::AlignRight);
  grid->addWidget(display, 0, 0, 1, 4);
  auto refresh = [this, display] { display->setText(Display()); };
  // "\b" and "~" are only codes for PressKey; the captions for them are set below. The empty last
  // slot is skipped.
  const char* keys[5][4] = {{"C", "\b", "~", "/"},
                            {"7", "8", "9", "*"},
                            {"4", "5", "6", "-"},
                            {"1", "2", "3", "+"},
                            {"0", ".", "=", nullptr}};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (!keys[r][c]) continue;
      const QChar key = QLatin1Char(keys[r][c][0]);
      QString caption = QString::fromLatin1(keys[r][c]);
      if (key == QLatin1Char('\b')) caption = QStringLiteral("←");
      if (key == QLatin1Char('~')) caption = QStringLiteral("±");
      if (key == QLatin1Char('*')) caption = QStringLiteral("×");
      if (key == QLatin1Char('/')) caption = QStringLiteral("÷");
      auto* b = new QPushButton(caption, &dlg);
      b->setAutoDefault(false);
      // The buttons take no focus, so after a click the typed keys still arrive at the display and
      // its filter.
      b->setFocusPolicy(Qt::NoFocus);
      QObject::connect(b, &QPushButton::clicked, &dlg, [this, key, refresh] {
        PressKey(key);
        refresh();
      });
      grid->addWidget(b, r + 1, c);
    }
  }
  auto* ok = new QPushButton(QStringLiteral("确定"), &dlg);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setFocusPolicy(Qt::NoFocus);
  auto* cancel = new QPushButton(QStringLiteral("取消"), &dlg);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(ok, 6, 0, 1, 2);
  grid->addWidget(cancel, 6, 2, 1, 2);
  QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
  auto* keyFilter = new KeyFilter(this, refresh, &dlg);
  // The display has the focus and gets the keys first; the dialog is watched too, for keys that
  // reach it directly.
  dlg.installEventFilter(keyFilter);
  display->installEventFilter(keyFilter);
  display->setFocus();
  refresh();
  if (owner && (Left != 0 || Top != 0)) dlg.move(owner->window()->mapToGlobal(QPoint(Left, Top)));
  if (dlg.exec() != QDialog::Accepted) return Value;
  // Finishes an open operation before the answer is read, so 5 + 3 confirmed without "=" answers
  // 8. If that ends in an error, the answer is 0 and not Value.
  PressKey(QLatin1Char('='));
  return Current();
}
