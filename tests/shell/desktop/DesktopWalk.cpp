// The desktop walks' fixture; see DesktopWalk.h.
#include "DesktopWalk.h"

#include <xcb/xproto.h>

#include <QFile>
#include <QKeyEvent>
#include <QLibrary>
#include <QWindow>
#include <cstdlib>

#include "../WalkAccountSet.h"
#include "printctl/TablePrintControl.h"
#include "support/MessageRecorder.h"
#include "support/PlatformInput.h"

namespace desktopwalk {

// Asks the X server which window holds the input focus and compares that with the native window of
// `w`. Both sides must agree: the server's answer alone may run ahead of the focus event Qt has
// yet to handle, and Qt's alone may run ahead of the window manager.
bool HasTheKeys(QWidget* w) {
  // Off a desktop the offscreen platform may offer the X interface without a
  // connection: there the program's own word is all there is.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Besides a platform without an X connection, this takes in a widget with no native window
  // handle of its own, for which there is no id to compare.
  if (!x11 || !x11->connection() || !w->windowHandle()) return w->isActiveWindow();
  // The platform plugin has loaded the X library already; its calls are
  // looked up there rather than linked into the tests.
  using Ask = xcb_get_input_focus_cookie_t (*)(xcb_connection_t*);
  using Reply = xcb_get_input_focus_reply_t* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t,
                                                 xcb_generic_error_t**);
  // Loaded and resolved once for the whole process, however often the polling timers ask.
  static QLibrary xcb(QStringLiteral("xcb"), 1);
  static const auto ask = reinterpret_cast<Ask>(xcb.resolve("xcb_get_input_focus"));
  static const auto reply = reinterpret_cast<Reply>(xcb.resolve("xcb_get_input_focus_reply"));
  if (!ask || !reply) {
    ADD_FAILURE() << "the X library's focus calls were not found: " << xcb.errorString().toStdString();
    return w->isActiveWindow();
  }
  xcb_connection_t* c = x11->connection();
  // The call blocks until the server has answered. The reply is allocated by the library and must
  // be freed here; it is null when the request failed, which then counts as not having the keys.
  xcb_get_input_focus_reply_t* r = reply(c, ask(c), nullptr);
  // Only the exact window counts: focus on another window of the same program gives false.
  const bool own = r && r->focus == xcb_window_t(w->windowHandle()->winId());
  std::free(r);
  return own && w->isActiveWindow();
}

// An active modal window is not enough: with no focused widget inside it, keys typed by a test
// would go nowhere, so a null focus or one in another window gives false.
bool ModalInFront(QWidget* w) {
  QWidget* focus = QApplication::focusWidget();
  return w && QApplication::activeModalWidget() == w && w->isEnabled() && OnScreenWithTheKeys(w) && focus &&
         w->isAncestorOf(focus);
}

// Builds one line for failure messages, such as "modal frmpost1 'title' without the display's
// focus, active none, focus none in none". Each part copes with a null widget, since a walk often
// gets stuck just when there is no modal or active window.
std::string FrontOfTheProgram() {
  const auto name = [](const QWidget* w) {
    return w ? std::string(w->metaObject()->className()) + " '" + w->windowTitle().toStdString() + "'"
             : std::string("none");
  };
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* focus = QApplication::focusWidget();
  return "modal " + name(modal) + (modal && !modal->isEnabled() ? " disabled" : "") +
         (modal && modal->windowHandle() && !modal->windowHandle()->isExposed() ? " not exposed" : "") +
         (modal && !HasTheKeys(modal) ? " without the display's focus" : "") + ", active " +
         name(QApplication::activeWindow()) + ", focus " +
         (focus ? focus->metaObject()->className() : "none") + " in " +
         name(focus ? focus->window() : nullptr);
}

// The timer is only set up here; Run starts it, so steps can be added without any of them being
// tried early.
ModalSteps::ModalSteps() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

