// The main window: MDI frame with the status bar StBar. Its load logs in,
// binds the ledger environment and prepares the account set; it also holds
// the re-login and the ordered shutdown.
#pragma once

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class LoginPrompt;
class LoginSession;
class LedgerEnv;
class MdiFront;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTimer;
class TaskLauncher;
class frmBG2000;
class frmStart;
struct MenuHandler;

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  using PortalFields = std::array<QString, 6>;
  // Logs in through the session; answers the result flag (-1 logged in).
  using LoginFn = std::function<int(LoginSession&, const QString& subSysId, const PortalFields& fields)>;
  // Makes the login object; may throw when it cannot be made.
  using SessionFactory = std::function<std::unique_ptr<LoginSession>()>;
  // Shows the start window (modal); tests answer it themselves.
  using StartDialogFn = std::function<void(frmStart&)>;

  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  void SetLoginFn(LoginFn fn) { loginFn_ = std::move(fn); }
  void SetSessionFactory(SessionFactory fn) { sessionFactory_ = std::move(fn); }
  void SetStartDialogFn(StartDialogFn fn) { startDialogFn_ = std::move(fn); }
  // Where the login object asks for credentials (not owned; the default is
  // the login window).
  void SetPrompt(LoginPrompt* prompt) { prompt_ = prompt; }

  // The load: menus, environment and login object, login (portal fields of
  // the command line or the dialog), binding, preparation and checks. Sets
  // ZwMain::gLoginFailed.
  void Load(const QString& commandLine);
  // Closes every window but the main and the desktop window; false when one
  // refused.
  bool CloseAllWindow();
  // 文件 > 重新注册.
  void Relogin();
  // 文件 > 重新注册 once the windows are closed: the login asked again and
  // the environment replaced.
  void LogInAgain();
  // Runs `then` now, or, where this is a loop deeper than `commandLevel`
  // (the level of a command under a modal window, -1 for none), once the
  // program is back at that level.
  void OnceReturnedTo(int commandLevel, const std::function<void()>& then);
  // Ends the ledger environment and the login once 退出 has closed the
  // windows; does nothing before that or a second time. The program's
  // message loop calls it once it has returned, for an end that waited on a
  // command still running under the windows.
  void EndSession();
  // Starts the ledger when needed, then fills the status bar.
  void InitStatusBar();
  void InitSysStartDate();
  QDate GetPeriodBegin(const QString& accId, int year, int month);
  void upDb();
  void LoadZBMsg();
  // Builds the menu tree and shows what the run mode offers (once, while
  // the window loads).
  void LayoutMenus();
  // After each login: hides the items no login offers, the transfer
  // captions of the industry type and the special reports of gZBMsg.
  void AdjustMenusAfterLogin();
  // Transfer captions and items by industry type (19, 26..29, others).
  void ApplyIndustryMenus(int industryType);
  // A menu item (or a submenu's action) by its bar…/mnu… name; null when
  // there is none.
  QAction* Bar(const QString& name) const { return bars_.value(name); }
  QMenu* Menu(const QString& name) const { return menus_.value(name); }
  // Loads the desktop when needed and shows it behind every other window.
  void ShowDesktop();
  frmBG2000* Desktop() const { return desktop_; }
  // Opens the functions' windows through the task gate.
  TaskLauncher* Launcher() const { return launcher_; }

  QMdiArea* MdiArea() const { return mdi_; }
  // The rule of the window at the front of the child area.
  MdiFront* Front() const { return front_; }
  QStatusBar* StBar() const { return stBar_; }
  // Text of status-bar panel 1..5.
  QString PanelText(int panel) const;

  QAction* barCXZC = nullptr;  // 重新注册
  QAction* barExit = nullptr;  // 退出
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

  // The window menu's four arrangements; the desktop is left as it is.
  enum class Arrangement { SideBySide, OneAboveAnother, Cascade, Icons };
  void ArrangeWindows(Arrangement how);

 private:
  bool bindEnvironment(LedgerEnv& env, LoginSession& session);
  // Connects the rows of the handlers below to their items.
  void connectMenuHandlers();
  void runMenuHandler(const MenuHandler& h, bool checked);
  std::vector<MenuHandler> menuHandlers();
  std::vector<MenuHandler> archiveHandlers();
  std::vector<MenuHandler> bookHandlers();
  std::vector<MenuHandler> cashierWindowHandlers();
  std::vector<MenuHandler> auxiliaryHandlers();
  // The windows other books open by name.
  void registerWindows();
  // Shows `w` maximised in the child area; answers its frame.
  QWidget* addMaximized(QWidget* w);
  void showHelp();
  void showBrowser();
  void startLedger(LedgerEnv& env);
  void updateClock();

  QMdiArea* mdi_ = nullptr;
  MdiFront* front_ = nullptr;
  QStatusBar* stBar_ = nullptr;
  std::array<QLabel*, 5> panels_{};
  QTimer* clock_ = nullptr;
  // The event loop level the command that brought up the first modal
  // window over this one runs at (-1 while none is up), and whether 退出
  // has closed the windows.
  int commandLevel_ = -1;
  bool closed_ = false;
  bool ended_ = false;
  LoginFn loginFn_;
  SessionFactory sessionFactory_;
  StartDialogFn startDialogFn_;
  std::unique_ptr<LoginPrompt> ownPrompt_;
  LoginPrompt* prompt_ = nullptr;
  TaskLauncher* launcher_ = nullptr;
  frmBG2000* desktop_ = nullptr;
  QMdiSubWindow* desktopFrame_ = nullptr;
  QHash<QString, QAction*> bars_;
  QHash<QString, QMenu*> menus_;
};
