// The main window's menus: the tree built from its description, what each
// run mode shows, the adjustments after login and the handlers of the items
// whose windows exist. Items whose window is not built stay disabled.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/TaskLauncher.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/ZwMain.h"
#include "shell/ui/MdiFront.h"
#include "shell/ui/MenuHandler.h"
#include "shell/ui/frmBG2000.h"
#include "shell/ui/frmBrowser.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMainMenuTree.h"

namespace {
bool ShownIn(const frmMainMenuTree::Entry& e, const QString& runMode) {
  return !runMode.isEmpty() && e.modes.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(runMode);
}
}  // namespace

void frmMain::LayoutMenus() {
  using namespace frmMainMenuTree;
  menuBar()->clear();
  QList<QMenu*> tops;
  for (QMenu* m : std::as_const(menus_))
    if (m->parentWidget() == menuBar()) tops << m;
  qDeleteAll(tops);
  menus_.clear();
  bars_.clear();
  const QString mode = ZwMain::gRunMode;
  for (const Entry& e : Entries()) {
    QAction* action = nullptr;
    QString caption = CaptionFor(e, mode);
    // A menu the run mode hides would still claim its Alt key in the menu
    // bar, taking every second press from the visible menu of that key.
    if (!ShownIn(e, mode)) caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
    switch (e.kind) {
      case Kind::Menu:
      case Kind::Submenu: {
        QMenu* parentMenu = e.kind == Kind::Submenu ? menus_.value(e.parent) : nullptr;
        auto* menu = new QMenu(caption, parentMenu ? static_cast<QWidget*>(parentMenu) : menuBar());
        menu->setObjectName(e.name);
        action = parentMenu ? parentMenu->addMenu(menu) : menuBar()->addMenu(menu);
        menus_.insert(e.name, menu);
        break;
      }
      case Kind::Separator:
        action = menus_.value(e.parent)->addSeparator();
        break;
      case Kind::Item:
        action = menus_.value(e.parent)->addAction(caption);
        if (!e.shortcut.isEmpty()) action->setShortcut(QKeySequence(e.shortcut));
        // F7 and F9 belong to the program-wide pad shortcuts; the items only
        // show them, or the two would make the key ambiguous.
        if (e.name == QLatin1String("barJSQ") || e.name == QLatin1String("barKJRL"))
          action->setShortcutContext(Qt::WidgetShortcut);
        // Enabled only where a handler opens something real.
        action->setEnabled(false);
        break;
    }
    action->setObjectName(e.name);
    action->setVisible(ShownIn(e, mode));
    bars_.insert(e.name, action);
  }
  Bar(QStringLiteral("barAbout"))->setText(QStringLiteral("关于岚禾账途"));
  Bar(QStringLiteral("barHelp"))
      ->setText(QStringLiteral("岚禾") + ZwMain::gTitle + QStringLiteral("系统帮助"));
  for (const char* name : {"barDeskTop", "barStatus"}) {
    QAction* a = Bar(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setChecked(true);
  }
  // The window menu ends with the open child windows (the desktop apart).
  QMenu* windows = Menu(QStringLiteral("mnuWindow"));
  connect(windows, &QMenu::aboutToShow, this, [this, windows] {
    for (QAction* a : windows->actions())
      if (a->property("childWindow").toBool()) delete a;
    bool first = true;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
      if (sub == desktopFrame_) continue;
      if (first) windows->addSeparator()->setProperty("childWindow", true);
      first = false;
      QAction* a = windows->addAction(sub->windowTitle());
      a->setProperty("childWindow", true);
      a->setCheckable(true);
      a->setChecked(sub == mdi_->activeSubWindow());
      connect(a, &QAction::triggered, sub, [this, sub] { mdi_->setActiveSubWindow(sub); });
    }
  });
  barCXZC = Bar(QStringLiteral("barCXZC"));
  barExit = Bar(QStringLiteral("barExit"));
  connectMenuHandlers();
  // What stays disabled has nothing behind it yet: pointed at, it says so,
  // as the desktop's labels do. The auxiliary ledgers' launchers have set a
  // reason of their own.
  for (QMenu* menu : std::as_const(menus_)) menu->setToolTipsVisible(true);
  for (QAction* a : std::as_const(bars_)) {
    if (a->isEnabled() || a->menu() || a->isSeparator() || !a->statusTip().isEmpty()) continue;
    a->setToolTip(a->toolTip() + QStringLiteral("（尚未提供）"));
    a->setStatusTip(a->toolTip());
  }
}

