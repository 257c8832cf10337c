// Calculator and calendar pop-ups of module ZwMain; see ZwMainPads.h.
#include "outside/ui/ZwMainPads.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

#include "outside/LedgerEnv.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/CalculatorPad.h"
#include "outside/ui/frmKJYL.h"

namespace ZwMain {
namespace {
bool g_padOpen = false;

// The window the operator works in, for the pop-up's owner.
QWidget* ActiveOwner(QWidget* fallback) {
  QWidget* w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  return w ? w : fallback;
}

template <typename F>
void OnePadAtATime(F&& f) {
  if (g_padOpen) return;
  g_padOpen = true;
  f();
  g_padOpen = false;
}
}  // namespace

void ShowCalc(QWidget* owner, int left, int top) {
  CalculatorPad pad;
  if (left != 0) pad.Left = left;
  if (top != 0) pad.Top = top;
  pad.Value = 0;
  pad.Caption = QStringLiteral("计算器");
  pad.Show(owner);
}

void ShowKJYL(QWidget* owner) {
  frmKJYL dlg(gLedgerEnv && gLedgerEnv->IsBound() ? gLedgerEnv.get() : nullptr, owner);
  dlg.exec();
}

namespace {

// Claims F7 and F9 before the shortcut map sees them (ShortcutOverride
// travels from the focus widget up to the window), then opens the pad when
// the key press arrives.
class PadKeys : public QObject {
 public:
  explicit PadKeys(QWidget* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
      return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier || (key->key() != Qt::Key_F7 && key->key() != Qt::Key_F9))
      return QObject::eventFilter(watched, event);
    key->accept();
    if (event->type() == QEvent::KeyPress) {
      if (key->key() == Qt::Key_F7)
        ShowKJYL(window_);
      else
        ShowCalc(window_);
    }
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

void AddPadKeys(QWidget* window) { window->installEventFilter(new PadKeys(window)); }

void InstallPadShortcuts(QWidget* mainWindow) {
  auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), mainWindow);
  f7->setContext(Qt::ApplicationShortcut);
  QObject::connect(f7, &QShortcut::activated, mainWindow,
                   [mainWindow] { OnePadAtATime([&] { ShowKJYL(ActiveOwner(mainWindow)); }); });
  auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), mainWindow);
  f9->setContext(Qt::ApplicationShortcut);
  QObject::connect(f9, &QShortcut::activated, mainWindow,
                   [mainWindow] { OnePadAtATime([&] { ShowCalc(ActiveOwner(mainWindow)); }); });
}

}  // namespace ZwMain
