// 退出 of every window the program registers for the other folders, opened
// as a user opens it (its condition form answered with what it offers) in
// the main window's area: 退出 leaves no frame behind, not even an empty
// one, and the window opens again at once (its function id was given back).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

#include "../multicol/ZhBuilders.h"
#include "WalkAccountSet.h"
#include "bookframe/LedgerWindows.h"
#include "multicol/ZhDef.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynCond.h"
#include "multicol/ui/frmSynDis.h"
#include "multicol/ui/frmSynDl.h"
#include "multicol/ui/frmdlz.h"
#include "multicol/ui/frmdlzcx.h"
#include "multicol/ui/frmdlzcxcond.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/Money.h"
#include "posting/Posting.h"
#include "shell/ZwMain.h"
#include "shell/ui/MdiFront.h"
#include "shell/ui/ZwMainVouchers.h"
#include "shell/ui/frmMain.h"
#include "support/ExitInFrame.h"
#include "support/MessageRecorder.h"
#include "support/ProgramLogin.h"
#include "support/TestAccountSet.h"
#include "voucher/clsPZ.h"

namespace {

// Long enough for a loaded machine; a wait that passes it fails the test.
constexpr int kWaitMs = 20000;

// Answers every modal window that comes while a window opens: a condition
// form is confirmed with what it offers (refused, it is cancelled), any
// other box is closed. A result window is left by the button named.
class FormAnswerer {
 public:
  explicit FormAnswerer(QStringList buttons = {QStringLiteral("确定"), QStringLiteral("确认")})
      : buttons_(std::move(buttons)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

  int answered = 0;

 private:
  void Answer() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    if (w != last_) {
      last_ = w;
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
          if (b->isVisible() && b->isEnabled() && buttons_.contains(b->text())) {
            ++answered;
            b->click();
            return;
          }
      }
    }
    // Still up after 确定, or nothing to confirm: cancelled.
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  }
  QStringList buttons_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

class EveryWindowExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZwMain::gRunMode = QStringLiteral("ZW");
    // Entered as posted, so that the forms find something to show.
    walkset::AddLines(set_, true);
    programlogin::LogIn(set_, 3, 20);
    if (HasFatalFailure()) return;
    main_ = std::make_unique<frmMain>();
    main_->resize(1200, 760);
    main_->LayoutMenus();
    main_->show();
    main_->ShowDesktop();
  }
  void TearDown() override {
    main_.reset();
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    programlogin::LogOut();
    ZwMain::gRunMode.clear();
  }
  QList<QMdiSubWindow*> Frames() const {
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* f : main_->MdiArea()->subWindowList())
      if (f->widget() != reinterpret_cast<QWidget*>(main_->Desktop()) && !f->isHidden()) out << f;
    return out;
  }
  static QVariantMap DrillArgs(const QString& name) { return walkset::DrillArgs(name); }
  // Opens `name` as its menu item does, or else as a drill does; answers
  // the frame it showed.
  QMdiSubWindow* OpenFrame(const QString& name) {
    QMdiSubWindow* frame = OpenFrame(name, {});
    return frame || DrillArgs(name).isEmpty() ? frame : OpenFrame(name, DrillArgs(name));
  }
  // Waits until no form is up; what the opener left for the event loop (a
  // window placed once it is back) has run by then. Answers the new frame.
  QMdiSubWindow* OpenFrame(const QString& name, const QVariantMap& args) {
    FormAnswerer answer;
    RecordingReporter reporter;
    const QList<QMdiSubWindow*> before = Frames();
    LedgerWindows::Open(name, args, reporter, main_.get());
    QMdiSubWindow* made = nullptr;
    const auto settled = [&] {
      QCoreApplication::processEvents();
      if (QApplication::activeModalWidget()) return false;
      for (QMdiSubWindow* f : Frames())
        if (!before.contains(f)) made = f;
      return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(settled, kWaitMs)) << "a form stays up";
    return made;
  }
  // The frame at the front, active and shown.
  bool IsFront(const QMdiSubWindow* frame) const {
    return frame && main_->MdiArea()->activeSubWindow() == frame && frame->isVisible();
  }
  // Waits until `frame` is at the front (the front rule puts it right once
  // the event loop is back); answers whether it came.
  bool FrontBecomes(const QMdiSubWindow* frame) const {
    return QTest::qWaitFor([&] { return Settled() && IsFront(frame); }, kWaitMs);
  }
  // The front rule has nothing left to put right.
  bool Settled() const {
    const MdiFront* rule = main_->findChild<MdiFront*>();
    return rule && !rule->Pending();
  }
  // Closes a window as the program's 关闭 does and runs its delete, as the
  // event loop does before the user's next step.
  static void Close(QWidget* window) {
    ZwMain::CloseWindow(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  bool NoFrameLeft() const {
    return QTest::qWaitFor([&] { return Frames().isEmpty(); }, kWaitMs);
  }
  TestAccountSet set_ = TestAccountSet::Create();
  std::unique_ptr<frmMain> main_;
};

TEST_F(EveryWindowExitTest, ExitLeavesNoFrameAndTheWindowOpensAgainAtOnce) {
  MessageRecorder messages;
  QStringList opened, without;
  for (const QString& name : LedgerWindows::Available()) {
    // The voucher opens over the main window; batch prints print.
    if (name == LedgerWindows::kVoucher || name.contains(QStringLiteral("打印"))) continue;
    SCOPED_TRACE(name.toStdString());
    QMdiSubWindow* frame = OpenFrame(name);
    if (!frame) {
      without << name;
      continue;
    }
    opened << name;
    const ExitOutcome out = ChooseExit(frame->widget());
    if (!out.hasExit) {
      ADD_FAILURE() << "no 退出";
      Close(frame->widget());
      EXPECT_TRUE(NoFrameLeft());
      continue;
    }
    EXPECT_TRUE(out.frameGone) << "the frame stays";
    EXPECT_TRUE(NoFrameLeft()) << "a frame is left";
    QMdiSubWindow* again = OpenFrame(name);
    EXPECT_NE(again, nullptr) << "the window does not open again";
    if (again) Close(again->widget());
    EXPECT_TRUE(NoFrameLeft());
  }
  // The windows that need posted balances or more of a form than it offers
  // stay shut here; the walk must still reach most, the clearing windows
  // among them.
  EXPECT_GE(opened.size(), 40) << "not opened: " << without.join(QLatin1Char(' ')).toStdString();
  for (const char* name :
       {"个人往来清理", "个人往来催款单", "部门总账", "项目总账", "客户明细账", "个人多栏明细账"})
    EXPECT_TRUE(opened.contains(QString::fromUtf8(name))) << name;
}

// The walk of a user over the clearing window opened from the general
// ledger: its result, undo and check windows and a print each give the
// front back to it, and its 退出 to the general ledger, not the desktop.
TEST_F(EveryWindowExitTest, TheClearingWindowAndTheLedgerItCameFromComeBackInTurn) {
  MessageRecorder messages;
  QMdiSubWindow* ledger = OpenFrame(LedgerWindows::kGeneralLedger, {});
  ASSERT_NE(ledger, nullptr);
  QPointer<QMdiSubWindow> clearing =
      OpenFrame(QStringLiteral("个人往来清理"), DrillArgs(QStringLiteral("个人往来清理")));
  ASSERT_NE(clearing.data(), nullptr);
  ASSERT_NE(clearing.data(), ledger);
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  const auto shot = [&](const char* name) {
    if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
      main_->grab().save(QDir(artifacts).filePath(QString::fromLatin1(name)));
  };
  const auto command = [&](const QString& text, const QStringList& buttons) {
    QAction* found = nullptr;
    for (QAction* a : clearing->widget()->findChildren<QAction*>())
      if (a->text() == text && !found) found = a;
    ASSERT_NE(found, nullptr) << text.toStdString();
    FormAnswerer answer(buttons);
    found->trigger();
    // Its window answered and gone, the front back where it was.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && IsFront(clearing); }, kWaitMs));
  };
  for (const auto& [text, buttons] :
       {std::pair{QStringLiteral("勾对"), QStringList{QStringLiteral("返回")}},
        std::pair{QStringLiteral("取消"), QStringList{QStringLiteral("确定")}},
        std::pair{QStringLiteral("检查"), QStringList{QStringLiteral("退出")}},
        std::pair{QStringLiteral("预览"), QStringList{QStringLiteral("关闭")}}}) {
    SCOPED_TRACE(text.toStdString());
    command(text, buttons);
    EXPECT_EQ(main_->MdiArea()->activeSubWindow(), clearing.data());
    EXPECT_TRUE(clearing->isVisible());
  }
  shot("walk_clearing_after_commands.png");
  const ExitOutcome out = ChooseExit(clearing->widget());
  EXPECT_TRUE(out.frameGone);
  EXPECT_TRUE(FrontBecomes(ledger));
  EXPECT_EQ(main_->MdiArea()->activeSubWindow(), ledger);
  shot("walk_back_to_the_ledger.png");
}

// The grid a ledger window shows its rows in.
QAbstractItemView* GridOf(QWidget* window) {
  for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
    if (v->isVisible() && v->model() && v->model()->rowCount() > 0) return v;
  return nullptr;
}

QAction* ActionOf(QWidget* window, const QString& text) {
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == text && a->isEnabled()) return a;
  return nullptr;
}

