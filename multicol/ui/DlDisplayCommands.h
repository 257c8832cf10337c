// What the two multi-column display windows (多栏账查询 and 综合多栏账)
// share in their commands: the toolbar "Toolbar1" made from a table of
// buttons, 帮助 greyed with its reason, and the right-click menu's entries,
// each the toolbar command of its name.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

class QAction;
class QToolBar;

class DlDisplayCommands : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  // Runs the toolbar command of `key`.
  virtual void RunCommand(const QString& key) = 0;
  // The toolbar's button of `key`; null when there is none.
  QAction* Command(const QString& key) const;

  Q_INVOKABLE void rSetup() { RunCommand(QStringLiteral("Setup")); }
  Q_INVOKABLE void rPrint() { RunCommand(QStringLiteral("Print")); }
  Q_INVOKABLE void rPreview() { RunCommand(QStringLiteral("Preview")); }
  Q_INVOKABLE void rDataOut() { RunCommand(QStringLiteral("Output")); }
  Q_INVOKABLE void rSearch() { RunCommand(QStringLiteral("Query")); }
  Q_INVOKABLE void rChange() { RunCommand(QStringLiteral("Change")); }
  Q_INVOKABLE void rDrillPZ() { RunCommand(QStringLiteral("Pz")); }
  Q_INVOKABLE void rHelp() { RunCommand(QStringLiteral("Help")); }

 protected:
  struct Button {
    const char* key;  // null: a separator
    const char* caption;
    const char* tip;
  };
  // Makes the toolbar of `buttons`, each running its command.
  QToolBar* BuildToolbar(std::initializer_list<Button> buttons);
  // The shared right-click menu over the window: the entries of
  // `keywords`, 帮助 greyed with its reason.
  void ShowRightMenu(const QStringList& keywords);

  QToolBar* toolbar_ = nullptr;
};
