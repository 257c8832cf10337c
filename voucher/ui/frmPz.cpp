// The voucher entry window: menus, toolbar, window keys, opening and closing.
#include "voucher/ui/frmPz.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolBar>

#include "outside/DbConnection.h"
#include "outside/ui/CalculatorPad.h"
#include "outside/ui/CalendarPad.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/ui/PZBill.h"

frmPz::frmPz(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, QWidget* parent)
    : QMainWindow(parent), env_(env), msg_(msg), task_(task) {
  setWindowTitle(QStringLiteral("填制凭证"));
  bill_ = new PZBill(this);
  setCentralWidget(bill_);
  buildMenus();
  connectBill();
  resize(760, 560);
}

frmPz::~frmPz() = default;

QAction* frmPz::addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                           std::function<void()> fn) {
  auto* a = menu->addAction(caption);
  a->setObjectName(name);
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  connect(a, &QAction::triggered, this, [fn] { fn(); });
  actions_.insert(name, a);
  return a;
}

void frmPz::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  addCommand(file, QStringLiteral("menuExit"), QStringLiteral("退出"), QKeySequence(Qt::CTRL | Qt::Key_Q),
             [this] { close(); });

  QMenu* zd = menuBar()->addMenu(QStringLiteral("制单(&E)"));
  addCommand(zd, QStringLiteral("menuSave"), QStringLiteral("保存"), QKeySequence(Qt::Key_F6),
             [this] { SaveVoucher(); });
  addCommand(zd, QStringLiteral("menuCancel"), QStringLiteral("放弃"), {}, [this] { CancelChange(); });
  zd->addSeparator();
  addCommand(zd, QStringLiteral("menuPzzj"), QStringLiteral("增加凭证"), QKeySequence(Qt::Key_F5),
             [this] { NewVoucher(); });
  addCommand(zd, QStringLiteral("menuPzsc"), QStringLiteral("作废/恢复"), {}, [this] { VoidOrRestore(); });
  addCommand(zd, QStringLiteral("menuPzcx"), QStringLiteral("冲销凭证"), {}, [this] { Reverse(); });
  addCommand(zd, QStringLiteral("menuPzzl"), QStringLiteral("整理凭证"), {}, [this] { Renumber(); });
  addCommand(zd, QStringLiteral("menuDYcypz"), QStringLiteral("调用常用凭证"), QKeySequence(Qt::Key_F4),
             [this] { CallCommon(); });
  addCommand(zd, QStringLiteral("menuSCcypz"), QStringLiteral("生成常用凭证"), {}, [this] { StoreCommon(); });
  zd->addSeparator();
  addCommand(zd, QStringLiteral("menuFLInsert"), QStringLiteral("插入分录"),
             QKeySequence(Qt::CTRL | Qt::Key_I), [this] { InsertEntry(); });
  addCommand(zd, QStringLiteral("menuFLDel"), QStringLiteral("删除分录"), QKeySequence(Qt::CTRL | Qt::Key_D),
             [this] { DeleteEntry(); });

  QMenu* view = menuBar()->addMenu(QStringLiteral("查看(&V)"));
  const struct {
    const char* name;
    const char* caption;
    Walk walk;
  } walks[] = {{"menuFirst", "首张凭证", Walk::First},
               {"menuPrev", "上张凭证", Walk::Prev},
               {"menuNext", "下张凭证", Walk::Next},
               {"menuLast", "末张凭证", Walk::Last}};
  for (const auto& w : walks) {
    auto* a = view->addAction(QString::fromUtf8(w.caption));
    a->setObjectName(QLatin1String(w.name));
    const Walk walk = w.walk;
    connect(a, &QAction::triggered, this, [this, walk] { Browse(walk); });
    actions_.insert(QLatin1String(w.name), a);
  }

  QMenu* tools = menuBar()->addMenu(QStringLiteral("工具(&T)"));
  addCommand(tools, QStringLiteral("menuCalc"), QStringLiteral("计算器"), QKeySequence(Qt::Key_F9),
             [this] { ShowCalculator(); });
  addCommand(tools, QStringLiteral("menuCala"), QStringLiteral("会计日历"), QKeySequence(Qt::Key_F7),
             [this] { ShowCalendar(); });

  QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
  bar->setObjectName(QStringLiteral("Toolbar1"));
  const struct {
    const char* action;
    const char* caption;
  } buttons[] = {{"menuPzzj", "增加"},     {"menuSave", "保存"},  {"menuCancel", "放弃"},
                 {"menuFLInsert", "插分"}, {"menuFLDel", "删分"}, {"menuFirst", "首张"},
                 {"menuPrev", "上张"},     {"menuNext", "下张"},  {"menuLast", "末张"},
                 {"menuExit", "退出"}};
  for (const auto& b : buttons) {
    QAction* target = actions_.value(QLatin1String(b.action));
    auto* a = bar->addAction(QString::fromUtf8(b.caption));
    a->setToolTip(target->text());
    connect(a, &QAction::triggered, target, &QAction::trigger);
    connect(target, &QAction::changed, a, [a, target] { a->setEnabled(target->isEnabled()); });
  }
  bar->setFocusPolicy(Qt::NoFocus);
}

