// The parts the condition windows of the keyed multi-column ledgers (the
// department's, the person's, the project's) share: the frame 分析方式 with
// 余额分析 and 金额分析, and the showing of months, analysis and include box.
#pragma once

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QRadioButton;
class QWidget;

namespace books {

// The widgets the parts fill.
struct MultiCondBoxes {
  QComboBox* monthStart = nullptr;
  QComboBox* monthEnd = nullptr;
  QRadioButton* balance = nullptr;  // opt1, 余额分析
  QRadioButton* amount = nullptr;   // opt2, 金额分析
  QCheckBox* include = nullptr;
};

// The frame 分析方式 in `row` of `grid`, over both columns: opt1 余额分析
// (chosen) beside opt2 金额分析.
void AddAnalysisFrame(QWidget* owner, QGridLayout* grid, int row, QRadioButton*& opt1, QRadioButton*& opt2);

// The boxes show months `m1` to `m2` (positions in `months`, 1 the first;
// 0 leaves a box as it is), the analysis and the include box.
void ShowMultiCond(const MultiCondBoxes& boxes, const QStringList& months, int m1, int m2, bool amount,
                   bool include);

}  // namespace books
