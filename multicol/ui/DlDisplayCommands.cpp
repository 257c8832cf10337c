// The multi-column display windows' shared commands; see DlDisplayCommands.h.
#include "multicol/ui/DlDisplayCommands.h"

#include <QAction>
#include <QToolBar>

#include "bookframe/ui/rMenu.h"
#include "multicol/ui/basDLZUi.h"

// Builds the toolbar from a table of buttons and names each action by its key, so that Command can
// find it later and a click hands that key to the derived window's RunCommand.
QAction* DlDisplayCommands::Command(const QString& key) const {
  return toolbar_ ? toolbar_->findChild<QAction*>(key) : nullptr;
}

QToolBar* DlDisplayCommands::BuildToolbar(std::initializer_list<Button> buttons) {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  for (const Button& b : buttons) {
    if (!b.key) {
      toolbar_->addSeparator();
      continue;
    }
    const QString key = QString::fromLatin1(b.key);
    QAction* a = toolbar_->addAction(QString::fromUtf8(b.caption));
    a->setObjectName(key);
    a->setToolTip(QString::fromUtf8(b.tip));
    // The key is captured by value because the lambda outlives this loop pass.
    connect(a, &QAction::triggered, this, [this, key] { RunCommand(key); });
  }
  // A table may have no Help button, and the lookup then gives null.
  if (QAction* help = Command(QStringLiteral("Help"))) basDLZ::MarkHelpPending(help);
  return toolbar_;
}

void DlDisplayCommands::ShowRightMenu(const QStringList& keywords) {
  rMenu::ShowRightMenu(keywords, {QStringLiteral("help")}, this,
                       {{QStringLiteral("help"), basDLZ::kHelpPending}});
}