// Drills from each row of `window`'s grid in turn (its 凭证 command, else a
// double click) until a voucher window comes up; `inVoucher` runs while it
// is up, and the voucher is then closed as a user closes it. False when no
// row reached a voucher.
bool DrillVoucher(QWidget* window, const std::function<void()>& inVoucher) {
  // A 退出 chosen in the voucher takes the window and its grid away.
  QPointer<QAbstractItemView> grid = GridOf(window);
  if (!grid) return false;
  bool reached = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("frmPz") && w->isVisible() && !reached) {
        reached = true;
        const QPointer<QWidget> voucher = w;
        inVoucher();
        if (voucher) voucher->close();
        return;  // the windows listed may be gone
      }
    // A message instead of the voucher (a row without one) is closed.
    if (QWidget* box = QApplication::activeModalWidget(); box && qobject_cast<QMessageBox*>(box))
      box->close();
  });
  watch.start();
  QPointer<QAction> pz = ActionOf(window, QStringLiteral("凭证"));
  const bool byCommand = pz;
  for (int r = 0; !reached && grid && r < grid->model()->rowCount(); ++r) {
    const QModelIndex at = grid->model()->index(r, std::min(3, grid->model()->columnCount() - 1));
    grid->setCurrentIndex(at);
    if (byCommand)
      pz->trigger();
    else
      emit grid->doubleClicked(at);
    // A row without a voucher shows nothing or a message; a voucher shown
    // over the window is met by the watch.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          QCoreApplication::processEvents();
          if (reached) return true;
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmPz") && w->isVisible()) return false;
          return !QApplication::activeModalWidget();
        },
        kWaitMs));
  }
  return reached;
}

