// The frame of the multi-column batch print dialogs; see KeyedPrnDialog.h.
#include "books/ui/KeyedPrnDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <array>

#include "books/Mmxz.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WindowBusy.h"

namespace books {

// Builds and runs a batch print dialog in one of two kinds, Keyed or General, which differ in the
// order of their check boxes and buttons and in the analysis choice. MakeBoxes creates the widgets
// and records the kind; AddMonthRow, LayOut and SetUpBatchBoxes work on those widgets, so they
// must come after it. SetUpBatchBoxes fills the month lists and ties the boxes to one another. A
// press of the print or preview button goes to the caller's callback, which can wrap its work in
// RunPrint and report through Progress; both write to the same info label.
KeyedPrnDialog::KeyedPrnDialog(LedgerEnv& env, const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent), env_(env) {
  setObjectName(name);
  setWindowTitle(title);
}

// Qt's default tab order follows creation order, so the two kinds create their boxes and buttons
// in different sequences. LayOut repeats the same sequences; change both together.
void KeyedPrnDialog::MakeBoxes(Kind kind) {
  kind_ = kind;
  const auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };
  cboMonthStart = new QComboBox(this);
  named(cboMonthStart, "cboMonthStart");
  cboMonthEnd = new QComboBox(this);
  named(cboMonthEnd, "cboMonthEnd");
  if (kind == Kind::Keyed) {
    opt1 = new QRadioButton(QStringLiteral("余额分析"), this);
    named(opt1, "opt1");
    opt2 = new QRadioButton(QStringLiteral("金额分析"), this);
    named(opt2, "opt2");
    opt1->setChecked(true);
  }
  const auto check = [this, &named](QCheckBox*& box, const QString& text, const char* name) {
    box = new QCheckBox(text, this);
    named(box, name);
  };
  const auto allNone = [&] { check(chkAllNone, QStringLiteral("无期初余额,本期无发生也打"), "chkAllNone"); };
  const auto haveQc = [&] { check(chkHaveQc, QStringLiteral("有期初余额但本期无发生也打印"), "chkHaveQc"); };
  if (kind == Kind::Keyed) {
    allNone();
    haveQc();
  } else {
    haveQc();
    allNone();
  }
  check(chkLastPage, QStringLiteral("若最后一页未满页也打印"), "chkLastPage");
  const auto button = [this](QPushButton*& b, const QString& text) { b = new QPushButton(text, this); };
  if (kind == Kind::General) button(cmdSetup, QStringLiteral("设置"));
  button(cmdCommit, QStringLiteral("打印"));
  button(cmdPreview, QStringLiteral("预览"));
  if (kind == Kind::Keyed) button(cmdSetup, QStringLiteral("设置"));
  button(cmdExit, QStringLiteral("取消"));
  lblInfo = new QLabel(this);
  named(lblInfo, "lblInfo");
}

// With `oneCell` both months share column 1; otherwise they spread over columns 1 to 3, so the
// grid's other rows must allow for that.
void KeyedPrnDialog::AddMonthRow(QWidget* range, QGridLayout* grid, int row, bool oneCell) {
  grid->addWidget(new QLabel(QStringLiteral("月份"), range), row, 0);
  if (oneCell) {
    auto* months = new QHBoxLayout;
    months->addWidget(cboMonthStart);
    months->addWidget(new QLabel(QStringLiteral("—"), range));
    months->addWidget(cboMonthEnd);
    grid->addLayout(months, row, 1);
    return;
  }
  grid->addWidget(cboMonthStart, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("—"), range), row, 2);
  grid->addWidget(cboMonthEnd, row, 3);
}

