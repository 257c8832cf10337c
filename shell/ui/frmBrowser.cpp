// The browser window; see frmBrowser.h.
#include "shell/ui/frmBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/DataPaths.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

namespace {

// A typed address as a URL: file paths and file: URLs are local pages.
QUrl ToUrl(const QString& address) {
  // Blank input gives an empty QUrl, which Navigate answers by clearing the page. An absolute path
  // becomes a file: URL before fromUserInput sees it; that call adds a scheme to a bare host name
  // and returns an empty URL for text it cannot interpret.
  const QString a = address.trimmed();
  if (a.isEmpty()) return QUrl();
  if (QFileInfo(a).isAbsolute()) return QUrl::fromLocalFile(a);
  QUrl url = QUrl::fromUserInput(a);
  return url;
}

}  // namespace

frmBrowser::frmBrowser(QWidget* parent) : frmBrowser(DefaultStartingAddress(), parent) {}

// load() comes last because it uses the combo box, text browser and timer made here. OpenExternal
// has its default by then, so a start page on the web already goes to the desktop; a replacement
// set by the caller affects later navigations.
frmBrowser::frmBrowser(const QString& startingAddress, QWidget* parent)
    : QWidget(parent), StartingAddress(startingAddress) {
  setObjectName(QStringLiteral("frmBrowser"));
  OpenExternal = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  auto* layout = new QVBoxLayout(this);
  tbToolBar = new QToolBar(this);
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  struct Button {
    const char* key;
    const char* tip;
    QStyle::StandardPixmap icon;
  };
  const Button buttons[] = {
      {"Back", "向前", QStyle::SP_ArrowBack},   {"Forward", "向后", QStyle::SP_ArrowForward},
      {"Stop", "暂停", QStyle::SP_BrowserStop}, {"Refresh", "刷新", QStyle::SP_BrowserReload},
      {"Home", "主页", QStyle::SP_DirHomeIcon}, {"Search", "搜索", QStyle::SP_FileDialogContentsView}};
  for (const Button& b : buttons) {
    QAction* action = tbToolBar->addAction(style()->standardIcon(b.icon), QString::fromUtf8(b.tip));
    action->setObjectName(QString::fromLatin1(b.key));
    action->setToolTip(QString::fromUtf8(b.tip));
    // The lambda keeps its own copy of the key, because b refers to an array that is gone once the
    // constructor returns.
    const QString key = QString::fromLatin1(b.key);
    connect(action, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
  }
  layout->addWidget(tbToolBar);

  picAddress = new QWidget(this);
  auto* addressRow = new QHBoxLayout(picAddress);
  addressRow->setContentsMargins(0, 0, 0, 0);
  lblAddress = new QLabel(QStringLiteral("地址(&A)："), picAddress);
  addressRow->addWidget(lblAddress);
  cboAddress = new QComboBox(picAddress);
  cboAddress->setObjectName(QStringLiteral("cboAddress"));
  cboAddress->setEditable(true);
  cboAddress->setInsertPolicy(QComboBox::NoInsert);
  cboAddress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  lblAddress->setBuddy(cboAddress);
  addressRow->addWidget(cboAddress);
  layout->addWidget(picAddress);

  brwWebBrowser = new QTextBrowser(this);
  brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
  // With its own link handling off, the text browser reports a click through anchorClicked, and
  // Navigate decides whether the target is shown here or goes to the desktop.
  brwWebBrowser->setOpenLinks(false);
  layout->addWidget(brwWebBrowser, 1);

  timTimer = new QTimer(this);
  timTimer->setInterval(5);
  // Navigate and ToolbarClick start this timer and the caption is read on its tick. Starting it
  // while it runs begins the interval again, so several quick actions lead to one update;
  // timerTick stops it, which makes it one shot.
  connect(timTimer, &QTimer::timeout, this, &frmBrowser::timerTick);
  connect(cboAddress->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Navigate(cboAddress->currentText()); });
  connect(cboAddress, &QComboBox::activated, this, [this](int i) { Navigate(cboAddress->itemText(i)); });
  connect(brwWebBrowser, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { Navigate(url.isLocalFile() ? url.toLocalFile() : url.toString()); });
  resize(760, 560);
  PubMod1::SetFormIcon(this);
  load();
}

QString frmBrowser::DefaultStartingAddress() {
  const QString configured = qEnvironmentVariable("GL_HOME_PAGE");
  if (!configured.isEmpty()) return configured;
  return DataPaths::ProgramDir() + QStringLiteral("/help/index.html");
}

void frmBrowser::load() {
  if (!StartingAddress.isEmpty()) {
    cboAddress->setEditText(StartingAddress);
    cboAddress->addItem(StartingAddress);
    timTimer->start();
    // Set before the first navigation, so Home has a target even if that page fails to open. With
    // an empty StartingAddress home_ stays empty and Home does nothing.
    home_ = ToUrl(StartingAddress);
    if (!Navigate(StartingAddress)) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("浏览前需要安装IE4.0或以上版本"),
                     ZwMain::kCaptionInfo, this);
      return;
    }
  }
  cboAddress->clear();
  cboAddress->setEditText(QString());
}

// False means a blank address, a missing local file or an address the desktop did not take. The
// page on show is cleared for a blank address but stays when a file is missing.
bool frmBrowser::Navigate(const QString& address) {
  timTimer->start();
  const QUrl url = ToUrl(address);
  if (url.isEmpty()) {
    brwWebBrowser->clear();
    return false;
  }
  // Schemes other than file: and qrc: leave the window here. OpenExternal is tested first because
  // calling an empty std::function throws.
  if (!url.isLocalFile() && url.scheme() != QLatin1String("qrc")) return OpenExternal && OpenExternal(url);
  // setSource returns nothing, so this check is what lets Navigate report a missing file.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
  brwWebBrowser->setSource(url);
  return true;
}

void frmBrowser::ToolbarClick(const QString& key) {
  timTimer->start();
  if (key == QLatin1String("Back")) {
    brwWebBrowser->backward();
  } else if (key == QLatin1String("Forward")) {
    brwWebBrowser->forward();
  } else if (key == QLatin1String("Refresh")) {
    brwWebBrowser->reload();
  } else if (key == QLatin1String("Home") || key == QLatin1String("Search")) {
    // The program's pages have no search page of their own: both go home.
    if (!home_.isEmpty()) brwWebBrowser->setSource(home_);
  } else if (key == QLatin1String("Stop")) {
    // Cancels the tick started at the top of this method and refreshes the caption at once.
    timTimer->stop();
    updateCaption();
  }
}

void frmBrowser::timerTick() {
  // A local page is loaded at once, so the browser is never busy here.
  timTimer->stop();
  updateCaption();
}

// A page without a title shows its file name: help/index.html gives "index.html".
void frmBrowser::updateCaption() {
  const QString title = brwWebBrowser->documentTitle();
  setWindowTitle(title.isEmpty() ? brwWebBrowser->source().fileName() : title);
}