// The walk's lines posted, so that the general ledgers and balance tables
// have rows to drill from.
class EveryWindowWalkTest : public EveryWindowExitTest {
 protected:
  void SetUp() override {
    EveryWindowExitTest::SetUp();
    if (HasFatalFailure()) return;
    set_.acc().Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 0, cbook = NULL"));
    RecordingReporter reporter;
    for (int p = 1; p <= 3; ++p) {
      jiz::PostRequest req;
      req.period = p;
      req.user = QStringLiteral("主管");
      req.loginYear = req.startYear = set_.year();
      req.startPeriod = 1;
      const jiz::PostResult r = jiz::PostVouchers(set_.acc(), req, reporter);
      ASSERT_TRUE(r == jiz::PostResult::Posted) << reporter.LastText().toStdString();
      // The next month posts once this one is closed.
      set_.acc().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {p});
    }
    // The program's own voucher window for the drills.
    ZwMain::RegisterVoucherWindows(main_.get());
    ZwMain::RegisterVoucherDrill();
  }
  void TearDown() override {
    for (PzMode state : {PzMode::Fill, PzMode::Audit, PzMode::Query, PzMode::Linked, PzMode::Transfer,
                         PzMode::CashierSign, PzMode::OutsideQuery, PzMode::OutsideFill, PzMode::Print})
      clsPZ::UnregisterWindow(state);
    EveryWindowExitTest::TearDown();
  }
};

