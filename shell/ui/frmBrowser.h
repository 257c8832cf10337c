// A small browser window for the program's own pages (help, product pages
// shipped beside the program). It pulls in no web engine: local pages show
// in a text browser, other addresses go to the desktop's browser.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QTextBrowser;
class QTimer;
class QToolBar;

class frmBrowser : public QWidget {
  Q_OBJECT

 public:
  // startingAddress: the page shown first; DefaultStartingAddress() when
  // not given, nothing when empty.
  explicit frmBrowser(QWidget* parent = nullptr);
  frmBrowser(const QString& startingAddress, QWidget* parent = nullptr);

  // GL_HOME_PAGE when set, else help/index.html beside the program.
  static QString DefaultStartingAddress();

  QString StartingAddress;
  QToolBar* tbToolBar = nullptr;
  QWidget* picAddress = nullptr;
  QLabel* lblAddress = nullptr;
  QComboBox* cboAddress = nullptr;
  QTextBrowser* brwWebBrowser = nullptr;
  QTimer* timTimer = nullptr;

  // Hands an address that is no local page to the desktop; replaceable for
  // tests. Answers whether it was handed over.
  std::function<bool(const QUrl&)> OpenExternal;

  // Goes to the address as typed; true when it could be shown or handed on.
  bool Navigate(const QString& address);
  // Runs the toolbar button with this key ("Back", "Forward", "Stop",
  // "Refresh", "Home", "Search").
  void ToolbarClick(const QString& key);

 private:
  void load();
  void timerTick();
  void updateCaption();

  QUrl home_;
};
