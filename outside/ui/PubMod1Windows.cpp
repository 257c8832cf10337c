// Window services of module PubMod1; see PubMod1Windows.h.
#include "outside/ui/PubMod1Windows.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <memory>
#include <utility>

#include "outside/ZwMainCommon.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"
#include "outside/ui/frmMessage.h"

namespace PubMod1 {
namespace {

QPointer<frmMessage> g_waitBox;
QPointer<QWidget> g_disabledMain;
WindowBusy::Keys g_mainKeys;  // where the main window's keys go back to
// The box's hourglass, from ShowWait to HideWait (the window the box waited
// for may be the one that hides it).
std::unique_ptr<WaitCursor> g_cursor;
// Counts the times the box came up from hidden, so that a guard knows
// whether the box up now is still the one it showed.
unsigned long long g_showings = 0;

QMainWindow* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* mw = qobject_cast<QMainWindow*>(w)) return mw;
  }
  return nullptr;
}

// Windows as the program knows them: top-level windows and the widgets
// inside MDI child frames.
QList<QWidget*> LoadedWindows() {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) out << w;
  }
  return out;
}

}  // namespace

void ShowWait(const QString& message) {
  if (!g_cursor) {
    g_cursor = std::make_unique<WaitCursor>();
    ++g_showings;
  }
  if (!g_waitBox) g_waitBox = new frmMessage(nullptr);
  g_waitBox->lblMsg->setText(message);
  if (QMainWindow* main = MainWindow(); main && main->isEnabled()) {
    g_mainKeys = WindowBusy::Disable(main);
    g_disabledMain = main;
  }
  QApplication::processEvents();
  g_waitBox->show();
  g_waitBox->StartAnimation();
  QApplication::processEvents();
}

void HideWait() {
  g_cursor.reset();
  if (g_waitBox) g_waitBox->StopAnimation();
  if (g_disabledMain) WindowBusy::Enable(g_disabledMain, g_mainKeys);
  g_disabledMain = nullptr;
  g_mainKeys = {};
  QApplication::processEvents();
  if (g_waitBox) g_waitBox->hide();
}

QWidget* WaitBox() { return g_waitBox.data(); }

WaitBoxShown::WaitBoxShown(const QString& message) {
  if (message.isEmpty()) return;
  const bool up = g_cursor != nullptr;
  ShowWait(message);
  if (!up) showing_ = g_showings;
}

void WaitBoxShown::End() {
  const unsigned long long mine = std::exchange(showing_, 0);
  if (mine != 0 && g_cursor && g_showings == mine) HideWait();
}

QWidget* ActiveChildWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QMainWindow*>(w);
    auto* mdi = main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
    if (!mdi) continue;
    if (QMdiSubWindow* sub = mdi->activeSubWindow()) return sub->widget();
  }
  return QApplication::activeWindow();
}

bool FormIsOpen(const QString& caption) {
  for (QWidget* w : LoadedWindows()) {
    if (w->windowTitle().compare(caption, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool FrontForm(const QString& caption) {
  for (QWidget* w : LoadedWindows()) {
    if (w->windowTitle().compare(caption, Qt::CaseInsensitive) != 0) continue;
    // A window of its own that waits hidden (a condition window kept for
    // its book) is not shown here: its launcher shows it modally.
    if (w->isWindow() && w->isHidden()) continue;
    ZwMain::FrontWindow(w);
    return true;
  }
  return false;
}

bool ShowFormByTag(const QString& tag) {
  for (QWidget* w : LoadedWindows()) {
    if (w->property("Tag").toString() != tag) continue;
    if (auto* dlg = qobject_cast<QDialog*>(w)) {
      dlg->exec();
      return true;
    }
    QPointer<QWidget> guard(w);
    const Qt::WindowModality old = w->windowModality();
    if (w->isWindow()) w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    while (guard && guard->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (guard) guard->setWindowModality(old);
    return true;
  }
  return false;
}

QIcon RunModeIcon(const QString& runMode) {
  const QString mode = runMode.isEmpty() ? ZwMain::SharedState().runMode : runMode;
  // Drawn rather than shipped: a coloured tile with the mode's character.
  QColor colour(0x2b, 0x5f, 0x9e);
  QString mark = QStringLiteral("账");
  if (mode == QLatin1String("XJ")) {
    colour = QColor(0x2e, 0x7d, 0x32);
    mark = QStringLiteral("现");
  } else if (mode == QLatin1String("WL")) {
    colour = QColor(0xb2, 0x6a, 0x00);
    mark = QStringLiteral("往");
  } else if (mode == QLatin1String("XM")) {
    colour = QColor(0x6a, 0x1b, 0x9a);
    mark = QStringLiteral("项");
  }
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, mark);
  p.end();
  return QIcon(pix);
}

void SetFormIcon(QWidget* window) {
  if (window) window->setWindowIcon(RunModeIcon());
}

}  // namespace PubMod1