// A drilled voucher closed gives the front back to the ledger it was
// drilled from, shown; the ledger's 退出 then leaves the desktop.
TEST_F(EveryWindowWalkTest, ClosingADrilledVoucherBringsBackItsLedger) {
  MessageRecorder messages;
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  for (const char* name : {"部门明细账", "项目科目明细账", "项目三栏明细账", "个人明细账"}) {
    SCOPED_TRACE(name);
    QPointer<QMdiSubWindow> ledger = OpenFrame(QString::fromUtf8(name), DrillArgs(QString::fromUtf8(name)));
    ASSERT_NE(ledger.data(), nullptr) << messages.Texts().join(QLatin1Char('/')).toStdString();
    bool ledgerBehind = false;
    const bool reached =
        DrillVoucher(ledger->widget(), [&] { ledgerBehind = ledger && ledger->isVisible(); });
    ASSERT_TRUE(reached) << "no row reached its voucher "
                         << messages.Texts().join(QLatin1Char('/')).toStdString() << " "
                         << (GridOf(ledger->widget()) ? GridOf(ledger->widget())->metaObject()->className()
                                                      : "")
                         << " "
                         << (GridOf(ledger->widget()) ? GridOf(ledger->widget())->model()->rowCount() : -1);
    EXPECT_TRUE(ledgerBehind);
    ASSERT_TRUE(ledger);
    EXPECT_TRUE(FrontBecomes(ledger));
    EXPECT_EQ(main_->MdiArea()->activeSubWindow(), ledger.data());
    EXPECT_TRUE(ledger->isVisible());
    if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
      main_->grab().save(
          QDir(artifacts).filePath(QStringLiteral("walk_voucher_back_%1.png").arg(QString::fromUtf8(name))));
    const ExitOutcome out = ChooseExit(ledger->widget());
    EXPECT_TRUE(out.frameGone);
    EXPECT_TRUE(NoFrameLeft());
  }
}

// 文件 › 退出 chosen while a voucher drilled from a ledger is up: the drill
// still runs under the voucher window and goes on once it has closed; the
// program ends after it, with no box and no function held.
TEST_F(EveryWindowWalkTest, ExitOverADrilledVoucherEndsTheProgramOnceTheDrillHasReturned) {
  MessageRecorder messages;
  const QString name = QStringLiteral("部门明细账");
  QPointer<QMdiSubWindow> ledger = OpenFrame(name, DrillArgs(name));
  ASSERT_NE(ledger.data(), nullptr) << messages.Texts().join(QLatin1Char('/')).toStdString();
  ASSERT_TRUE(ZwMain::gLoginSession);
  const QString session = ZwMain::gLoginSession->SessionId();
  const bool reached = DrillVoucher(ledger->widget(), [&] { main_->Bar(QStringLiteral("barExit"))->trigger(); });
  ASSERT_TRUE(reached);
  EXPECT_FALSE(main_->isVisible()) << "the main window stays after 退出";
  EXPECT_TRUE(QTest::qWaitFor([] { return !ZwMain::gLoginSession && !ZwMain::gLedgerEnv; }, kWaitMs))
      << "the login did not end";
  EXPECT_EQ(messages.Texts(), QStringList());
  EXPECT_EQ(set_.sys().Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session}).toInt(), 0)
      << "functions still held";
}