void frmMain::AdjustMenusAfterLogin() {
  if (bars_.isEmpty()) return;
  Bar(QStringLiteral("barHFJZ"))->setVisible(false);
  Bar(QStringLiteral("barZYHZ"))->setVisible(false);
  if (ZwMain::gLedgerEnv) ApplyIndustryMenus(ZwMain::gLedgerEnv->Options().IndustryType());
  // The special reports belong to glmain, glparty and glproj.
  const bool special = ZwMain::gZBMsg == 1 && QStringList{QStringLiteral("ZW"), QStringLiteral("WL"),
                                                          QStringLiteral("XM")}.contains(ZwMain::gRunMode);
  for (const char* name : {"barStepBY", "barViewItem", "barItemZC"})
    Bar(QString::fromLatin1(name))->setVisible(special);
}

void frmMain::ApplyIndustryMenus(int industryType) {
  if (bars_.isEmpty()) return;
  QAction* corresponding = Bar(QStringLiteral("barDYJZ1"));
  QAction* periodEnd = Bar(QStringLiteral("barQJSJ"));
  const QList<QAction*> salesAndRates = {Bar(QStringLiteral("barXSCBJZ")), Bar(QStringLiteral("barSJXSCBJZ")),
                                         Bar(QStringLiteral("barHLSY"))};
  if (industryType == 19) {
    corresponding->setText(QStringLiteral("自动分摊管理费用"));
    periodEnd->setText(QStringLiteral("自动结转收支"));
    return;
  }
  const bool fund = industryType >= 26 && industryType <= 29;
  corresponding->setText(QStringLiteral("对应结转"));
  periodEnd->setText(fund ? QStringLiteral("结转基金结余") : QStringLiteral("期间损益"));
  // The transfer menu belongs to the general ledger only.
  const bool ledger = ZwMain::gRunMode == QLatin1String("ZW");
  for (QAction* a : salesAndRates) a->setVisible(!fund && ledger);
}

void frmMain::connectMenuHandlers() {
  registerWindows();
  for (const MenuHandler& h : menuHandlers()) {
    QAction* a = Bar(h.bar);
    if (!a) continue;
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this, h](bool checked) { runMenuHandler(h, checked); });
  }
  // The department and project launchers' items come last, once every
  // folder has registered its windows: an item whose window is not there
  // yet stays disabled and says why; its menu looks again each time it opens.
  const auto offer = [this] {
    for (const mdlBmXm::Launcher& l : mdlBmXm::Launchers()) {
      QAction* a = Bar(l.bar);
      if (!a) continue;
      const bool there = LedgerWindows::IsAvailable(l.Name());
      const QString why = there ? QString() : LedgerWindows::NotAvailableText(l.Name());
      a->setEnabled(there);
      a->setToolTip(why);
      a->setStatusTip(why);
    }
  };
  QSet<QMenu*> launcherMenus;
  for (const mdlBmXm::Launcher& l : mdlBmXm::Launchers())
    if (QAction* a = Bar(l.bar))
      for (QObject* o : a->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) launcherMenus.insert(menu);
  for (QMenu* menu : std::as_const(launcherMenus)) {
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, offer);
  }
  offer();
}

