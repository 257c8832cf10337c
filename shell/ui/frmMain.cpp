// The main window: load (login and binding), status bar, re-login, shutdown.
#include "shell/ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/modFun.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginErrors.h"
#include "outside/LoginSession.h"
#include "outside/Log.h"
#include "outside/ui/LoginDialogPrompt.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/TaskLauncher.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/GlStart.h"
#include "shell/PubMod1.h"
#include "shell/ZwMain.h"
#include "shell/ui/MdiFront.h"
#include "shell/ui/SplashWin.h"
#include "shell/ui/frmBG2000.h"
#include "shell/ui/frmStart.h"

namespace {
// Upgrades never stop the start; what they could not do goes to the log.
void LogUpgradeFailures(const PubMod1::UpgradeResult& result) {
  for (const QString& f : result.failures) qCWarning(glShell).noquote() << "upgrade step failed:" << f;
}
}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  launcher_ = new TaskLauncher(this);
  mdi_ = new QMdiArea(this);
  setCentralWidget(mdi_);
  front_ = new MdiFront(mdi_);

  stBar_ = new QStatusBar(this);
  stBar_->setObjectName(QStringLiteral("StBar"));
  setStatusBar(stBar_);
  const int widths[5] = {0, 184, 136, 40, 80};
  for (int i = 0; i < 5; ++i) {
    panels_[i] = new QLabel(stBar_);
    if (widths[i] > 0) panels_[i]->setFixedWidth(widths[i]);
    stBar_->addPermanentWidget(panels_[i], i == 0 ? 1 : 0);
  }
  panels_[4]->setText(QStringLiteral("[岚禾软件]"));

  clock_ = new QTimer(this);
  connect(clock_, &QTimer::timeout, this, &frmMain::updateClock);
  clock_->start(1000);
  updateClock();

  // Reopen the multi-column list windows after their display window closed;
  // off until such a window asks.
  Timer1 = new QTimer(this);
  Timer2 = new QTimer(this);
  for (QTimer* t : {Timer1, Timer2}) {
    t->setInterval(100);
    t->setSingleShot(true);
  }

  loginFn_ = [](LoginSession& s, const QString& subSysId, const PortalFields& f) {
    int result = 0;
    s.Login(subSysId, f[0], f[1], f[2], f[3], f[4], f[5], result);
    return result;
  };
  ownPrompt_ = std::make_unique<LoginDialogPrompt>(this);
  prompt_ = ownPrompt_.get();
  sessionFactory_ = [this] {
    auto session = std::make_unique<LoginSession>();
    session->SetPrompt(prompt_);
    return session;
  };
  startDialogFn_ = [](frmStart& dlg) { dlg.exec(); };
}

// The front rule goes first: while the child area is torn down it would
// otherwise be told of its windows' ends by an area that no longer is one.
frmMain::~frmMain() { delete front_; }

QString frmMain::PanelText(int panel) const {
  return panel >= 1 && panel <= 5 ? panels_[panel - 1]->text() : QString();
}

void frmMain::updateClock() { panels_[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); }

bool frmMain::bindEnvironment(LedgerEnv& env, LoginSession& session) {
  try {
    env.Init(&session.SysConnection(), session.AccConnStr(), session.AccId(), session.Year().toInt(),
             session.UserId(), session.LoginDate(), session.EnvParam());
    return true;
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打开账套失败：") + e.Text(), ZwMain::kCaptionInfo,
                   this);
    return false;
  }
}

void frmMain::Load(const QString& commandLine) {
  using namespace ZwMain;
  LayoutMenus();
  gLedgerEnv = NewLedgerEnv();

  gLoginSession.reset();
  try {
    gLoginSession = sessionFactory_();
  } catch (const std::exception& e) {
    Log::Failure(glShell, e);
    gLoginSession.reset();
  }
  if (!gLoginSession) {
    MsgBox(QMessageBox::Information, QStringLiteral("系统注册失败,请稍后再试。"), kCaptionInfo, this);
    gLoginFailed = true;
    return;
  }

  const PortalFields fields = ParsePortalArgs(commandLine).value_or(PortalFields{});
  LoginSession& session = *gLoginSession;
  const int result = loginFn_(session, gSubSysId, fields);
  if (result != -1) {
    if (session.ErrNumber() != LoginErrors::kCancelled) ShowLoginError(session, this);
    session.ClearError();
    gLoginFailed = true;
    return;
  }

  QApplication::processEvents();
  SplashWin splash(gTitle + QStringLiteral(" V1.0"));
  setWindowTitle(gTitle + QStringLiteral("V1.0"));
  QApplication::processEvents();

  // Without a bound environment no later step can work: the start fails.
  if (!bindEnvironment(*gLedgerEnv, session)) {
    gLoginFailed = true;
    return;
  }
  LedgerEnv& env = *gLedgerEnv;
  LogUpgradeFailures(PubMod1::PrepareAccountSet(env));
  gHelpFile = env.DbInfo().HelpFile;
  session.ClearError();

  int industry = 0;
  try {
    env.CheckIndustry(industry);
  } catch (const std::exception& e) {
    Log::Failure(glShell, e);
    industry = 0;
  }
  if (industry != -1) {
    MsgBox(QMessageBox::Information, QStringLiteral("此账套的行业性质与科目设置中的科目分类不符,请调整"),
           kCaptionInfo, this);
    gLoginFailed = true;
    return;
  }

  PubMod1::InitPrnWidths(env.Options());
  gLoginFailed = false;
  // The paper-size rows first, so that a Y5 family finds its sizes on the
  // very first start.
  upDb();
  const int td = GetTdFormat(env);
  env.State().tdFormat = td >= 1 && td <= 6 ? td : 0;
  LoadZBMsg();
  AdjustMenusAfterLogin();
  PubMod1::SetFormIcon(this);
}