// `run` and `setup` are copied into the connections, so whatever they refer to must live as long
// as the dialog's buttons can be pressed.
void KeyedPrnDialog::LayOut(QGroupBox* range, const std::function<void(PrintMode)>& run,
                            const std::function<void()>& setup) {
  auto* left = new QVBoxLayout;
  left->addWidget(range);
  // The analysis frame appears only when MakeBoxes made the radio buttons, which it does for
  // Keyed.
  if (opt1) {
    auto* analysis = new QGroupBox(QStringLiteral("分析方式"), this);
    auto* opts = new QHBoxLayout(analysis);
    opts->addWidget(opt1);
    opts->addWidget(opt2);
    left->addWidget(analysis);
  }
  const bool keyed = kind_ == Kind::Keyed;
  for (QCheckBox* c : {keyed ? chkAllNone : chkHaveQc, keyed ? chkHaveQc : chkAllNone, chkLastPage})
    left->addWidget(c);
  left->addWidget(lblInfo);
  auto* buttons = new QVBoxLayout;
  const std::array<QPushButton*, 4> order = keyed ? std::array{cmdCommit, cmdPreview, cmdSetup, cmdExit}
                                                  : std::array{cmdSetup, cmdCommit, cmdPreview, cmdExit};
  for (QPushButton* b : order) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);

  connect(cmdCommit, &QPushButton::clicked, this, [run] { run(PrintMode::Print); });
  connect(cmdPreview, &QPushButton::clicked, this, [run] { run(PrintMode::Preview); });
  connect(cmdSetup, &QPushButton::clicked, this, setup);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void KeyedPrnDialog::SetUpBatchBoxes(bool reopenByYear) {
  QComboBox* start = cboMonthStart;
  QComboBox* end = cboMonthEnd;
  QCheckBox* haveQc = chkHaveQc;
  QCheckBox* lastPage = chkLastPage;
  LedgerEnvWidgets::FillPeriodCombo(env_, start);
  LedgerEnvWidgets::FillPeriodCombo(env_, end);
  // Drops the entries before the start month: with start month 4, entries 2, 1 and 0 go; with 1,
  // none. Counting down keeps the remaining indexes valid. Both lists lose the same entries, so an
  // index means the same month in each, which the handlers below rely on.
  for (int i = mmxz::GetStartMonth(env_) - 2; i >= 0; --i) {
    start->removeItem(i);
    end->removeItem(i);
  }
  // The period is clamped to 1 to 12 and then made zero-based: 0 gives index 0, 13 gives 11.
  const QString login = env_.Periods().MonthText(qBound(1, env_.LoginDate().Period, 12) - 1);
  start->setCurrentText(login);
  end->setCurrentText(login);
  const bool byYear = env_.Options().DatOutStl();
  haveQc->setChecked(false);
  haveQc->setEnabled(!byYear);
  // With `reopenByYear` the box still starts disabled under the by-year option, but clearing
  // chkAllNone enables it.
  const bool lockByYear = byYear && !reopenByYear;
  // Ticking this box forces haveQc on and locks it; clearing it leaves haveQc ticked.
  connect(chkAllNone, &QCheckBox::clicked, haveQc, [haveQc, lockByYear](bool on) {
    if (on) haveQc->setChecked(true);
    haveQc->setEnabled(!on && !lockByYear);
  });
  // `toggled` also fires when the handler above ticks haveQc by code, so ticking chkAllNone ticks
  // lastPage too; `clicked` would miss that.
  connect(haveQc, &QCheckBox::toggled, lastPage, [lastPage](bool on) {
    if (on) lastPage->setChecked(true);
  });
  // Keeps the range ordered by moving the other end: picking entry 5 with the end at 3 moves the
  // end to 5. `activated` fires only on a user's pick, so the two handlers don't set each other
  // off.
  connect(start, &QComboBox::activated, end, [end](int i) {
    if (i > end->currentIndex()) end->setCurrentIndex(i);
  });
  connect(end, &QComboBox::activated, start, [start](int i) {
    if (i < start->currentIndex()) start->setCurrentIndex(i);
  });
}

std::function<void(const QString&)> KeyedPrnDialog::Progress() {
  return [this](const QString& t) {
    lblInfo->setText(t);
    // setText only schedules a paint; repaint draws at once, even while a print keeps the event
    // loop from running.
    lblInfo->repaint();
  };
}

// A std::exception from `print` is logged and handed to `tell` as text, not passed on. `busy`
// lasts until the return, so `tell` runs while it is still held.
void KeyedPrnDialog::RunPrint(const std::function<void()>& print,
                              const std::function<void(const QString&)>& tell) {
  WindowBusy busy(this, WindowBusy::Cursor::Wait);
  try {
    print();
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    tell(QStringLiteral("打印失败：") + QString::fromUtf8(e.what()));
  }
  // Reached after success and after a reported failure, so no old progress text stays.
  lblInfo->clear();
}

// The button and F2 both run `pick`. An empty `boxName` or `buttonName` leaves that widget without
// an object name.
QLineEdit* AddRefRow(QWidget* owner, QFormLayout* form, const QString& label,
                     const std::function<void()>& pick, const QString& boxName, const QString& buttonName) {
  auto* row = new QHBoxLayout;
  auto* box = new QLineEdit(owner);
  if (!boxName.isEmpty()) box->setObjectName(boxName);
  auto* ref = new QPushButton(QStringLiteral("..."), owner);
  if (!buttonName.isEmpty()) ref->setObjectName(buttonName);
  ref->setMaximumWidth(28);
  QObject::connect(ref, &QPushButton::clicked, owner, pick);
  // The widget context limits F2 to the box with the focus, so several such rows in one window
  // don't compete for the key.
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F2), box, nullptr, nullptr, Qt::WidgetShortcut),
                   &QShortcut::activated, owner, pick);
  row->addWidget(box);
  row->addWidget(ref);
  form->addRow(label, row);
  return box;
}

}  // namespace books
