// The frame of the statistics windows' condition wizards (部门收支分析条件,
// 项目统计条件): the list of steps beside a stack of pages, 上一步, 下一步 (完成
// on the last page) and 取消, the months page, and the function the wizard
// was opened with, given back when it goes. A wizard adds its pages and
// decides what 下一步 asks of each.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "outside/ui/ReporterSlot.h"

class LedgerEnv;
class QComboBox;
class QGroupBox;
class QPushButton;
class QStackedWidget;
namespace statswnd {
class StepList;
}

namespace books {

class KeyedStatsWizard : public QDialog {
  Q_OBJECT
 public:
  // funcId: the function taken for the wizard ("" when none); release gives
  // it back (by default through the program's task gate). `steps` are the
  // texts of the step list.
  KeyedStatsWizard(LedgerEnv& env, const QString& funcId, const QStringList& steps,
                   QWidget* parent = nullptr);
  ~KeyedStatsWizard() override;
  void SetRelease(std::function<void(const QString&)> release) { release_ = std::move(release); }
  void SetReporter(EngineReporter* r) { reporter_.Set(r); }
  EngineReporter& Reporter() { return reporter_.Get(); }

  // Whether the finish step has been reached (the window may open).
  bool Finished() const { return finished_; }
  // The month line, "start-end" as the combos show them.
  QString DateText() const;

  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QPushButton* cmdPreStep = nullptr;
  QPushButton* cmdNextStep = nullptr;

 protected:
  statswnd::StepList* Steps() const { return steps_; }
  // A page titled `title` under the object name `name`, in the order added.
  QGroupBox* AddPage(const char* name, const char* title);
  // The month combos on `page`, over `hint` (in a frame named `hintFrame`
  // unless it is "").
  void AddMonths(QGroupBox* page, const QString& hint, const QString& hintFrame);
  // 上一步 (running `previous`), 下一步 (`next`) and the cancel button (named
  // `cancelName`) under the step list and the pages; answers the cancel
  // button.
  QPushButton* AddButtons(const QString& cancelName, const std::function<void()>& next,
                          const std::function<void()>& previous);
  // The combos offer the year's months, the end following the start.
  void FillMonths();
  // Shows a page: 上一步 from the second on, 完成 on the last.
  void ShowPage(int page);
  int PageIndex() const { return page_; }
  // The finish: the wizard is accepted with its choices.
  void Finish();
  // The first month and the last (1 to 12) the combos give.
  int MonthStart() const;
  int MonthEnd() const;

  void keyPressEvent(QKeyEvent* event) override;

  LedgerEnv& env_;

 private:
  QString funcId_;
  std::function<void(const QString&)> release_;
  ReporterSlot reporter_{this};
  int page_ = 0;
  bool finished_ = false;
  QStackedWidget* pages_;
  statswnd::StepList* steps_;
};

}  // namespace books