ModalSteps& ModalSteps::Then(std::string what, std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

// Both `under` and `met` are held by reference until the step has run, so they must outlive Run. A
// message box is ruled out as well, so that it is left to Tick or to another step.
ModalSteps& ModalSteps::ThenPrinterDialog(const QMetaObject& under, QStringList& met) {
  return Then(
      "the printer dialog with the keys",
      [&under] {
        QWidget* m = QApplication::activeModalWidget();
        return m && !under.cast(m) && !qobject_cast<QMessageBox*>(m) && OnScreenWithTheKeys(m) &&
               ButtonOf(m, QStringLiteral("打印(&P)"));
      },
      [&met] {
        // Looked up again because the act runs in a later turn of the event loop than the check
        // that found the dialog.
        QWidget* m = QApplication::activeModalWidget();
        met << m->windowTitle();
        platforminput::Click(ButtonOf(m, QStringLiteral("打印(&P)")));
      });
}

// One turn does at most one thing: close a message box, or else test the step that is next.
// Neither is done inside the timeout itself, because Qt does not fire a timer again while its own
// timeout is still running, and an act that waits in a dialog would stop all further steps. Once
// the last step has been taken boxes are no longer closed, so a walk whose last act brings one up
// needs a closing step without an act, such as "the wizard gone".
void ModalSteps::Tick() {
  if (pending_ || Done() || failed_) return;
  // Boxes go before steps, since a box over the awaited window keeps that step from being ready.
  // Closing one does not restart the step's waiting time.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      closeBoxes && box && OnScreenWithTheKeys(box)) {
    messages << box->text();
    pending_ = true;
    // The guard covers a box that has gone before the queued call runs; with `timer_` as context
    // the call is dropped if this object has been destroyed by then.
    QTimer::singleShot(0, &timer_, [this, guard = QPointer<QMessageBox>(box)] {
      pending_ = false;
      if (guard) guard->close();
    });
    return;
  }
  // Asked again about every 10 ms until it holds, so a condition must be cheap and must change
  // nothing.
  if (!steps_[next_].ready()) {
    if (waiting_.elapsed() > kWaitMs) GiveUp();
    return;
  }
  // The act runs once this turn of the timer is over; the next step waits
  // from then on, also while the act waits in a window it brought up.
  pending_ = true;
  QTimer::singleShot(0, &timer_, [this] {
    pending_ = false;
    // All state is moved on before the act is called, because the act may not return until a
    // dialog it opened has closed. If step 0 opens a dialog, `next_` is already 1 and the ticks
    // inside that dialog's loop test step 1.
    const std::function<void()> act = steps_[next_].act;
    ++next_;
    waiting_.restart();
    if (act) act();
  });
}

// `failed_` is set first so that Tick starts nothing more. Called only while a step is left, which
// keeps `steps_[next_]` in range.
void ModalSteps::GiveUp() {
  failed_ = true;
  ADD_FAILURE() << "waited in vain for: " << steps_[next_].what
                << "; messages: " << messages.join(QLatin1Char('/')).toStdString()
                << (seen ? "; seen: " + seen() : std::string());
  QTimer::singleShot(0, &timer_, [] {
    // The active modal window is read anew each round, as closing one uncovers the one below it.
    // The limit of 10 ends the loop if windows keep coming.
    for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* d = qobject_cast<QDialog*>(modal))
        d->reject();
      else
        modal->close();
      // A window may refuse to close; hiding a dialog still ends its exec loop, which lets the act
      // that opened it return.
      if (QApplication::activeModalWidget() == modal) modal->hide();
    }
  });
}

// The timer has to run before `open` is called, since `open` usually returns only after the steps
// have closed its window. Steps still left after that share one wait of kWaitMs between them,
// while inside `open` each step has its own.
void ModalSteps::Run(const std::function<void()>& open) {
  waiting_.start();
  timer_.start();
  open();
  (void)QTest::qWaitFor([this] { return Done() || failed_; }, kWaitMs);
  // GiveUp has already reported its failure, so this speaks only when the wait ran out first.
  if (!Done() && !failed_) ADD_FAILURE() << "waited in vain for: " << steps_[next_].what;
  timer_.stop();
}

// Both settings are process-wide, so only one such object should live at a time. The old PDF is
// removed here so that the file's existence later proves a new print, which PrintFromWindow relies
// on.
PrintsOverMain::PrintsOverMain(QWidget* main, const QString& pdf) : ui_(main), pdf_(!pdf.isEmpty()) {
  TablePrintControl::SetDefaultUi(&ui_);
  if (!pdf_) return;
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
}