// 文件 › 重新注册 chosen while a voucher drilled from a ledger is up: the
// drill goes on under the voucher window once it has closed, with the
// environment it began with; the login is asked again, and the environment
// replaced, only after the drill has returned.
TEST_F(EveryWindowWalkTest, ReloginOverADrilledVoucherAsksOnceTheDrillHasReturned) {
  MessageRecorder messages;
  const QString name = QStringLiteral("部门明细账");
  QPointer<QMdiSubWindow> ledger = OpenFrame(name, DrillArgs(name));
  ASSERT_NE(ledger.data(), nullptr) << messages.Texts().join(QLatin1Char('/')).toStdString();
  const int topLevel = QThread::currentThread()->loopLevel();
  QList<int> askedAt;
  // The same login again.
  main_->SetLoginFn([&](LoginSession&, const QString&, const frmMain::PortalFields&) {
    askedAt << QThread::currentThread()->loopLevel();
    return -1;
  });
  const bool reached =
      DrillVoucher(ledger->widget(), [&] { main_->Bar(QStringLiteral("barCXZC"))->trigger(); });
  ASSERT_TRUE(reached);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !askedAt.isEmpty(); }, kWaitMs))
      << "the login was not asked again";
  EXPECT_EQ(askedAt, QList<int>{topLevel}) << "asked while the drill was still running under its voucher";
  ASSERT_TRUE(ZwMain::gLedgerEnv);
  EXPECT_TRUE(ZwMain::gLedgerEnv->IsBound());
  EXPECT_EQ(messages.Texts(), QStringList());
}

// A detail ledger drilled from its general ledger or balance table: closed
// first, the source comes back; the source closed first, the detail ledger
// stays at the front, and closed last it leaves the desktop. Each way the
// source opens again at once.
TEST_F(EveryWindowWalkTest, ADetailLedgerDrilledFromItsSourceGivesTheFrontBack) {
  MessageRecorder messages;
  for (const char* name :
       {"部门总账", "部门科目总账", "项目科目总账", "个人往来__科目余额表", "个人往来__部门余额表"}) {
    for (bool sourceFirst : {false, true}) {
      SCOPED_TRACE(std::string(name) + (sourceFirst ? " source first" : " detail first"));
      QPointer<QMdiSubWindow> source = OpenFrame(QString::fromUtf8(name), DrillArgs(QString::fromUtf8(name)));
      ASSERT_NE(source.data(), nullptr) << messages.Texts().join(QLatin1Char('/')).toStdString();
      QAbstractItemView* grid = GridOf(source->widget());
      QAction* drill = ActionOf(source->widget(), QStringLiteral("明细"));
      ASSERT_NE(grid, nullptr);
      ASSERT_NE(drill, nullptr);
      QPointer<QMdiSubWindow> detail;
      for (int r = 0; r < grid->model()->rowCount() && !detail; ++r) {
        grid->setCurrentIndex(grid->model()->index(r, 0));
        FormAnswerer answer;
        drill->trigger();
        // A row that does not drill shows nothing or a message.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              QCoreApplication::processEvents();
              if (QApplication::activeModalWidget()) return false;
              for (QMdiSubWindow* f : Frames())
                if (f != source) detail = f;
              return true;
            },
            kWaitMs));
      }
      ASSERT_NE(detail.data(), nullptr)
          << "no row drilled to a detail ledger " << messages.Texts().join(QLatin1Char('/')).toStdString();
      EXPECT_TRUE(FrontBecomes(detail))
          << detail->windowTitle().toStdString() << " under "
          << (main_->MdiArea()->activeSubWindow()
                  ? main_->MdiArea()->activeSubWindow()->windowTitle().toStdString()
                  : std::string("none"));
      QPointer<QMdiSubWindow> first = sourceFirst ? source : detail;
      QPointer<QMdiSubWindow> last = sourceFirst ? detail : source;
      EXPECT_TRUE(ChooseExit(first->widget()).frameGone);
      ASSERT_TRUE(last);
      EXPECT_TRUE(FrontBecomes(last));
      EXPECT_EQ(main_->MdiArea()->activeSubWindow(), last.data());
      EXPECT_TRUE(last->isVisible());
      EXPECT_TRUE(ChooseExit(last->widget()).frameGone);
      EXPECT_TRUE(NoFrameLeft());
      QMdiSubWindow* again = OpenFrame(QString::fromUtf8(name));
      ASSERT_NE(again, nullptr) << "the source does not open again";
      Close(again->widget());
      EXPECT_TRUE(NoFrameLeft());
    }
  }
}

// The frame a window shows in.
QMdiSubWindow* FrameOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

