// What the statistics windows (部门收支分析, 项目统计表) and their wizards
// share: the toolbar of the seven commands with the style combo, the keys
// F7, Ctrl+P and F9, the right-click menu, a command guard that ignores a
// click while a command runs, and the wizards' list of steps.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QKeyEvent;
class QLabel;
class QToolBar;

namespace statswnd {

// The toolbar 设置 打印 预览 输出 | 过滤 | 帮助 退出 | style combo (金额式,
// 外币金额式, 数量金额式, 数量外币式) on `owner`; each key runs `run` with the
// name of the window's slot it stands for (rSetup, rPrint, rPreview,
// rDataOut, rFilt, rHelp, rExit).
QToolBar* MakeToolbar(QWidget* owner, QComboBox*& combo, const std::function<void(const char* slot)>& run);
// Calls that slot of `window` now.
void Invoke(QObject* window, const char* slot);
// Enables the commands that need a table (all but 帮助 and 退出).
void SetTableCommandsEnabled(QToolBar* bar, bool on);
// F7 the calendar, Ctrl+P `print`, F9 the calculator; false for other keys.
bool HandleKey(QKeyEvent* event, LedgerEnv& env, const std::function<void()>& print);
// The right-click menu of the commands, over `window`.
void ShowRightMenu(QWidget* window);

// Runs `f` unless a command is running (`busy`); a failure is said under
// "提示信息".
void Guarded(bool& busy, EngineReporter& reporter, const std::function<void()>& f);

// The step list of a wizard: the current step marked ▶ and bold, those
// done ✓. The labels are named Image1, Image2, ...
class StepList : public QGroupBox {
 public:
  StepList(const QStringList& steps, QWidget* parent = nullptr);
  void Show(int current);

 private:
  QStringList texts_;
  QList<QLabel*> labels_;
};

}  // namespace statswnd