// The control holds a pointer to `ui_`, so it must be cleared before that member is destroyed. The
// settings are cleared, not put back to what they were before.
PrintsOverMain::~PrintsOverMain() {
  TablePrintControl::SetDefaultUi(nullptr);
  if (pdf_) qunsetenv("GL_PRINT_PDF_FILE");
}

namespace {
// The four programs: one source, told apart by run mode, subsystem and title.
struct Program {
  const char* runMode;
  const char* subSysId;
  const char* title;
};
// Run mode and subsystem are read as Latin-1 but the title as UTF-8 in StartProgram, so only the
// title may hold Chinese text.
constexpr Program kPrograms[] = {{ZwMain::kRunModeCash, "CS", "现金管理"},
                                 {ZwMain::kRunModeLedger, "GL", "总账"},
                                 {ZwMain::kRunModeParty, "CV", "应收应付"},
                                 {ZwMain::kRunModeProject, "IM", "项目管理"}};
}  // namespace

void DesktopWalk::SetUp() {
  ZwMain::SetBuild(QString::fromLatin1(ZwMain::kRunModeLedger), QStringLiteral("GL"), QStringLiteral("总账"));
  // A line on each kind of account the ledgers keep, posted below so that
  // their rows reach a voucher.
  walkset::AddLines(set_, false, true);
  // Posts and closes periods 1, 2 and 3 in turn, which leaves 4 as the first open month; tests
  // build on that. A fatal failure in PostMonth only leaves PostMonth, hence the check after each
  // call.
  for (int p = 1; p <= 3; ++p) {
    PostMonth(p);
    if (HasFatalFailure()) return;
    // The next month posts once this one is closed.
    set_.acc().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {p});
  }
  StartMain();
}

void DesktopWalk::PostMonth(int period) {
  RecordingReporter reporter;
  jiz::PostRequest req;
  req.period = period;
  req.user = QStringLiteral("主管");
  // Login year and start year are both the set's own year and the start period is 1, so each
  // posted month lies in the first year of the books.
  req.loginYear = req.startYear = set_.year();
  req.startPeriod = 1;
  // The ledger keeps the customer and supplier accounts: their balances
  // are posted for the partner books too.
  req.ctlCust = req.ctlSup = true;
  ASSERT_TRUE(jiz::PostVouchers(set_.acc(), req, reporter) == jiz::PostResult::Posted)
      << reporter.LastText().toStdString();
}

void DesktopWalk::StartProgram(const QString& runMode) {
  // The old window and login go while the old program's run mode, subsystem and title still stand;
  // only then are these replaced.
  main_.reset();
  programlogin::LogOut();
  for (const Program& p : kPrograms)
    if (runMode == QLatin1String(p.runMode))
      ZwMain::SetBuild(runMode, QString::fromLatin1(p.subSysId), QString::fromUtf8(p.title));
  // An unknown run mode matches no row, so SetBuild is not called and the old mode stays; the
  // assertion then stops before a window of the wrong program is started.
  ASSERT_EQ(ZwMain::gRunMode, runMode) << "no such program";
  StartMain();
}

void DesktopWalk::StartMain() { StartMainAs(who_); }

// The order matters: the old window goes before its login ends, the new login comes before its
// environment is filled in, and the environment is complete before frmMain is constructed.
void DesktopWalk::StartMainAs(const TestAccountSet::Operator* who, int month, int day) {
  main_.reset();
  programlogin::LogOut();
  programlogin::LogIn(set_, month, day, who, ZwMain::gSubSysId);
  if (HasFatalFailure()) return;
  // The environment carries the program's run mode, as the program's own
  // start-up makes it.
  ZwMain::gLedgerEnv->State().runMode = ZwMain::gRunMode;
  ZwMain::gLedgerEnv->State().subSysId = ZwMain::gSubSysId;
  ZwMain::gLedgerEnv->State().title = ZwMain::gTitle;
  main_ = std::make_unique<frmMain>();
  main_->resize(1200, 760);
  main_->LayoutMenus();
  main_->show();
  main_->ShowDesktop();
  // These registrations are made for this main window and outlive it in process-wide tables;
  // TearDown removes them.
  ZwMain::RegisterVoucherWindows(main_.get());
  ZwMain::RegisterVoucherDrill();
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get(), kWaitMs)) << "the main window never became active";
}

