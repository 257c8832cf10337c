// The toolbar menu mnuTB and its entry 文字标签.
#include "bookframe/ui/rMenuToolbar.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>

#include "outside/ui/PubMod1Windows.h"

namespace rMenu {
namespace {

// Runs a one-entry menu that hides or restores a toolbar's captions. A right-button release caught
// by the event filter leads to ShowToolbarMenu, which sets the check mark from the window's
// buttons, records the window here and blocks in exec. Choosing the entry calls
// ToggleToolbarLabels, which takes its direction from that mark.
QPointer<QWidget> gToolbarTarget;

QList<QAction*> Buttons(QToolBar* bar) { return bar->actions(); }

// Pops the menu up on a right-button release over the toolbar.
class ToolbarRightClick : public QObject {
 public:
  // Being a child of the toolbar, the filter is deleted with it.
  ToolbarRightClick(QWidget* window, QToolBar* bar) : QObject(bar), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && window_) {
      window_->raise();
      window_->activateWindow();
      ShowToolbarMenu(window_);
      return true;
    }
    if (event->type() == QEvent::ContextMenu) return true;  // Qt's own toolbar menu is not ours
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

QMenu& ToolbarMenu() {
  static QMenu* menu = [] {
    auto* m = new QMenu;
    m->setObjectName(QStringLiteral("mnuTB"));
    QAction* entry = m->addAction(QStringLiteral("文字标签"));
    entry->setObjectName(QStringLiteral("mnuTBXZ"));
    entry->setCheckable(true);
    // The check mark is ours to set after the act, not Qt's toggle before it.
    QObject::connect(entry, &QAction::triggered, entry, [entry](bool checked) {
      // Qt has already flipped the mark when triggered arrives, so this restores the state before
      // the click. If the mark was set, `checked` is false, the mark is set again, and
      // ToggleToolbarLabels then clears the captions. setChecked does not emit triggered, so the
      // handler does not run again.
      entry->setChecked(!checked);
      ToggleToolbarLabels(gToolbarTarget ? gToolbarTarget.data() : nullptr);
    });
    return m;
  }();
  return *menu;
}

QAction* ToolbarEntry() { return ToolbarMenu().actions().value(0); }

QToolBar* Toolbar1(QWidget* window) {
  return window ? window->findChild<QToolBar*>(QStringLiteral("Toolbar1")) : nullptr;
}

void PrepareToolbarMenu(QWidget* window) {
  QToolBar* bar = Toolbar1(window);
  const QList<QAction*> buttons = bar ? Buttons(bar) : QList<QAction*>();
  // The first button speaks for the whole bar; a missing or empty toolbar leaves the mark clear.
  ToolbarEntry()->setChecked(!buttons.isEmpty() && !buttons.first()->text().isEmpty());
}

bool ToggleToolbarLabels(QWidget* window) {
  if (!window) window = PubMod1::ActiveChildWindow();
  QToolBar* bar = Toolbar1(window);
  if (!bar) return false;
  QAction* entry = ToolbarEntry();
  // The mark decides, not the captions, so PrepareToolbarMenu must have matched it to this window
  // first.
  if (entry->isChecked()) {
    for (QAction* button : Buttons(bar)) button->setText(QString());
    entry->setChecked(false);
    return true;
  }
  if (!QMetaObject::invokeMethod(window, "TBReDraw", Qt::DirectConnection)) return false;
  entry->setChecked(true);
  return true;
}

void ShowToolbarMenu(QWidget* window) {
  PrepareToolbarMenu(window);
  gToolbarTarget = window;
  ToolbarMenu().exec(QCursor::pos());
  gToolbarTarget = nullptr;
}

void InstallToolbarMenu(QWidget* window) {
  QToolBar* bar = Toolbar1(window);
  if (!bar) return;
  // Under this policy Qt delivers right-button events to the toolbar itself, which lets the filter
  // see the release.
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  bar->installEventFilter(new ToolbarRightClick(window, bar));
}

}  // namespace rMenu