// The multi-column query and the comprehensive display as a user meets
// them from their menus: each ledger asked for from its list comes to the
// front, also when its display was open already behind the other; a
// drilled voucher gives the front back to the query; closing one display
// brings back the other.
TEST_F(EveryWindowWalkTest, TheMultiColumnDisplaysComeToTheFrontWhenAskedForAndGiveItBack) {
  MessageRecorder messages;
  walkset::DefineMultiColumn(set_);
  // A list shown (a window of its own over the main window), the front
  // rule done with what its showing changed.
  const auto IsShownInFront = [&](QWidget* w) {
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return w->isVisible() && Settled() && (!frame || IsFront(frame));
  };
  const auto query = [&] {
    main_->Bar(QStringLiteral("barDLZ"))->trigger();
    // The list shown at the front (it was hidden behind its ledger).
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return basDLZ::OpenList() && IsShownInFront(basDLZ::OpenList()); }, kWaitMs));
    frmdlz* list = basDLZ::OpenList();
    EXPECT_NE(list, nullptr);
    if (!list) return static_cast<QMdiSubWindow*>(nullptr);
    list->Grid()->setCurrentCell(0, 1);
    list->RunCommand(QStringLiteral("Query"));
    QMdiSubWindow* display = FrameOf(basDLZ::OpenDisplay());
    EXPECT_TRUE(FrontBecomes(display));
    return display;
  };
  const auto synQuery = [&] {
    main_->Bar(QStringLiteral("barZHDLZ"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return basSynDL::OpenSynList() && IsShownInFront(basSynDL::OpenSynList()); }, kWaitMs));
    frmSynDl* list = basSynDL::OpenSynList();
    EXPECT_NE(list, nullptr);
    if (!list) return static_cast<QMdiSubWindow*>(nullptr);
    list->Grid()->selectRow(0);
    list->RunCommand(QStringLiteral("Query"));
    QMdiSubWindow* display = FrameOf(basSynDL::OpenSynDisplay());
    EXPECT_TRUE(FrontBecomes(display));
    return display;
  };
  const auto front = [&](QMdiSubWindow* frame) {
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(FrontBecomes(frame));
    EXPECT_EQ(main_->MdiArea()->activeSubWindow(), frame);
    EXPECT_TRUE(frame->isVisible());
  };
  QPointer<QMdiSubWindow> multi = query();
  {
    SCOPED_TRACE("多栏账查询");
    front(multi);
  }
  ASSERT_TRUE(multi);
  {
    SCOPED_TRACE("voucher of 多栏账查询");
    ASSERT_TRUE(DrillVoucher(multi->widget(), [] {}))
        << messages.Texts().join(QLatin1Char('/')).toStdString();
    front(multi);
  }
  QPointer<QMdiSubWindow> comprehensive = synQuery();
  {
    SCOPED_TRACE("综合多栏账 over 多栏账查询");
    front(comprehensive);
  }
  {
    SCOPED_TRACE("多栏账查询 asked for again behind 综合多栏账");
    EXPECT_EQ(query(), multi.data());
    front(multi);
  }
  {
    SCOPED_TRACE("综合多栏账 asked for again behind 多栏账查询");
    EXPECT_EQ(synQuery(), comprehensive.data());
    front(comprehensive);
  }
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
    main_->grab().save(QDir(artifacts).filePath(QStringLiteral("walk_comprehensive_in_front.png")));
  ASSERT_TRUE(comprehensive);
  EXPECT_TRUE(ChooseExit(comprehensive->widget()).frameGone);
  {
    SCOPED_TRACE("综合多栏账 closed");
    front(multi);
  }
  ASSERT_TRUE(multi);
  EXPECT_TRUE(ChooseExit(multi->widget()).frameGone);
  EXPECT_TRUE(NoFrameLeft());
  basDLZ::SetConditionsRunner({});
  basSynDL::SetSynConditionsRunner({});
  for (QWidget* list :
       {static_cast<QWidget*>(basDLZ::OpenList()), static_cast<QWidget*>(basSynDL::OpenSynList())})
    if (list) list->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