// Tries the rows from the top, since not every row need lead to a lower ledger. A row that opens
// nothing costs 3 seconds, so five such rows take about 15. The short wait also keeps
// NewFrameAfter from reporting a failure for each of them.
QMdiSubWindow* DesktopWalk::DrillLower(QMdiSubWindow* source) {
  QAbstractItemView* grid = GridOf(source->widget());
  QAction* drill = ActionOf(source->widget(), QStringLiteral("明细"));
  EXPECT_NE(grid, nullptr) << "no rows in " << TitleOf(source).toStdString();
  EXPECT_NE(drill, nullptr) << "no 明细 in " << TitleOf(source).toStdString();
  // The EXPECTs above record a failure but go on, so the null pointers still have to be caught
  // here.
  if (!grid || !drill) return nullptr;
  QMdiSubWindow* detail = nullptr;
  for (int r = 0; r < grid->model()->rowCount() && !detail; ++r) {
    grid->setCurrentIndex(grid->model()->index(r, 0));
    detail = NewFrameAfter([drill] { drill->trigger(); }, {}, 3000);
  }
  EXPECT_NE(detail, nullptr) << "no row of " << TitleOf(source).toStdString() << " drilled to a lower ledger";
  return detail;
}

// The window goes first, then the registrations made for it, then the login. The empty build at
// the end keeps this program's identity from reaching the next test. A subclass that overrides
// this must call it.
void DesktopWalk::TearDown() {
  main_.reset();
  for (PzMode state : {PzMode::Fill, PzMode::Audit, PzMode::Query, PzMode::Linked, PzMode::Transfer,
                       PzMode::CashierSign, PzMode::OutsideQuery, PzMode::OutsideFill, PzMode::Print})
    clsPZ::UnregisterWindow(state);
  for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
  programlogin::LogOut();
  ZwMain::SetBuild({}, {}, {});
}

void DesktopWalk::ExpectExitEndsAll() {
  ASSERT_TRUE(ZwMain::gLoginSession);
  // Copied now, because the login session is gone after 退出 and the query below still needs its id.
  const QString session = ZwMain::gLoginSession->SessionId();
  // Guarded pointers, as the frames are deleted during the exit and a plain pointer could not
  // tell. Frames() leaves out the desktop, so its frame is not watched here.
  QList<QPointer<QMdiSubWindow>> frames;
  for (QMdiSubWindow* f : Frames()) frames << f;
  MessageRecorder messages;
  main_->Bar(QStringLiteral("barExit"))->trigger();
  EXPECT_FALSE(main_->isVisible()) << "the main window stays after one 退出";
  EXPECT_FALSE(ZwMain::gLoginSession) << "the login did not end";
  // The windows' own ends, as the program's event loop runs them.
  const auto allGone = [&] {
    for (const QPointer<QMdiSubWindow>& f : frames)
      if (!f.isNull()) return false;
    return true;
  };
  EXPECT_TRUE(QTest::qWaitFor(allGone, kWaitMs)) << "a window outlives 退出";
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.Texts().join(QLatin1Char('/')).toStdString();
  EXPECT_EQ(
      set_.sys().Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session}).toInt(),
      0)
      << "functions still held";
}

bool DesktopWalk::AnotherStationMayRunAlone() {
  LoginSession other;
  int result = 0;
  const QString user = set_.supervisor().id;
  other.Login(QStringLiteral("GL"), user, set_.portalToken(user), set_.accId(), QString::number(set_.year()),
              QDate(set_.year(), 3, 20).toString(Qt::ISODate), "", result);
  EXPECT_EQ(result, -1) << other.ErrDescription().toStdString();
  bool granted = false;
  other.TaskRequest(QStringLiteral("GL0109"), -1, 0, granted);
  if (!granted) {
    // A refusal must carry error number 21; one for another reason is recorded as a failure
    // instead of passing as a plain no.
    EXPECT_EQ(other.ErrNumber(), 21) << other.ErrDescription().toStdString();
    return false;
  }
  other.TaskRequest(QStringLiteral("GL0109"), 0, 0, granted);
  return true;
}