void frmMain::LoadZBMsg() {
  ZwMain::gZBMsg = 0;
  if (!ZwMain::gLedgerEnv) return;
  try {
    const QVariant v = ZwMain::gLedgerEnv->Conn().Scalar(
        QStringLiteral("SELECT cValue FROM AccInformation WHERE cSysId=? AND cName=?"),
        {QStringLiteral("GL"), QStringLiteral("iZBMsg")});
    if (!v.isNull()) ZwMain::gZBMsg = static_cast<int>(v.toString().trimmed().toDouble());
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    ZwMain::gZBMsg = 0;
  }
}

void frmMain::upDb() {
  if (ZwMain::gLedgerEnv) LogUpgradeFailures(PubMod1::upDb(ZwMain::gLedgerEnv->Conn()));
}

QDate frmMain::GetPeriodBegin(const QString& accId, int year, int month) {
  return GlStart::GetPeriodBegin(ZwMain::gLedgerEnv->SysConn(), accId, year, month);
}

void frmMain::InitSysStartDate() {
  ZwMain::gAccStartDate = QDate();
  ZwMain::gAccStartDate =
      GlStart::AccountStartDate(ZwMain::gLedgerEnv->SysConn(), ZwMain::gLedgerEnv->Options().AccId());
}

void frmMain::startLedger(LedgerEnv& env) {
  frmStart dlg(env, ZwMain::gAccStartDate, this);
  startDialogFn_(dlg);
  const GlStart::StartPlan plan =
      GlStart::PlanStart(env.Periods(), ZwMain::gAccStartDate, dlg.BeginPeriod(), dlg.Combo1->currentIndex());
  // The system database first: should the account set's store fail, the
  // next login asks again and sets both.
  if (ZwMain::gLoginSession) {
    QVariant start(QDate(env.LoginDate().Year, plan.startMonth, 1));
    QVariant closed(plan.startMonth - 1);
    if (!ZwMain::gLoginSession->SysInfo(200, start) || !ZwMain::gLoginSession->SysInfo(202, closed))
      throw DbError(ZwMain::gLoginSession->ErrNumber(), ZwMain::gLoginSession->ErrDescription());
  }
  GlStart::StoreStart(env.Conn(), plan, env.StartDate(), env.Periods());
  modFun::InitStartMonth(env);
}

void frmMain::InitStatusBar() {
  if (!ZwMain::gLedgerEnv) return;
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  // The account set's own start matters only for a ledger still to start.
  try {
    InitSysStartDate();
  } catch (const DbError& e) {
    if (env.StartDate().StartYear == 0)
      ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("总账系统启用失败：") + e.Text(),
                     ZwMain::kCaptionInfo, this);
  }
  try {
    if (env.StartDate().StartYear == 0 && ZwMain::gAccStartDate.isValid()) startLedger(env);
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("总账系统启用失败：") + e.Text(),
                   ZwMain::kCaptionInfo, this);
  }
  panels_[0]->setText(QStringLiteral("账套：[") + env.Options().AccId() + QStringLiteral("]") +
                      env.Options().AccName());
  panels_[1]->setText(QStringLiteral("操作员：") + env.User().UserName +
                      (env.User().IsMaster ? QStringLiteral("(账套主管)") : QString()));
  panels_[2]->setText(QStringLiteral("业务日期：") +
                      env.LoginDate().LoginDate.toString(QStringLiteral("yyyy-MM-dd")));
}

