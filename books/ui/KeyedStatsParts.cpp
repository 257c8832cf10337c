// Shared parts of the statistics windows; see KeyedStatsParts.h.
#include "books/ui/KeyedStatsParts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/ui/rMenu.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/frmKJYL.h"

namespace statswnd {

// Supplies the toolbar, keys, menu and command guard that the statistics windows have in common,
// and the step list of their wizards. A toolbar click gives the caller's function a slot name,
// which Invoke can call on the window by that name, and Guarded keeps a second command from
// starting meanwhile. Button captions double as object names, which is how SetTableCommandsEnabled
// finds them again.
QToolBar* MakeToolbar(QWidget* owner, QComboBox*& combo, const std::function<void(const char* slot)>& run) {
  auto* bar = new QToolBar(owner);
  bar->setObjectName(QStringLiteral("Toolbar1"));
  const auto add = [&](const char* key, const char* slot) {
    QAction* a = bar->addAction(QString::fromUtf8(key));
    a->setObjectName(QString::fromUtf8(key));
    // run and the slot pointer are copied, since the click comes long after this function returns;
    // the slot names are literals and stay valid.
    QObject::connect(a, &QAction::triggered, owner, [run, slot] { run(slot); });
  };
  add("设置", "rSetup");
  add("打印", "rPrint");
  add("预览", "rPreview");
  add("输出", "rDataOut");
  bar->addSeparator();
  add("过滤", "rFilt");
  bar->addSeparator();
  add("帮助", "rHelp");
  add("退出", "rExit");
  bar->addSeparator();
  combo = new QComboBox(bar);
  combo->setObjectName(QStringLiteral("Combo1"));
  // The order is the style number StyleShows tests: index 2 is 数量金额式.
  combo->addItems({QStringLiteral("金额式"), QStringLiteral("外币金额式"), QStringLiteral("数量金额式"),
                   QStringLiteral("数量外币式")});
  bar->addWidget(combo);
  return bar;
}

void Invoke(QObject* window, const char* slot) {
  // A direct call returns only when the slot is done, so a busy flag around it covers the whole
  // command.
  QMetaObject::invokeMethod(window, slot, Qt::DirectConnection);
}

void SetTableCommandsEnabled(QToolBar* bar, bool on) {
  for (const char* key : {"设置", "打印", "预览", "输出", "过滤"})
    if (QAction* a = bar->findChild<QAction*>(QString::fromUtf8(key))) a->setEnabled(on);
}

bool HandleKey(QKeyEvent* event, LedgerEnv& env, const std::function<void()>& print) {
  if (event->key() == Qt::Key_F7) {
    frmKJYL calendar(&env, QApplication::activeWindow());
    calendar.exec();
    return true;
  }
  // The modifiers must be exactly Ctrl; Ctrl+Shift+P is not taken.
  if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
    print();
    return true;
  }
  if (event->key() == Qt::Key_F9) {
    ZwMain::ShowCalc(QApplication::activeWindow());
    return true;
  }
  return false;
}

void ShowRightMenu(QWidget* window) {
  rMenu::ShowRightMenu(
      {QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"), QStringLiteral("dataout"),
       QStringLiteral("se2"), QStringLiteral("filt"), QStringLiteral("se5"), QStringLiteral("help")},
      {}, window);
}

void Guarded(bool& busy, EngineReporter& reporter, const std::function<void()>& f) {
  // A click while a command of the toolbar still runs is ignored.
  if (busy) return;
  // Set before f runs, because a dialog opened by f has its own event loop and lets further clicks
  // in.
  busy = true;
  try {
    f();
  } catch (const std::exception& e) {
    // The exception ends here, so busy is cleared below and the next command can run.
    reporter.Error(QStringLiteral("提示信息"), QString::fromUtf8(e.what()));
  }
  busy = false;
}

StepList::StepList(const QStringList& steps, QWidget* parent) : QGroupBox(parent), texts_(steps) {
  setObjectName(QStringLiteral("Frame"));
  auto* v = new QVBoxLayout(this);
  for (int i = 0; i < texts_.size(); ++i) {
    auto* l = new QLabel(texts_[i], this);
    l->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    v->addWidget(l);
    labels_ << l;
  }
  v->addStretch();
}

void StepList::Show(int current) {
  for (int s = 0; s < labels_.size(); ++s) {
    // Built from texts_ each time, so marks do not pile up. With current 1 of three steps, step 0
    // gets ✓, step 1 ▶ and step 2 a blank; a current equal to the count marks all done.
    labels_[s]->setText((s < current    ? QStringLiteral("✓ ")
                         : s == current ? QStringLiteral("▶ ")
                                        : QStringLiteral("　 ")) +
                        texts_[s]);
    QFont f = labels_[s]->font();
    f.setBold(s == current);
    labels_[s]->setFont(f);
  }
}

}  // namespace statswnd