QList<QMdiSubWindow*> DesktopWalk::Frames() const {
  QList<QMdiSubWindow*> out;
  // The desktop is told apart by address alone, which holds while its QWidget part lies at the
  // start of the object. isHidden asks about the frame's own state, so a frame still counts when
  // only the main window around it is not shown.
  for (QMdiSubWindow* f : main_->MdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (f->widget() != reinterpret_cast<QWidget*>(main_->Desktop()) && !f->isHidden()) out << f;
  return out;
}

QMdiSubWindow* DesktopWalk::TopShown() const {
  QMdiSubWindow* top = nullptr;
  // Stacking order runs from the bottom to the top, so the last match is the top-most one.
  for (QMdiSubWindow* s : main_->MdiArea()->subWindowList(QMdiArea::StackingOrder))
    if (s->isVisible() && !s->isMinimized()) top = s;
  return top;
}

namespace {
// The share of pixels that differ between two pictures of one size.
double Differing(const QImage& a, const QImage& b) {
  // Pictures that cannot be compared count as wholly different, so an empty grab never passes for
  // a match.
  if (a.size() != b.size() || a.isNull()) return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  qint64 differ = 0;
  for (int r = 0; r < x.height(); ++r) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
    for (int c = 0; c < x.width(); ++c)
      if ((p[c] & 0xffffff) != (q[c] & 0xffffff)) ++differ;
  }
  // For 1000 by 700 pixels, 7000 differing ones give 0.01, which Front still accepts; one more is
  // too many. The product is formed in double so that it cannot overflow an int.
  return double(differ) / (double(x.width()) * x.height());
}
}  // namespace

double DesktopWalk::ScreenAgainstOwn(QMdiSubWindow* top, QImage& onScreen, QImage& own) const {
  // What the screen shows where the frame is, against the frame's own
  // drawing: a frame made active but never painted leaves the window
  // before it on the screen.
  QMdiArea* area = main_->MdiArea();
  const QRect shownRect(top->mapTo(main_.get(), QPoint(0, 0)), top->size());
  // Only the part inside the child area's viewport is compared, because the rest of the frame is
  // cut off on the screen.
  const QRect inArea = shownRect.intersected(
      QRect(area->viewport()->mapTo(main_.get(), QPoint(0, 0)), area->viewport()->size()));
  QScreen* screen = main_->screen();
  // Moves the clipped rectangle from main-window to frame coordinates. A frame 600 wide at x =
  // -20, with the viewport starting at 0, is compared over 580 pixels, starting at 20 in its own
  // drawing.
  own = top->grab(QRect(inArea.topLeft() - shownRect.topLeft(), inArea.size())).toImage();
  // Scaling to the size of `own` makes the two comparable; Differing would otherwise answer 1.0
  // for any difference in size.
  onScreen = screen->grabWindow(main_->winId(), inArea.x(), inArea.y(), inArea.width(), inArea.height())
                 .toImage()
                 .scaled(own.size());
  return Differing(onScreen, own);
}

// The checks run from cheap to costly and the first that fails names the trouble. Each such answer
// is put in brackets, so it cannot be mistaken for the plain title FrontBecomes waits for.
std::string DesktopWalk::Front() const {
  QMdiArea* area = main_->MdiArea();
  QMdiSubWindow* top = TopShown();
  QMdiSubWindow* active = area->activeSubWindow();
  if (!top) return "(nothing shown)";
  const std::string title = TitleOf(top).toStdString();
  if (active != top) return "(" + TitleOf(active).toStdString() + " active under " + title + ")";
  if (!top->isEnabled() || (top->widget() && !top->widget()->isEnabled())) return "(" + title + " disabled)";
  if (!area->updatesEnabled()) return "(" + title + " under an area that does not paint)";
  if (!main_->isActiveWindow()) {
    QWidget* active = QApplication::activeWindow();
    return "(main window not active over " + title + ", active: " +
           (active ? active->metaObject()->className() + std::string(" ") +
                         active->windowTitle().toStdString() + (active->isVisible() ? " shown" : " hidden") +
                         (QGuiApplication::modalWindow() ? " modal window up" : "")
                   : std::string("none")) +
           ")";
  }
  QWidget* focus = QApplication::focusWidget();
  // With no focus widget at all isAncestorOf answers false, so that case is reported too, as
  // "nothing".
  if (focus != top && !top->isAncestorOf(focus))
    return "(focus in " + (focus ? focus->metaObject()->className() : std::string("nothing")) + " over " +
           title + ")";
  QImage onScreen, own;
  const double differ = ScreenAgainstOwn(top, onScreen, own);
  // FrontBecomes searches for the words "not what the screen shows" to decide whether to save
  // pictures, so the two texts must change together. The percentage is cut to a whole number: a
  // share of 0.019 is reported as 1%.
  if (differ > 0.01)
    return "(" + title + " not what the screen shows: " + std::to_string(int(differ * 100)) + "% differ)";
  return title;
}