void frmPz::SetMayRenumber(bool may) {
  if (QAction* a = actions_.value(QStringLiteral("menuPzzl"))) a->setEnabled(may);
}

void frmPz::setBrowseEnabled(bool first, bool last) {
  actions_.value(QStringLiteral("menuFirst"))->setEnabled(first);
  actions_.value(QStringLiteral("menuPrev"))->setEnabled(first);
  actions_.value(QStringLiteral("menuNext"))->setEnabled(last);
  actions_.value(QStringLiteral("menuLast"))->setEnabled(last);
}

void frmPz::SetEmptyPz() {
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  bill_->Clear();
  bill_->ResetHead();
  lines_.clear();
  v_ = Voucher();
  task_.EditState = 0;
  oldbook_ = oldperiod_ = oldisignseq_ = 255;
  oldino_id_ = 0;
  bill_->SetHeadText(0, QStringLiteral("记 账 凭 证"));
  bill_->SetHasCurrency(false);
  bill_->SetStamp(0);
  bill_->SetCreditTotal(Money());
  bill_->SetDebitTotal(Money());
  bill_->SetFilling(filling);
}

void frmPz::keyPressEvent(QKeyEvent* event) {
  if ((event->modifiers() & Qt::ControlModifier) && (event->modifiers() & Qt::AltModifier) &&
      event->key() == Qt::Key_C) {
    basOperate::ReleaseStationLocks(env_, env_.MachineName());
    msg_.Show(QStringLiteral("断点已清除，请继续进行凭证处理"), VoucherMessages::Icon::Information);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void frmPz::ShowCalendar() {
  CalendarPad pad;
  pad.DateText = bill_->HeadText(4);
  pad.Separator = QStringLiteral(".");
  const QString picked = pad.Show(this);
  if (task_.EditState == 2 || task_.EditState == 3) {
    if (bill_->Col() == PZBill::HeadDate && bill_->Line() < 0) bill_->SetHeadText(4, picked);
  }
}

void frmPz::ShowCalculator() {
  CalculatorPad pad;
  pad.Show(this);
}

void frmPz::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  if (task_.EditState == 2 || task_.EditState == 3) {
    const bool wasChange = task_.EditState == 3;
    const bool stored = checkSavePz();
    if (!stored) {
      const bool emptyNew = task_.EditState == 2 && collect().entries.isEmpty();
      if (!emptyNew && !msg_.Ask(QStringLiteral("当前凭证没保存到数据库中,是否退出?"))) {
        event->ignore();
        return;
      }
    }
    if (wasChange) env_.LockVouchNo(v_.head.iperiod, v_.head.csign, QString::number(v_.head.LoadedNo), false);
  }
  basOperate::ReleaseStationLocks(env_, env_.MachineName());
  event->accept();
}
