// The clearing windows on a desktop: the windows their commands open (the
// check, the result of 自动, the undo's question) give the front back to
// the clearing window when they close, and its 退出 to the desktop. The
// person clearing window of the ledger program, and the customer and
// supplier clearing windows of the partner program opened from its menu.
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include "../WalkAccountSet.h"
#include "DesktopWalk.h"
#include "individual/ui/KeyedClearWindow.h"
#include "outside/ui/ReVivo.h"
#include "support/MessageRecorder.h"

namespace desktopwalk {
namespace {

class ClearingWalk : public DesktopWalk {
 protected:
  // Runs the clearing window's commands, each window they open closed as a
  // user closes it, then closes the clearing window.
  void Walk(QMdiSubWindow* clearing) {
    ASSERT_NE(clearing, nullptr);
    const QString title = TitleOf(clearing);
    EXPECT_EQ(FrontBecomes(title), title.toStdString());
    for (const auto& [text, buttons] :
         {std::pair{QStringLiteral("检查"), QStringList{QStringLiteral("退出"), QStringLiteral("返回")}},
          std::pair{QStringLiteral("自动"), QStringList{QStringLiteral("返回"), QStringLiteral("确定")}},
          std::pair{QStringLiteral("取消"), QStringList{QStringLiteral("确定")}}}) {
      SCOPED_TRACE(text.toStdString());
      QAction* command = ActionOf(clearing->widget(), text);
      if (!command) continue;
      // A window of its own in the area (the check, a result) is closed by
      // its 退出, as the user closes it.
      QMdiSubWindow* opened = NewFrameAfter([command] { command->trigger(); }, buttons, 3000);
      if (opened && opened != clearing) {
        ASSERT_TRUE(Exit(opened));
      }
      EXPECT_EQ(FrontBecomes(title), title.toStdString());
    }
    Shot(QStringLiteral("desktop_clearing_back_%1").arg(title));
    ASSERT_TRUE(Exit(clearing));
    EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  }
};

TEST_F(ClearingWalk, ThePersonClearingWindowsCommandsGiveTheFrontBack) {
  MessageRecorder messages;
  const QString name = QStringLiteral("个人往来清理");
  Walk(OpenNamed(name, DrillArgs(name)));
}

// Closes every modal window that comes while it lives by Escape, sent to
// the window as the desktop sends a key; the titles of the windows met and
// the texts of the boxes.
class EscapeAnswerer {
 public:
  EscapeAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (pending_ || !w || !w->isVisible() || !w->windowHandle() || !HasTheKeys(w)) return;
      if (w != last_) {
        last_ = w;
        auto* box = qobject_cast<QMessageBox*>(w);
        met << (box ? box->text() : w->windowTitle());
      }
      pending_ = true;
      QTimer::singleShot(0, &timer_, [this, guard = QPointer<QWidget>(w)] {
        pending_ = false;
        if (guard && guard->windowHandle()) QTest::keyClick(guard->windowHandle(), Qt::Key_Escape);
      });
    });
    timer_.start();
  }
  QStringList met;

 private:
  QTimer timer_;
  QPointer<QWidget> last_;
  bool pending_ = false;
};

// 客户往来两清 and 供应商往来两清 in the partner program: opened from its
// menu with the partner typed into the condition form, one line ticked,
// then each command's window closed both ways a user closes it.
struct PartnerSide {
  const char* bar;
  const char* title;
  const char* funcId;
  const char* word;  // 客户 / 供应商, the start of its windows' titles
};

class PartnerClearingWalk : public DesktopWalk, public ::testing::WithParamInterface<PartnerSide> {
 protected:
  void SetUp() override {
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    walkset::AddClearingLines(set_);
    // The partner program's menus and function ids.
    ZwMain::gRunMode = QStringLiteral("WL");
    StartMain();
  }
  bool Held(const QString& id) { return programlogin::HeldTasks(set_).contains(id); }
};