std::string DesktopWalk::FrontBecomes(const QString& title) const {
  // What the wait saw last: a second look could meet the screen between
  // two paints (the window manager drawing the frame of a window just
  // closed) and report a front that was right.
  const std::string want = title.toStdString();
  std::string seen;
  (void)QTest::qWaitFor(
      [&] {
        seen = Front();
        return seen == want;
      },
      kWaitMs);
  // A screen that stays unlike the window: both pictures, to see where.
  if (seen != want && seen.find("not what the screen shows") != std::string::npos) {
    // Taken afresh after the wait, so the saved pictures may be slightly later than the answer in
    // `seen`.
    QImage onScreen, own;
    (void)ScreenAgainstOwn(TopShown(), onScreen, own);
    const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
    if (!artifacts.isEmpty() && QDir().mkpath(artifacts)) {
      onScreen.save(QDir(artifacts).filePath(title + QStringLiteral("_on_screen.png")));
      own.save(QDir(artifacts).filePath(title + QStringLiteral("_own.png")));
    }
  }
  return seen;
}

QMdiSubWindow* DesktopWalk::NewFrameAfter(const std::function<void()>& act, const QStringList& buttons,
                                          int waitMs, const QMap<QString, QString>& typed) {
  // Holds hidden frames and the desktop as well, so an old frame that is merely shown again does
  // not count as new.
  const QList<QMdiSubWindow*> before = main_->MdiArea()->subWindowList();
  QMdiSubWindow* found = nullptr;
  {
    // The answerer must exist before `act`, which may block in a condition form until that is
    // answered. An empty `buttons` selects its default captions rather than none. `typed` can
    // still be set afterwards, since its timer fires only once an event loop runs.
    FormAnswerer answer = buttons.isEmpty() ? FormAnswerer() : FormAnswerer(buttons);
    answer.typed = typed;
    act();
    (void)QTest::qWaitFor(
        [&] {
          // A frame counts only when no modal window is left over it. If several are new, the one
          // created last is answered.
          for (QMdiSubWindow* f : Frames())
            if (!before.contains(f) && f->isVisible() && QApplication::activeModalWidget() == nullptr)
              found = f;
          return found != nullptr;
        },
        waitMs);
    if (!found && waitMs == kWaitMs)
      ADD_FAILURE() << "no window came; forms: " << answer.met.join(QLatin1Char('/')).toStdString()
                    << " messages: " << answer.messages.join(QLatin1Char('/')).toStdString();
  }
  return found;
}

QMdiSubWindow* DesktopWalk::FromMenu(const QString& bar, QStringList buttons) {
  QAction* action = main_->Bar(bar);
  EXPECT_NE(action, nullptr) << bar.toStdString();
  if (!action) return nullptr;
  return NewFrameAfter([action] { action->trigger(); }, buttons);
}

QMdiSubWindow* DesktopWalk::FromMenuTyping(const QString& bar, const QMap<QString, QString>& typed) {
  QAction* action = main_->Bar(bar);
  EXPECT_NE(action, nullptr) << bar.toStdString();
  if (!action) return nullptr;
  return NewFrameAfter([action] { action->trigger(); }, {}, kWaitMs, typed);
}

QMdiSubWindow* DesktopWalk::OpenNamed(const QString& name, const QVariantMap& args) {
  // What Open reports is not passed on; a refusal shows up as a frame that never came.
  return NewFrameAfter([&] {
    RecordingReporter reporter;
    LedgerWindows::Open(name, args, reporter, main_.get());
  });
}

