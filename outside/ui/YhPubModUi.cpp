// Calendar and key filters on edit boxes; see YhPubModUi.h.
#include "outside/ui/YhPubModUi.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "outside/LedgerEnv.h"
#include "outside/YhPubMod.h"
#include "outside/ui/CalendarPad.h"

namespace YhPubMod {
namespace {

// Key code of a key press as the rules see it; -1 for keys they leave alone
// (arrows, Home, Delete, shortcuts).
int KeyCode(const QKeyEvent* ke) {
  switch (ke->key()) {
    case Qt::Key_Backspace:
      return kKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyEnter;
    case Qt::Key_Escape:
      return kKeyEsc;
    default:
      break;
  }
  if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return -1;
  const QString text = ke->text();
  if (text.isEmpty() || !text.at(0).isPrint()) return -1;
  return text.at(0).unicode();
}

class BoxKeyFilter : public QObject {
 public:
  BoxKeyFilter(QLineEdit* box, bool dateBox, int limit, bool nonNegative)
      : QObject(box), dateBox_(dateBox), limit_(limit), nonNegative_(nonNegative) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* box = qobject_cast<QLineEdit*>(obj);
    const int key = KeyCode(static_cast<QKeyEvent*>(event));
    if (!box || key < 0) return false;
    const BoxState state{box->text(), static_cast<int>(box->selectedText().size()), box->cursorPosition()};
    const int passed = dateBox_ ? DateKeyPress(key, state) : NumKeyPress(key, state, limit_, nonNegative_);
    return passed == 0;  // a dropped key never reaches the box
  }

 private:
  bool dateBox_;
  int limit_;
  bool nonNegative_;
};

}  // namespace

void ShowCalendar(LedgerEnv& env, QLineEdit* box, QWidget* owner, int dx, int dy) {
  CalendarPad pad;
  pad.Separator = QStringLiteral(".");
  QWidget* window = owner ? owner->window() : box->window();
  const QPoint at = box->mapTo(window, QPoint(0, 0));
  pad.Left = at.x() + dx;
  pad.Top = at.y() + box->height() + dy;
  pad.DateText = box->text();
  pad.Caption = QStringLiteral("日历");
  const QString chosen = pad.Show(window);
  // A pad closed without a choice answers the box's own text: when that is
  // no date (an empty box), the box keeps it rather than the no-date mark.
  const QDate date = env.StrToDate(chosen);
  if (date != LedgerEnv::NoDate()) box->setText(env.DateToStr(date));
  if (box->isEnabled() && box->isVisible()) box->setFocus();
}

void InstallDateKeyFilter(QLineEdit* box) { box->installEventFilter(new BoxKeyFilter(box, true, 0, true)); }

void InstallNumKeyFilter(QLineEdit* box, int byteLimit, bool nonNegative) {
  box->installEventFilter(new BoxKeyFilter(box, false, byteLimit, nonNegative));
}

}  // namespace YhPubMod
