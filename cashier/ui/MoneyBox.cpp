/*
 * Filters the typing in an amount box: each typed character is put to YhPubMod::MoneyKeyPress
 * together with the box's text, selection and cursor, then inserted or swallowed.
 */
#include "cashier/ui/MoneyBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "cashier/YhPubMod.h"

namespace {

class MoneyKeyFilter : public QObject {
 public:
  // The box is the parent and so deletes the filter with itself; callers keep no pointer.
  MoneyKeyFilter(QLineEdit* box, bool noSign) : QObject(box), box_(box), noSign_(noSign) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Navigation and editing keys other than typed characters pass.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
        key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete)
      return false;
    const YhPubMod::BoxState state{box_->text(), static_cast<int>(box_->selectedText().size()), box_->cursorPosition()};
    const YhPubMod::MoneyKey r = YhPubMod::MoneyKeyPress(text.at(0).unicode(), state, noSign_);
    if (r.key == 0) return true;
    // insert() replaces the selection and leaves the cursor behind the new character, so an
    // appended point follows it directly. Returning true afterwards stops the box from inserting
    // the character a second time.
    box_->insert(text.left(1));
    if (r.appendPoint) box_->insert(QStringLiteral("."));
    return true;
  }

 private:
  QLineEdit* box_;
  bool noSign_;
};

}  // namespace

namespace MoneyBox {
void InstallKeyFilter(QLineEdit* box, bool noSign) { box->installEventFilter(new MoneyKeyFilter(box, noSign)); }
}  // namespace MoneyBox
