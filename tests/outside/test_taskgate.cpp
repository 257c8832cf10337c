// The task gate: refusal texts, releases the login object does not hold,
// and windows that hold their function id while open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "outside/DbConnection.h"
#include "outside/TaskGate.h"
#include "outside/ui/TaskLauncher.h"

namespace {

// A login object that answers as told and records what it was asked.
class ScriptedAuthority : public TaskGate::Authority {
 public:
  // Each question is kept as id and mode, for example GL0301:-1, so a test can check the order of
  // the calls as well as their number. The answer is whatever the test set beforehand.
  bool Request(const QString& id, int mode) override {
    asked << QStringLiteral("%1:%2").arg(id).arg(mode);
    return answer;
  }
  int ErrNumber() const override { return number; }
  QString ErrDescription() const override { return description; }
  // Only counts. The number and description stay as they were, so a test sees whether the gate
  // cleared the error but not a changed error state.
  void ClearError() override { ++cleared; }

  bool answer = false;
  int number = 0;
  QString description;
  QStringList asked;
  int cleared = 0;
};

// name, answer, number, description and mode are what goes in; granted, shown and cleared are what
// CheckTask must make of it. Mode -1 asks for a task and mode 0 releases it.
struct GateCase {
  const char* name;
  bool answer;
  int number;
  const char* description;
  int mode;
  bool granted;
  QStringList shown;
  int cleared;
};

class TaskGateCases : public ::testing::TestWithParam<GateCase> {};

TEST_P(TaskGateCases, AnswerAndMessage) {
  const GateCase& c = GetParam();
  ScriptedAuthority auth;
  auth.answer = c.answer;
  auth.number = c.number;
  auth.description = QString::fromUtf8(c.description);
  QStringList shown;
  // Only GL0301 has a name here, so the fallback message has to contain 总账 and not the bare id.
  auto name = [](const QString& id) { return id == QLatin1String("GL0301") ? QStringLiteral("总账") : id; };
  const bool granted = TaskGate::CheckTask(
      auth, name, [&](const QString& t) { shown << t; }, QStringLiteral("GL0301"), c.mode);
  EXPECT_EQ(granted, c.granted);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(auth.cleared, c.cleared);
  // Exactly one request is expected in every case: a refusal is not retried.
  EXPECT_EQ(auth.asked, QStringList{QStringLiteral("GL0301:%1").arg(c.mode)});
}

// The two release rows differ in the error number: with 22 a refused release returns true, with 5
// it returns false. Neither shows a message, though both carry a description, and both clear the
// error. The last argument takes the test names from the rows, so these must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Gate, TaskGateCases,
    ::testing::Values(
        GateCase{"Granted", true, 0, "", -1, true, {}, 0},
        GateCase{"RefusedWithoutText", false, 5, "", -1, false, {"[总账]功能暂时不能执行！"}, 1},
        GateCase{"RefusedWithBlankText", false, 5, "  ", -1, false, {"[总账]功能暂时不能执行！"}, 1},
        GateCase{"RefusedWithItsOwnText",
                 false,
                 5,
                 "该功能正被其他站点使用",
                 -1,
                 false,
                 {"该功能正被其他站点使用"},
                 1},
        GateCase{"ReleaseOfAnUnheldTaskCountsAsDone", false, 22, "任务不存在", 0, true, {}, 1},
        GateCase{"FailedReleaseSaysNothing", false, 5, "释放失败", 0, false, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A gate that grants or refuses as told and records every call.
struct RecordingGate {
  bool grant = true;
  QStringList calls;
  // The returned function keeps a pointer to this gate, so the gate has to outlive the launcher.
  // The tests declare it first, which makes it the last to be destroyed.
  TaskLauncher::GateFn fn() {
    return [this](const QString& id, int mode) {
      calls << QStringLiteral("%1:%2").arg(id).arg(mode);
      // A release succeeds even when grant is false; only requests can be refused.
      return mode == 0 || grant;
    };
  }
};

QWidget* NewWindow(int* made) {
  ++*made;
  auto* w = new QWidget;
  // With this attribute close() also deletes the window, but through a deferred event and not at
  // once.
  w->setAttribute(Qt::WA_DeleteOnClose);
  return w;
}

TEST(TaskLauncher, ASecondLaunchShowsTheOpenWindowWithoutAskingAgain) {
  RecordingGate gate;
  TaskLauncher launcher;
  launcher.SetGate(gate.fn());
  int made = 0;
  QWidget* first = launcher.Launch("GL0305", [&] { return NewWindow(&made); });
  ASSERT_NE(first, nullptr);
  first->hide();  // a condition window hidden behind its book
  // Were this factory run, made would become 2; the launcher must return the window it already has
  // and show it again.
  QWidget* second = launcher.Launch("GL0305", [&] { return NewWindow(&made); });
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(gate.calls, QStringList{"GL0305:-1"});
  delete first;
}

TEST(TaskLauncher, TheWindowReleasesItsIdWhenItCloses) {
  RecordingGate gate;
  TaskLauncher launcher;
  launcher.SetGate(gate.fn());
  int made = 0;
  QWidget* w = launcher.Launch("GL0301", [&] { return NewWindow(&made); });
  ASSERT_NE(w, nullptr);
  w->close();  // deletes itself later
  // No event loop runs in the test, so the pending deletion is delivered by hand. After this w
  // points to a deleted window and must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gate.calls, (QStringList{"GL0301:-1", "GL0301:0"}));
  EXPECT_EQ(launcher.OpenWindow("GL0301"), nullptr);
  // Opening it again asks the gate again.
  QWidget* again = launcher.Launch("GL0301", [&] { return NewWindow(&made); });
  EXPECT_EQ(made, 2);
  // Request, release and a second request: the closed window must not be taken for one that is
  // still open.
  EXPECT_EQ(gate.calls.size(), 3);
  delete again;
}

TEST(TaskLauncher, ARefusedLaunchOpensNothing) {
  RecordingGate gate;
  gate.grant = false;
  TaskLauncher launcher;
  launcher.SetGate(gate.fn());
  int made = 0;
  EXPECT_EQ(launcher.Launch("GL0301", [&] { return NewWindow(&made); }), nullptr);
  bool ran = false;
  EXPECT_FALSE(launcher.RunHeld("AS018", [&] { ran = true; }));
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(ran);
  // Neither id is followed by a release with mode 0, since a refused request leaves nothing to
  // give back.
  EXPECT_EQ(gate.calls, (QStringList{"GL0301:-1", "AS018:-1"}));
}

TEST(TaskLauncher, AHeldRunReleasesItsIdAfterTheWork) {
  RecordingGate gate;
  TaskLauncher launcher;
  launcher.SetGate(gate.fn());
  QStringList order;
  // The work copies the calls made so far. It sees only the request, which proves that the id is
  // still held while the work runs.
  EXPECT_TRUE(launcher.RunHeld("AS018", [&] { order << gate.calls; }));
  EXPECT_EQ(order, QStringList{"AS018:-1"});
  EXPECT_EQ(gate.calls, (QStringList{"AS018:-1", "AS018:0"}));
}

// A window that fails while it is built, or held work that fails, used to
// keep its id registered: the function stayed refused until logoff.
TEST(TaskLauncher, AFailureWhileOpeningOrRunningGivesTheIdBack) {
  RecordingGate gate;
  TaskLauncher launcher;
  launcher.SetGate(gate.fn());
  EXPECT_THROW(
      launcher.Launch("GL0301", []() -> QWidget* { throw DbError(-1, QStringLiteral("账套数据库未连接")); }),
      DbError);
  EXPECT_EQ(launcher.OpenWindow("GL0301"), nullptr);
  EXPECT_THROW(launcher.RunHeld("AS018", [] { throw DbError(-1, QStringLiteral("磁盘已满")); }), DbError);
  // The exception reaches the caller in both cases, yet each request is followed by its release,
  // so the ids can be asked for again.
  EXPECT_EQ(gate.calls, (QStringList{"GL0301:-1", "GL0301:0", "AS018:-1", "AS018:0"}));
}

}  // namespace