bool frmMain::CloseAllWindow() {
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (sub == desktopFrame_) continue;  // the desktop stays for the next login
    if (!sub->close()) return false;
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || !w->isWindow() ||
        w->objectName().compare(QLatin1String("frmbg2000"), Qt::CaseInsensitive) == 0)
      continue;
    if (!qobject_cast<QDialog*>(w) && !qobject_cast<QMainWindow*>(w)) continue;
    // A form that hides instead of closing (a drilled window's condition
    // form, never shown) is out of the user's way: only a window that stays
    // on the screen (a question answered 取消) keeps the program.
    if (!w->close() && w->isVisible()) return false;
  }
  return true;
}

void frmMain::Relogin() {
  if (!ZwMain::gLoginSession) return;
  const int commandLevel = commandLevel_;
  if (!CloseAllWindow()) return;
  // Chosen over a modal window, the command under it goes on once its
  // window has closed, with the environment it began with: the new login
  // and its environment wait until it has returned, as 退出's end does.
  OnceReturnedTo(commandLevel, [this] { LogInAgain(); });
}

void frmMain::OnceReturnedTo(int commandLevel, const std::function<void()>& then) {
  if (commandLevel < 0 || QThread::currentThread()->loopLevel() <= commandLevel) {
    then();
    return;
  }
  auto* unwound = new QTimer(this);
  connect(unwound, &QTimer::timeout, this, [unwound, commandLevel, then] {
    if (QThread::currentThread()->loopLevel() > commandLevel) return;
    unwound->stop();
    unwound->deleteLater();
    then();
  });
  unwound->start(0);
}

void frmMain::LogInAgain() {
  using namespace ZwMain;
  if (!gLoginSession || closed_) return;
  LoginSession& session = *gLoginSession;
  for (;;) {
    session.ClearError();
    if (loginFn_(session, gSubSysId, PortalFields{}) == -1) break;
    if (session.ErrNumber() == LoginErrors::kCancelled) {
      session.ClearError();
      return;
    }
    ShowLoginError(session, this);
  }
  setWindowTitle(gTitle + QStringLiteral("V1.0"));
  // The login object now names the new operator and account set, and the
  // previous login's tasks are given back: the previous environment cannot
  // stay in use beside it (its rights, supervisor flag and account set would
  // no longer be the ones the task gate checks), so it is dropped before the
  // new one binds; a failed bind leaves an environment that refuses its work.
  if (gLedgerEnv) gLedgerEnv->Close();
  gLedgerEnv = ZwMain::NewLedgerEnv();
  if (!bindEnvironment(*gLedgerEnv, session)) return;
  gLoginFailed = false;
  ApplyIndustryMenus(gLedgerEnv->Options().IndustryType());
  if (desktop_) {
    desktop_->setEnabled(false);
    desktop_->LoadPictures();
    desktop_->setEnabled(true);
  }
  InitStatusBar();
  LogUpgradeFailures(PubMod1::PrepareAccountSet(*gLedgerEnv));
}

bool frmMain::event(QEvent* event) {
  // A modal window waits in an event loop of its own, over the command that
  // brought it up; that command goes on once the window has closed. The
  // level it runs at is kept while this window is blocked.
  if (event->type() == QEvent::WindowBlocked && commandLevel_ < 0)
    commandLevel_ = QThread::currentThread()->loopLevel();
  else if (event->type() == QEvent::WindowUnblocked)
    commandLevel_ = -1;
  return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  const int commandLevel = commandLevel_;
  Timer1->stop();
  Timer2->stop();
  if (!CloseAllWindow()) {
    event->ignore();
    return;
  }
  closed_ = true;
  event->accept();
  // 退出 chosen over a modal window (a generated voucher over 转账生成, a
  // voucher drilled to, a wizard's step): the command that opened it is
  // still running underneath and, its window closed, goes on to its end
  // with the environment and the login (a voucher's work tables dropped,
  // its function given back). They end once it has returned; a program's
  // message loop ends at once and ends them when it returns.
  OnceReturnedTo(commandLevel, [this] { EndSession(); });
  // 退出 ends the program at once, whatever else is still open beside the
  // main window (a help page, a form hidden that never closes); asked once
  // this close is done, so that Qt's own closing of the rest does not come
  // back into it.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void frmMain::EndSession() {
  if (!closed_ || ended_) return;
  ended_ = true;
  // The windows closed go now, while the login still holds their
  // functions: each gives its own back, none is told of a login gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (ZwMain::gLedgerEnv) {
    try {
      ZwMain::gLedgerEnv->Close();
    } catch (const std::exception& e) {
      Log::Failure(glShell, e);  // the program is ending; nothing is left to save
    }
    ZwMain::gLedgerEnv.reset();
  }
  if (ZwMain::gLoginSession) {
    try {
      ZwMain::gLoginSession->Logoff();
    } catch (const std::exception& e) {
      Log::Failure(glShell, e);  // its registrations are cleared as a dead program's
    }
    ZwMain::gLoginSession.reset();
  }
}