TEST_P(PartnerClearingWalk, EachCommandsWindowGivesTheFrontBackAndExitShowsTheDesktop) {
  const PartnerSide& p = GetParam();
  const QString title = QString::fromUtf8(p.title), id = QString::fromLatin1(p.funcId);
  MessageRecorder messages;
  // The user types the partner's code into the form's partner box.
  QMdiSubWindow* clearing =
      FromMenuTyping(QString::fromLatin1(p.bar), {{QStringLiteral("txtKH"), QStringLiteral("001")}});
  ASSERT_NE(clearing, nullptr);
  auto* window = qobject_cast<individual::KeyedClearWindow*>(clearing->widget());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(TitleOf(clearing), title);
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  EXPECT_TRUE(Held(id));
  // Four lines of the partner (three of AddLines, one that clears them)
  // under the headings, and the total row.
  ReVivo* grid = window->Grid();
  ASSERT_EQ(grid->Rows() - grid->FixedRows(), 5);
  // A line ticked by a double click on its 两清 cell, as a user ticks it.
  const int row = grid->FixedRows();
  const QRect cell = grid->visualRect(grid->model()->index(row, individual::KeyedClearWindow::kMark));
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !grid->TextMatrix(row, individual::KeyedClearWindow::kMark).isEmpty(); }, kWaitMs))
      << "the double click ticked no line";
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  Shot(QStringLiteral("desktop_clearing_ticked_%1").arg(title));

  enum class Close { Escape, Button };
  const struct {
    const char* command;
    Close how;
    const char* button;  // the button that closes its window
    const char* window;  // its title after the side's word
    int rows;            // the grid's rows after it, headings left out
  } steps[] = {
      // The check leaves the marks; 自动 clears a pair of 2300.00, which
      // leaves the list with the ticked line (cleared lines are not
      // shown), the total row staying; the undo confirmed opens them all.
      {"检查", Close::Escape, "", "往来两清检查", 5},     {"检查", Close::Button, "退出", "往来两清检查", 5},
      {"自动", Close::Button, "返回", "往来勾对结果", 2}, {"自动", Close::Escape, "", "往来勾对结果", 2},
      {"取消", Close::Button, "确定", "往来反两清", 5},   {"取消", Close::Escape, "", "往来反两清", 5},
  };
  for (const auto& s : steps) {
    const QString command = QString::fromUtf8(s.command);
    SCOPED_TRACE(command.toStdString() + (s.how == Close::Escape ? " closed by Escape" : " closed by ") +
                 s.button);
    QAction* action = ActionOf(window, command);
    ASSERT_NE(action, nullptr);
    QStringList met;
    if (s.how == Close::Escape) {
      EscapeAnswerer answer;
      action->trigger();
      met = answer.met;
    } else {
      FormAnswerer answer({QString::fromUtf8(s.button)});
      action->trigger();
      met = answer.met;
    }
    // The command's own window came, and only it.
    ASSERT_EQ(met.size(), 1) << met.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(met.first().startsWith(QString::fromUtf8(p.word) + QString::fromUtf8(s.window)))
        << met.first().toStdString();
    EXPECT_EQ(grid->Rows() - grid->FixedRows(), s.rows);
    EXPECT_EQ(FrontBecomes(title), title.toStdString()) << met.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(Held(id)) << "the clearing window's function is held while it is open";
    Shot(QStringLiteral("desktop_clearing_%1_%2_%3")
             .arg(title, command,
                  s.how == Close::Escape ? QStringLiteral("escape") : QString::fromUtf8(s.button)));
  }
  ASSERT_TRUE(Exit(clearing));
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  EXPECT_FALSE(Held(id)) << "退出 gives the function back";
}

INSTANTIATE_TEST_SUITE_P(Sides, PartnerClearingWalk,
                         ::testing::Values(PartnerSide{"barDWWLLQ", "客户往来两清", "CV1603", "客户"},
                                           PartnerSide{"barGYSLQ", "供应商往来两清", "CV1703", "供应商"}),
                         [](const auto& info) { return std::string(info.param.funcId); });

}  // namespace
}  // namespace desktopwalk
