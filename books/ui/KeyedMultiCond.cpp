// The shared parts of the keyed multi-column condition windows; see
// KeyedMultiCond.h.
#include "books/ui/KeyedMultiCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace books {

void AddAnalysisFrame(QWidget* owner, QGridLayout* grid, int row, QRadioButton*& opt1, QRadioButton*& opt2) {
  auto* frame = new QGroupBox(QStringLiteral("分析方式"), owner);
  opt1 = new QRadioButton(QStringLiteral("余额分析"), frame);
  opt1->setObjectName(QStringLiteral("opt1"));
  opt2 = new QRadioButton(QStringLiteral("金额分析"), frame);
  opt2->setObjectName(QStringLiteral("opt2"));
  opt1->setChecked(true);
  auto* opts = new QHBoxLayout(frame);
  opts->addWidget(opt1);
  opts->addWidget(opt2);
  grid->addWidget(frame, row, 0, 1, 2);
}

void ShowMultiCond(const MultiCondBoxes& boxes, const QStringList& months, int m1, int m2, bool amount,
                   bool include) {
  // A month text not listed leaves a box that cannot be typed into as it is.
  boxes.monthStart->setCurrentText(months.value(m1 - 1));
  boxes.monthEnd->setCurrentText(months.value(m2 - 1));
  boxes.balance->setChecked(!amount);
  boxes.amount->setChecked(amount);
  boxes.include->setChecked(include);
}

}  // namespace books