void frmMain::runMenuHandler(const MenuHandler& h, bool checked) {
  // A failure that leaves a handler (a lost connection, a failed query
  // while a window loads) is told to the user; escaping into the event
  // loop it would end the program with every open window's work.
  try {
    if (h.needsLedger && !ZwMain::gLedgerEnv) return;
    if (h.refusal) {
      const QString why = h.refusal();
      if (!why.isEmpty()) {
        ZwMain::MsgBox(QMessageBox::Information, why, ZwMain::kCaptionInfo, this);
        return;
      }
    }
    switch (h.gate) {
      case MenuHandler::Gate::Free:
        h.run(checked);
        break;
      case MenuHandler::Gate::Held:
        launcher_->RunHeld(h.task(), [&h, checked] { h.run(checked); });
        break;
      case MenuHandler::Gate::Window:
        launcher_->Launch(h.task(), h.open);
        break;
    }
  } catch (const std::exception& e) {
    Log::Failure(glShell, e);
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
  }
}

void frmMain::ArrangeWindows(Arrangement how) {
  // The desktop fills the client area behind the others and is never one
  // of the arranged windows.
  QList<QMdiSubWindow*> open, minimised;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (sub == desktopFrame_ || !sub->isVisible()) continue;
    (sub->isMinimized() ? minimised : open) << sub;
  }
  const QSize area = mdi_->viewport()->size();
  if (how == Arrangement::Icons) {
    // Icons in a row along the bottom, wrapping upwards.
    int x = 0, y = area.height();
    for (QMdiSubWindow* sub : minimised) {
      const QSize icon = sub->size();
      if (x > 0 && x + icon.width() > area.width()) {
        x = 0;
        y -= icon.height();
      }
      sub->move(x, y - icon.height());
      x += icon.width();
    }
    return;
  }
  if (open.isEmpty()) return;
  const int n = static_cast<int>(open.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = open[i];
    if (sub->isMaximized()) sub->showNormal();
    switch (how) {
      case Arrangement::SideBySide: {
        const int w = area.width() / n;
        sub->setGeometry(i * w, 0, w, area.height());
        break;
      }
      case Arrangement::OneAboveAnother: {
        const int h = area.height() / n;
        sub->setGeometry(0, i * h, area.width(), h);
        break;
      }
      default: {
        const int step = sub->height() - sub->widget()->height();  // one title bar
        const QSize size(area.width() * 2 / 3, area.height() * 2 / 3);
        sub->setGeometry(i * step, i * step, size.width(), size.height());
        sub->raise();
        break;
      }
    }
  }
}

void frmMain::ShowDesktop() {
  if (!desktop_) {
    desktop_ = new frmBG2000(this);
    desktopFrame_ = mdi_->addSubWindow(desktop_, Qt::FramelessWindowHint);
    desktopFrame_->setObjectName(QStringLiteral("frmBG2000Frame"));
    desktopFrame_->setWindowTitle(QStringLiteral("桌面"));
    front_->SetDesktop(desktopFrame_);
  }
  desktopFrame_->show();
  desktop_->show();
  Bar(QStringLiteral("barDeskTop"))->setChecked(true);
  desktop_->Form_Resize();
}

void frmMain::showHelp() {
  const QString page = ZwMain::gHelpFile;
  if (page.isEmpty() || !QFileInfo::exists(page)) {
    ZwMain::MsgBox(QMessageBox::Information,
                   QStringLiteral("找不到帮助文件：") + QDir::toNativeSeparators(page), ZwMain::kCaptionInfo,
                   this);
    return;
  }
  auto* browser = new frmBrowser(page, this);
  browser->setWindowFlag(Qt::Window);
  browser->setAttribute(Qt::WA_DeleteOnClose);
  browser->show();
}

void frmMain::showBrowser() {
  auto* browser = new frmBrowser(this);
  browser->setWindowFlag(Qt::Window);
  browser->setAttribute(Qt::WA_DeleteOnClose);
  browser->show();
}
