// The main window on a real desktop (an X display with a window manager):
// a test account set with posted lines on each kind of account the ledgers
// keep, the program's login, and the walks of a user: menu items and drills
// whose condition forms are answered, 退出, and what the screen shows.
// Every wait waits for what it expects (a frame, a window gone), with a
// generous limit for a busy machine, never for a count of event-loop turns.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bookframe/LedgerWindows.h"
#include "outside/EngineReporter.h"
#include "outside/Money.h"
#include "posting/Posting.h"
#include "printctl/ui/PrintUi.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainVouchers.h"
#include "shell/ui/frmMain.h"
#include "support/ProgramLogin.h"
#include "support/TestAccountSet.h"
#include "voucher/clsPZ.h"

namespace desktopwalk {

// Long enough for a loaded machine; a wait that passes it fails the test.
constexpr int kWaitMs = 20000;

// Whether the desktop has given `w` the keys: the display's input focus is
// on it, the window manager having mapped and focused it. Qt counts a
// window active as soon as it has asked the window manager for that, before
// the window manager has done anything (a busy desktop may take a while).
// Off a desktop, whether it is the active window.
bool HasTheKeys(QWidget* w);

// Whether `w` is shown, exposed and has the keys (see HasTheKeys): a user
// answers a window once the desktop shows it and has given it the keys.
inline bool OnScreenWithTheKeys(QWidget* w) {
  return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() && HasTheKeys(w);
}

// Answers every modal window that comes while it lives: a form is confirmed
// with the first of `buttons` it offers (still up after that, or without
// one, it is cancelled); a message box is closed and its text kept.
class FormAnswerer {
 public:
  explicit FormAnswerer(QStringList buttons = {QStringLiteral("确定"), QStringLiteral("确认")},
                        bool boxesOnly = false)
      : buttons_(std::move(buttons)), boxesOnly_(boxesOnly) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }
  QStringList messages;
  // The forms met, with their buttons.
  QStringList met;
  // What a user types or chooses in a form before confirming it, by the
  // names of its boxes: the text of a line box left empty (a customer, a
  // project), the entry of a list that begins so (an account).
  QMap<QString, QString> typed;

 private:
  // Runs `act` on `w` from the event loop, not from this timer: a box the
  // act brings up is answered by a later turn of the timer, which does
  // nothing while an act is waiting to run.
  void Later(QWidget* w, std::function<void(QWidget*)> act) {
    pending_ = true;
    QTimer::singleShot(0, &timer_, [this, guard = QPointer<QWidget>(w), act] {
      pending_ = false;
      if (guard) act(guard);
    });
  }
  void Answer() {
    QWidget* w = QApplication::activeModalWidget();
    if (pending_ || !w || !OnScreenWithTheKeys(w)) return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (box != lastBox_) messages << box->text();
      lastBox_ = box;
      Later(box, [](QWidget* b) { b->close(); });
      return;
    }
    if (boxesOnly_) return;
    if (w != last_) {
      last_ = w;
      QStringList captions;
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible()) captions << b->text();
      met << w->windowTitle() + QStringLiteral(" [") + captions.join(QLatin1Char(' ')) + QLatin1Char(']');
      for (QLineEdit* box : w->findChildren<QLineEdit*>())
        if (typed.contains(box->objectName()) && box->text().trimmed().isEmpty()) {
          box->setFocus();
          QTest::keyClicks(box, typed.value(box->objectName()));
        }
      for (QComboBox* list : w->findChildren<QComboBox*>())
        if (typed.contains(list->objectName()))
          for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).startsWith(typed.value(list->objectName()))) {
              list->setCurrentIndex(i);
              break;
            }
      for (const QString& caption : buttons_)
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
          if (b->isVisible() && b->isEnabled() && b->text() == caption) {
            Later(b, [](QWidget* button) { static_cast<QAbstractButton*>(button)->click(); });
            return;
          }
    }
    Later(w, [](QWidget* window) {
      if (auto* d = qobject_cast<QDialog*>(window))
        d->reject();
      else
        window->close();
    });
  }
  // A user answers a window once the desktop shows it and has given it the
  // keys (a click on it gives it them first). One closed before the window
  // manager of a busy desktop got to it never had the display's focus: the
  // focus stayed on the main window all along, so the display told the
  // program of no change, and the program, which had counted the window
  // active from its own request, ends up with no window active.
  QStringList buttons_;
  bool boxesOnly_ = false;
  QTimer timer_;
  QPointer<QWidget> last_;
  QPointer<QWidget> lastBox_;
  bool pending_ = false;
};

