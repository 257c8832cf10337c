// Range and grade rows of the book condition windows; see ZzCondWidgets.h.
#include "books/ui/ZzCondWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "bookframe/ui/basXDllRefs.h"
#include "outside/LedgerEnv.h"

namespace {

// Builds a code box with its lookup button and hands the box back through the reference parameter.
QHBoxLayout* AccountBox(QWidget* owner, LedgerEnv& env, QLineEdit*& box, const char* name) {
  box = new QLineEdit(owner);
  box->setObjectName(QLatin1String(name));
  // Quotes have no place in an account code or name.
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'\"]*")), box));
  auto* ref = new QPushButton(QStringLiteral("…"), owner);
  ref->setFixedWidth(28);
  // The handler captures this copy of the pointer, because the parameter refers to a variable of
  // the caller that may be gone by the time of a click. The environment is captured by reference
  // and must outlive the owner.
  QLineEdit* edit = box;
  QObject::connect(ref, &QPushButton::clicked, owner, [&env, edit, owner] {
    // The lookup talks through shared parameters: the present text goes in, and the answer is
    // taken only if IsReturn is set. A cancelled lookup leaves the box unchanged.
    env.RefPara().Viewpara1 = edit->text();
    basXDll::SetViewPara(env, nullptr, owner);
    if (env.RefPara().IsReturn) edit->setText(env.RefPara().Viewreturn1);
    edit->setFocus();
  });
  auto* h = new QHBoxLayout;
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(box);
  h->addWidget(ref);
  return h;
}

}  // namespace

// Adds three rows and leaves the counter at the next free one, so callers can go on from there.
ZzRangeControls AddRangeRows(QWidget* owner, LedgerEnv& env, QGridLayout* grid, int& row, int endGradeOnUntick) {
  ZzRangeControls c;
  grid->addWidget(new QLabel(QStringLiteral("科目"), owner), row, 0);
  grid->addLayout(AccountBox(owner, env, c.kmStart, "txtKmStart"), row, 1);
  grid->addLayout(AccountBox(owner, env, c.kmEnd, "txtKmEnd"), row++, 2);
  // Even a grade count of 0 gives the boxes a valid range of 1 to 1.
  const int grades = std::max(1, env.GradeCount());
  c.gradeStart = new QSpinBox(owner);
  c.gradeEnd = new QSpinBox(owner);
  c.gradeStart->setRange(1, grades);
  c.gradeEnd->setRange(1, grades);
  QSpinBox* start = c.gradeStart;
  QSpinBox* end = c.gradeEnd;
  // Keeps the range in order: raising the start to 3 while the end is 2 moves the end to 3 as
  // well.
  QObject::connect(start, &QSpinBox::valueChanged, owner, [end](int v) {
    end->setMinimum(v);
    if (end->value() < v) end->setValue(v);
  });
  auto* label = new QLabel(QStringLiteral("级次"), owner);
  grid->addWidget(label, row, 0);
  grid->addWidget(start, row, 1);
  grid->addWidget(end, row++, 2);
  c.allEnd = new QCheckBox(QStringLiteral("末级科目"), owner);
  c.allEnd->setObjectName(QStringLiteral("chkAllEnd"));
  // A wish for grade 5 with only 3 grades becomes 3.
  const int untick = std::clamp(endGradeOnUntick, 1, grades);
  QObject::connect(c.allEnd, &QCheckBox::toggled, owner, [label, start, end, untick](bool on) {
    label->setEnabled(!on);
    start->setEnabled(!on);
    end->setEnabled(!on);
    if (!on) {
      // The start is reset first, which lowers the minimum of the end box; otherwise a small end
      // grade could not be set.
      start->setValue(1);
      end->setValue(untick);
    }
  });
  grid->addWidget(c.allEnd, row++, 1);
  return c;
}

void AddConfirmButtons(QDialog* dialog, QGridLayout* grid, int row, const std::function<bool()>& confirm) {
  auto* buttons = new QDialogButtonBox(dialog);
  auto* ok = buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOk"));
  auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  // The function is captured by value, so a temporary lambda of the caller may end. The dialog
  // closes only when confirm answers true.
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, confirm] {
    if (confirm()) dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  grid->addWidget(buttons, row, 0, 1, 3);
}

void AddMonthRow(QWidget* owner, LedgerEnv& env, QGridLayout* grid, int& row, const QString& label, QComboBox*& start,
                 QComboBox*& end) {
  start = new QComboBox(owner);
  end = new QComboBox(owner);
  start->setObjectName(QStringLiteral("cboMonthStart"));
  end->setObjectName(QStringLiteral("cboMonthEnd"));
  for (int i = 0; i < env.Periods().Count(); ++i) {
    start->addItem(env.Periods().MonthText(i));
    end->addItem(env.Periods().MonthText(i));
  }
  // Periods count from 1 and list entries from 0: period 5 selects entry 4, and period 0 falls
  // back to the first.
  const int login = std::max(1, env.LoginDate().Period) - 1;
  start->setCurrentIndex(login);
  end->setCurrentIndex(login);
  QComboBox* s = start;
  QComboBox* e = end;
  // The activated signal comes from a user's choice and not from code, so setting the boxes by
  // program does not shift the end month.
  QObject::connect(s, &QComboBox::activated, owner, [s, e] {
    if (e->currentIndex() < s->currentIndex()) e->setCurrentIndex(s->currentIndex());
  });
  grid->addWidget(new QLabel(label, owner), row, 0);
  grid->addWidget(start, row, 1);
  grid->addWidget(end, row++, 2);
}