QStringList DesktopWalk::PrintFromWindow(QMdiSubWindow* frame, const QString& pdf, QStringList* messages) {
  QAction* print = frame ? ActionOf(frame->widget(), QStringLiteral("打印")) : nullptr;
  if (!print) {
    ADD_FAILURE() << "no 打印 in " << TitleOf(frame).toStdString();
    return {};
  }
  FormAnswerer answer({QStringLiteral("打印(&P)")});
  print->trigger();
  // The file's existence is the only sign looked for, so it must not exist beforehand.
  // PrintsOverMain removes it once, on construction, not before each print.
  if (!QTest::qWaitFor([&] { return QFile::exists(pdf); }, kWaitMs))
    ADD_FAILURE() << "no PDF written; forms: " << answer.met.join(QLatin1Char('/')).toStdString()
                  << " messages: " << answer.messages.join(QLatin1Char('/')).toStdString();
  if (messages) *messages = answer.messages;
  return answer.met;
}

bool DesktopWalk::Exit(QMdiSubWindow* frame) {
  if (!frame) return false;
  // The frame is deleted during 退出, so only the guard may be used after the trigger.
  QPointer<QMdiSubWindow> guard(frame);
  QAction* exit = ActionOf(frame->widget(), QStringLiteral("退出"));
  if (!exit) {
    ADD_FAILURE() << "no 退出 in " << TitleOf(frame).toStdString();
    return false;
  }
  exit->trigger();
  // Gone from the area, not only hidden: its function is given back then.
  const bool gone = QTest::qWaitFor([&] { return guard.isNull(); }, kWaitMs);
  if (!gone) ADD_FAILURE() << "the frame of " << TitleOf(guard).toStdString() << " stays after 退出";
  return gone;
}

bool DesktopWalk::DrillVoucherAndClose(QMdiSubWindow* frame) {
  QAbstractItemView* grid = GridOf(frame->widget());
  if (!grid) return false;
  QAction* pz = ActionOf(frame->widget(), QStringLiteral("凭证"));
  // The drill waits in the voucher until it closes: the voucher is met and
  // closed from the event loop the drill runs, once it is the active window.
  bool reached = false, closed = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // Recognised by class name, and searched among the top-level windows because the voucher is
    // not a child frame of the main window's area.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("frmPz") && w->isVisible()) {
        reached = true;
        // `reached` is set as soon as the voucher is visible, but it is closed only once it has
        // the keys. `closed` is set before the trigger so that later ticks do not trigger 退出 a
        // second time.
        if (HasTheKeys(w) && !closed) {
          closed = true;
          if (QAction* exit = ActionOf(w, QStringLiteral("退出")))
            exit->trigger();
          else
            w->close();
        }
      }
  });
  watch.start();
  for (int r = 0; r < grid->model()->rowCount() && !reached; ++r) {
    // The fourth column, or the last one in a narrower grid: with two columns min(3, 1) picks
    // index 1.
    const QModelIndex at = grid->model()->index(r, std::min(3, grid->model()->columnCount() - 1));
    grid->setCurrentIndex(at);
    FormAnswerer answer({}, true);  // a row without a voucher says so in a box
    if (pz)
      pz->trigger();
    else
      emit grid->doubleClicked(at);
    // A voucher opened without waiting in it is still to be closed.
    if (reached && !closed) (void)QTest::qWaitFor([&] { return closed; }, kWaitMs);
  }
  if (reached) {
    const bool gone = QTest::qWaitFor(
        [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmPz") && w->isVisible()) return false;
          return true;
        },
        kWaitMs);
    if (!gone) ADD_FAILURE() << "退出 did not close the voucher";
  }
  return reached;
}

// Does nothing unless GL_ARTIFACTS names a directory that exists or can be made. Window id 0
// stands for the whole screen.
void DesktopWalk::Shot(const QString& name) const {
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  if (artifacts.isEmpty() || !QDir().mkpath(artifacts)) return;
  main_->screen()->grabWindow(0).save(QDir(artifacts).filePath(name + QStringLiteral(".png")));
}

QVariantMap DesktopWalk::DrillArgs(const QString& name) { return walkset::DrillArgs(name); }

}  // namespace desktopwalk
