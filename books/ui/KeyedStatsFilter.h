// The filter dialog of the statistics windows (过滤条件): shows one row kind,
// 期初, 借方, 贷方 or 期末, in every grid, or all rows again. It keeps its last
// choice while the window is open.
#pragma once

#include <QDialog>
#include <functional>

class EngineReporter;
class QCheckBox;
class QRadioButton;
namespace books {
class KeyedStatsWindow;
}

class frmBmSzFilter : public QDialog {
  Q_OBJECT
 public:
  frmBmSzFilter(books::KeyedStatsWindow& window, QWidget* parent = nullptr);
  // The same dialog over anything else that filters: the filter in force,
  // how to apply another, and the reporter (for the wait cursor).
  frmBmSzFilter(std::function<int()> filtMode, std::function<void(int)> apply, EngineReporter& reporter,
                QWidget* parent = nullptr);

  // The filter the options give: 0 with 取消过滤 or no option, else 1 to 4.
  int ChosenMode() const;
  // 确定: applies the choice to the window unless it is in force already.
  void cmdOK_Click();

  QRadioButton* optQc;
  QRadioButton* optJf;
  QRadioButton* optDf;
  QRadioButton* optQm;
  QCheckBox* chkGL_Down;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<int()> filtMode_;
  std::function<void(int)> apply_;
  EngineReporter& reporter_;
};