// The shown top-level window of class W, or null.
template <class W>
W* ShownWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
  return nullptr;
}

// Whether the modal window `w` is in front of the program and takes the
// keys: enabled, the display's focus on it and a widget of it focused.
bool ModalInFront(QWidget* w);
// What the program shows in front and where its keys go, for a walk that
// waited in vain.
std::string FrontOfTheProgram();

// A user's steps in a window that waits in an event loop of its own (a
// modal dialog: the act that opens it returns once it has closed). Each
// step waits until its condition holds, then acts from the event loop, so
// that a window its act brings up and waits in is met by the next step. A
// message box is closed and its text kept. A step that waits past the limit
// fails the walk and closes the modal windows, so that the act that opened
// them returns.
class ModalSteps {
 public:
  ModalSteps();
  // Adds a step: `what` names what it waits for.
  ModalSteps& Then(std::string what, std::function<bool()> ready, std::function<void()> act = {});
  // Adds the step of the printer dialog a print brings up over the modal
  // window `under` (a window of that class is not it): once it is on the
  // screen with the keys, its title is kept in `met` and its 打印 clicked.
  ModalSteps& ThenPrinterDialog(const QMetaObject& under, QStringList& met);
  // Runs `open` (an act that returns once its window has closed) with the
  // steps running, then waits for the steps that are left.
  void Run(const std::function<void()>& open);
  bool Done() const { return next_ >= steps_.size(); }
  // The texts of the message boxes closed.
  QStringList messages;
  // What is seen when a step waits in vain, said with it.
  std::function<std::string()> seen = FrontOfTheProgram;
  // Whether a message box is closed as it comes; false leaves it to a step
  // that waits for it.
  bool closeBoxes = true;

 private:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  void Tick();
  void GiveUp();
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool pending_ = false;
  bool failed_ = false;
  QElapsedTimer waiting_;
  QTimer timer_;
};

inline QAbstractItemView* GridOf(QWidget* window) {
  for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
    if (v->isVisible() && v->model() && v->model()->rowCount() > 0) return v;
  return nullptr;
}

// A button of `w` a user can click, by its caption; null when none.
inline QAbstractButton* ButtonOf(QWidget* w, const QString& caption) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled() && b->text() == caption) return b;
  return nullptr;
}

// Picks the entry of a list that begins with `start`, as its pop-up does.
inline void Pick(QComboBox* list, const QString& start) {
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i).startsWith(start)) {
      list->setCurrentIndex(i);
      emit list->activated(i);
      return;
    }
  ADD_FAILURE() << "no " << start.toStdString() << " in the list";
}

inline QAction* ActionOf(QWidget* window, const QString& text) {
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == text && a->isEnabled()) return a;
  return nullptr;
}

// While it lives: the print control's dialogs, progress and messages over
// the main window, as the program's start-up sets them, and every print
// into the PDF file `pdf` (removed first; none: as the control decides).
class PrintsOverMain {
 public:
  explicit PrintsOverMain(QWidget* main, const QString& pdf = {});
  ~PrintsOverMain();
  PrintsOverMain(const PrintsOverMain&) = delete;
  PrintsOverMain& operator=(const PrintsOverMain&) = delete;

 private:
  PrintUi ui_;
  bool pdf_ = false;
};

