// The frame of the statistics wizards; see KeyedStatsWizard.h.
#include "books/ui/KeyedStatsWizard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "books/ui/KeyedStatsParts.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainTasks.h"

namespace books {

// Builds a step-by-step dialog and keeps the page shown, the step list and the button captions in
// agreement. A derived wizard adds its pages and then calls AddButtons before the first ShowPage,
// which works on the buttons made there and takes the last page from the pages added so far.
// AddMonths creates the two combos that FillMonths fills and that MonthStart, MonthEnd and
// DateText read. The function id is held for the life of the object and given back by the
// destructor through release_, which SetRelease may replace.
KeyedStatsWizard::KeyedStatsWizard(LedgerEnv& env, const QString& funcId, const QStringList& steps,
                                   QWidget* parent)
    : QDialog(parent), env_(env), funcId_(funcId) {
  release_ = [](const QString& id) { ZwMain::CheckTask(id, 0); };
  steps_ = new statswnd::StepList(steps, this);
  pages_ = new QStackedWidget(this);
}

// Runs however the dialog ended, so the function goes back after 取消 as well as after 完成. An empty
// id or an empty release_ gives nothing back.
KeyedStatsWizard::~KeyedStatsWizard() {
  if (!funcId_.isEmpty() && release_) release_(funcId_);
}

QGroupBox* KeyedStatsWizard::AddPage(const char* name, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title));
  box->setObjectName(QString::fromLatin1(name));
  pages_->addWidget(box);
  return box;
}

void KeyedStatsWizard::AddMonths(QGroupBox* page, const QString& hint, const QString& hintFrame) {
  cboMonthStart = new QComboBox(page);
  cboMonthStart->setObjectName(QStringLiteral("cboMonthStart"));
  cboMonthEnd = new QComboBox(page);
  cboMonthEnd->setObjectName(QStringLiteral("cboMonthEnd"));
  // The layout is installed on the page itself, so the page must not have one yet; AddPage hands
  // it over without any.
  auto* months = new QVBoxLayout(page);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(new QLabel(QStringLiteral("起始月份"), page));
  row1->addWidget(cboMonthStart, 1);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(new QLabel(QStringLiteral("终止月份"), page));
  row2->addWidget(cboMonthEnd, 1);
  months->addLayout(row1);
  months->addLayout(row2);
  if (hintFrame.isEmpty()) {
    auto* label = new QLabel(hint, page);
    label->setWordWrap(true);
    months->addWidget(label);
  } else {
    auto* frame = new QGroupBox(page);
    frame->setObjectName(hintFrame);
    auto* label = new QLabel(hint, frame);
    label->setWordWrap(true);
    (new QVBoxLayout(frame))->addWidget(label);
    months->addWidget(frame);
  }
  months->addStretch();
}

QPushButton* KeyedStatsWizard::AddButtons(const QString& cancelName, const std::function<void()>& next,
                                          const std::function<void()>& previous) {
  cmdPreStep = new QPushButton(QStringLiteral("上一步"), this);
  cmdPreStep->setObjectName(QStringLiteral("cmdPreStep"));
  cmdNextStep = new QPushButton(QStringLiteral("下一步"), this);
  cmdNextStep->setObjectName(QStringLiteral("cmdNextStep"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(cancelName);
  connect(cmdPreStep, &QPushButton::clicked, this, previous);
  connect(cmdNextStep, &QPushButton::clicked, this, next);
  // Leaves finished_ false, which is how Finished tells a cancelled wizard from a completed one.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(steps_);
  top->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdPreStep);
  buttons->addWidget(cmdNextStep);
  buttons->addWidget(cancel);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top, 1);
  v->addLayout(buttons);
  return cancel;
}

void KeyedStatsWizard::FillMonths() {
  LedgerEnvWidgets::FillMonthCombo(env_, cboMonthStart);
  connect(cboMonthStart, &QComboBox::currentIndexChanged, this,
          [this] { LedgerEnvWidgets::SyncMonthRange(env_, cboMonthStart, cboMonthEnd); });
  cboMonthStart->setCurrentIndex(0);
  // Called outright because setCurrentIndex(0) sends no signal when the first entry is already
  // current, and the end combo would then stay unfilled.
  LedgerEnvWidgets::SyncMonthRange(env_, cboMonthStart, cboMonthEnd);
}

void KeyedStatsWizard::ShowPage(int page) {
  page_ = page;
  pages_->setCurrentIndex(page);
  cmdPreStep->setVisible(page > 0);
  // With three pages, page 2 reads 完成, and going back to page 1 restores 下一步.
  cmdNextStep->setText(page == pages_->count() - 1 ? QStringLiteral("完成") : QStringLiteral("下一步"));
  steps_->Show(page);
}

void KeyedStatsWizard::Finish() {
  // Set before accept(), so that code run by the dialog's closing already sees the wizard as
  // finished.
  finished_ = true;
  accept();
}

int KeyedStatsWizard::MonthStart() const { return cboMonthStart->currentIndex() + 1; }

// The end combo counts from the start month: start index 2 is month 3, and end index 4 then gives
// month 7. An end combo with no selection (-1) counts as 0, so the range is the start month alone.
int KeyedStatsWizard::MonthEnd() const { return MonthStart() + std::max(0, cboMonthEnd->currentIndex()); }

QString KeyedStatsWizard::DateText() const {
  return cboMonthStart->currentText() + QLatin1Char('-') + cboMonthEnd->currentText();
}

void KeyedStatsWizard::keyPressEvent(QKeyEvent* event) {
  // Esc with a modifier held does nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() != Qt::NoModifier) return;
  QDialog::keyPressEvent(event);
}

}  // namespace books
