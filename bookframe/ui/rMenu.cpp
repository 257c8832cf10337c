// The shared right-click menu and the dispatch of its commands.
#include "bookframe/ui/rMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "outside/ZwMainCommon.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

namespace rMenu {
namespace {

// Builds one popup menu from a fixed table and shares it between windows. ShowRightMenu has
// Prepare show, hide and grey the entries, remembers the target and blocks in exec. A chosen
// entry's handler then passes its own object name to RunCommand, which calls the method of that
// name on the target. An entry's name is therefore its identity, its keyword and the method
// called, so renaming one affects all three.
struct Spec {
  const char* name;
  const char* caption;  // empty: separator
};

// Fixed order; the keyword of an entry is its name without "r", lower case.
const Spec kEntries[] = {
    {"rSetup", "打印设置"},
    {"rPrint", "打印"},
    {"rPreview", "打印预览"},
    {"rDataOut", "数据输出"},
    {"rSe1", ""},
    {"rAdd", "增加"},
    {"rEdit", "修改"},
    {"rSave", "保存"},
    {"rDel", "删除"},
    {"rDel1", "批量删除"},
    {"rAdd2", "增加凭证"},
    {"rEdit2", "修改凭证"},
    {"rDel2", "删除凭证"},
    {"rUndo", "放弃修改"},
    {"rSe2", ""},
    {"rAdd3", "增加分录"},
    {"rDel3", "删除分录"},
    {"rRbd", "打印日报单"},
    {"rSe3", ""},
    {"rTop", "首张凭证"},
    {"rPrev", "上一张凭证"},
    {"rNext", "下一张凭证"},
    {"rBottom", "末张凭证"},
    {"rSe11", ""},
    {"rBankCheck", "对账"},
    {"rBankUnCheck", "取消对账"},
    {"rSe4", ""},
    {"rSearch", "查询"},
    {"rFind", "定位"},
    {"rFilt", "过滤"},
    {"rRef", "对照"},
    {"rSe5", ""},
    {"rDirec", "调整余额方向"},
    {"rBankDirec", "调整银行账余额方向"},
    {"rUpgrade", "显示上级科目"},
    {"rSe6", ""},
    {"rBalance", "试算平衡"},
    {"rPeriod", "选择对账期间"},
    {"rCheckBook", "对账"},
    {"rEditBook", "调账"},
    {"rCheck", "平衡检查"},
    {"rError", "显示对账错误"},
    {"rSe7", ""},
    {"rCode", "科目名称切换"},
    {"rChange", "科目编码名称切换"},
    {"rLock", "锁定摘要"},
    {"rLastDay", "查看昨日数据"},
    {"rRestore", "还原"},
    {"rSe8", ""},
    {"rDrillZZ", "联查总账"},
    {"rDrillMXZ", "联查明细账"},
    {"rDrillPZ", "联查凭证"},
    {"rView1", "查专项明细"},
    {"rView2", "查累计发生"},
    {"rView3", "查看余额调节表"},
    {"rList", "列示字段"},
    {"rDetail1", "详细信息"},
    {"rDetail2", "查看项目信息"},
    {"rDetail3", "查看栏目结构"},
    {"rSe9", ""},
    {"rAutoCheck", "自动两清勾对"},
    {"rUndoCheck", "取消两清勾对"},
    {"rSe10", ""},
    {"rHelp", "帮助"},
    {"rExit", "退出"},
};

QPointer<QObject> gTarget;

// rBankUnCheck gives "bankuncheck". Separators have keywords too: rSe1 shows only when a window
// passes "se1".
QString Keyword(const QString& name) { return name.mid(1).toLower(); }

}  // namespace

QMenu& RightMenu() {
  static QMenu* menu = [] {
    auto* m = new QMenu(QStringLiteral("右键菜单"));
    m->setObjectName(QStringLiteral("mnuRight"));
    m->setToolTipsVisible(true);
    for (const Spec& s : kEntries) {
      const QString name = QString::fromLatin1(s.name);
      QAction* a = *s.caption ? m->addAction(QString::fromUtf8(s.caption)) : m->addSeparator();
      a->setObjectName(name);
      if (*s.caption)
        QObject::connect(a, &QAction::triggered, a, [name] {
          // The target is looked up when the entry is chosen, not when the menu is built, because
          // the menu outlives the windows. The QPointer is null when no target was given or the
          // target has been destroyed, and the active child window is used instead.
          QObject* target = gTarget ? gTarget.data() : PubMod1::ActiveChildWindow();
          RunCommand(target, name);
        });
    }
    return m;
  }();
  return *menu;
}

QAction* Entry(const QString& name) {
  for (QAction* a : RightMenu().actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

bool Prepare(const QStringList& keywords, const QStringList& disabled, const QHash<QString, QString>& why) {
  if (keywords.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("至少要给出一个右键菜单关键字"),
                   ZwMain::SharedState().title);
    return false;
  }
  // Visibility, enabling and tips are set afresh on every entry, so nothing remains from the
  // window that used the menu before.
  for (QAction* a : RightMenu().actions()) {
    const QString key = Keyword(a->objectName());
    a->setVisible(keywords.contains(key));
    a->setEnabled(!disabled.contains(key));
    a->setToolTip(a->isEnabled() ? QString() : why.value(key));
    // QAction falls back to its caption when the tooltip is empty, so an enabled entry gets its
    // caption as status tip and a greyed one gets its reason.
    a->setStatusTip(a->toolTip());
  }
  return true;
}

void ShowRightMenu(const QStringList& keywords, const QStringList& disabled, QObject* target,
                   const QHash<QString, QString>& why) {
  if (!Prepare(keywords, disabled, why)) return;
  bool any = false;
  // Separators do not count: a menu of nothing but separators is not popped up.
  for (QAction* a : RightMenu().actions()) any = any || (a->isVisible() && !a->isSeparator());
  if (!any) return;  // nothing the window offers is in the menu
  gTarget = target;
  RightMenu().exec(QCursor::pos());
  // exec returns after the chosen command has run, so the target can be dropped here.
  gTarget = nullptr;
}

bool RunCommand(QObject* window, const QString& entry) {
  if (!window) return false;
  // The method is matched by exact, case-sensitive name and runs before this call returns.
  return QMetaObject::invokeMethod(window, entry.toLatin1().constData(), Qt::DirectConnection);
}

}  // namespace rMenu