class DesktopWalk : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The child windows shown, the desktop left out, oldest first.
  QList<QMdiSubWindow*> Frames() const;
  // The top-most visible child frame in stacking order (the desktop too).
  QMdiSubWindow* TopShown() const;
  // What the user sees: the title of the top-most shown frame, when it is
  // the active one, has the focus, is enabled and is what the screen shows
  // in the child area; else a text that says what is wrong.
  std::string Front() const;
  // The share of the pixels where the screen shows other than `top` draws
  // itself, with both pictures of the child area's part of it.
  double ScreenAgainstOwn(QMdiSubWindow* top, QImage& onScreen, QImage& own) const;
  // Waits until Front() answers `title` (or the limit passes), answers
  // Front(); a screen unlike the window leaves both pictures in artifacts/.
  std::string FrontBecomes(const QString& title) const;
  // The title of a frame.
  static QString TitleOf(const QMdiSubWindow* frame) { return frame ? frame->windowTitle() : QString(); }

  // Triggers a menu item (its condition form answered) and waits for a new
  // frame; answers it, or null when none came.
  QMdiSubWindow* FromMenu(const QString& bar, QStringList buttons = {});
  // The same, with `typed` typed into its form's boxes (see FormAnswerer).
  QMdiSubWindow* FromMenuTyping(const QString& bar, const QMap<QString, QString>& typed);
  // Opens a registered window as a drill or a menu does, with `args`.
  QMdiSubWindow* OpenNamed(const QString& name, const QVariantMap& args = {});
  // Runs `act` and waits for a frame not among those shown before; a wait
  // shorter than the limit is one that may well see none, and says nothing.
  QMdiSubWindow* NewFrameAfter(const std::function<void()>& act, const QStringList& buttons = {},
                               int waitMs = kWaitMs, const QMap<QString, QString>& typed = {});
  // Runs the 打印 of `frame`'s window, answers the printer dialog with its
  // 打印 and waits until `pdf` is written (a failure when none came); the
  // forms met on the way and the texts of the boxes shown. A PrintsOverMain
  // that names `pdf` lives meanwhile.
  QStringList PrintFromWindow(QMdiSubWindow* frame, const QString& pdf, QStringList* messages);
  // Chooses a window's 退出 and waits until its frame has gone.
  bool Exit(QMdiSubWindow* frame);
  // Drills from the rows of `frame`'s grid (its 凭证 command, else a double
  // click) until a voucher window comes up, then closes it as a user does
  // (退出); false when no row reached a voucher.
  bool DrillVoucherAndClose(QMdiSubWindow* frame);
  // Posts the vouchers of `period` (a failure when it is refused).
  void PostMonth(int period);
  // A new login and main window (the one before, if any, gone first).
  void StartMain();
  // The same for `who` (the supervisor when null) on `month`/`day`.
  void StartMainAs(const TestAccountSet::Operator* who, int month = 3, int day = 20);
  // The same of another of the four programs: its run mode (ZwMain's
  // kRunMode...), with its subsystem and title, for the rest of the test.
  void StartProgram(const QString& runMode);
  // 文件 › 退出 as a user leaves the program: the main window closes at once,
  // the login ends, every window goes, no box comes and the session holds
  // no function.
  void ExpectExitEndsAll();
  // Drills from the rows of `source` by its 明细 until a lower ledger opens;
  // answers it, or null (a failure) when no row drills.
  QMdiSubWindow* DrillLower(QMdiSubWindow* source);
  // Another station of the same operator asks for the book cleanup, which
  // runs only when nothing else runs in the year; given back at once.
  bool AnotherStationMayRunAlone();
  // Saves the screen and the main window to artifacts/<name>.png.
  void Shot(const QString& name) const;

  // The choice of a drill for the windows whose form needs more.
  static QVariantMap DrillArgs(const QString& name);

  TestAccountSet set_ = TestAccountSet::Create();
  std::unique_ptr<frmMain> main_;
  // Who StartMain and StartProgram log in (null: the supervisor).
  const TestAccountSet::Operator* who_ = nullptr;
};

}  // namespace desktopwalk
