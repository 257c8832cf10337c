// The login window; see LoginDialog.h.
#include "outside/ui/LoginDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the login form, keeps account set, year and date in step, and hands over what was
// entered. Changes run one way: a new set refills the years, and a new year moves the date.
// Editing the date does not change the year, so accept checks that the two agree. The caller runs
// the dialog and calls TakeAnswer once after it was accepted.
LoginDialog::LoginDialog(const LoginChoices& choices, QWidget* parent) : QDialog(parent), choices_(choices) {
  setWindowTitle(QStringLiteral("系统登录"));
  setMinimumWidth(320);
  user_ = new QLineEdit(this);
  user_->setObjectName(QStringLiteral("txtUser"));
  user_->setMaxLength(20);
  user_->setText(choices.userId);
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("txtPassword"));
  password_->setEchoMode(QLineEdit::Password);
  account_ = new QComboBox(this);
  account_->setObjectName(QStringLiteral("cboAccount"));
  for (const auto& set : choices.accountSets) {
    account_->addItem(QStringLiteral("[%1]%2").arg(set.accId, set.name), set.accId);
  }
  // When the former set is no longer offered, findData gives -1 and the first set stays selected.
  const int previous = account_->findData(choices.accId);
  if (previous >= 0) account_->setCurrentIndex(previous);
  year_ = new QComboBox(this);
  year_->setObjectName(QStringLiteral("cboYear"));
  date_ = new QDateEdit(this);
  date_->setObjectName(QStringLiteral("dateLogin"));
  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date_->setCalendarPopup(true);
  date_->setDate(OfferedDate());

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("操作员"), user_);
  form->addRow(QStringLiteral("密码"), password_);
  form->addRow(QStringLiteral("账套"), account_);
  form->addRow(QStringLiteral("会计年度"), year_);
  form->addRow(QStringLiteral("操作日期"), date_);

  ok_ = new QPushButton(QStringLiteral("确定"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("取消"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &LoginDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &LoginDialog::reject);
  // Connected only now, when the year and date fields exist and the set is selected; FillYears is
  // then called once by hand for that first selection.
  connect(account_, &QComboBox::currentIndexChanged, this, &LoginDialog::FillYears);
  connect(year_, &QComboBox::currentIndexChanged, this, &LoginDialog::YearChanged);
  FillYears();
  // The year of the choices wins over the one FillYears picked, and selecting it moves the date
  // too: year 2023 with an offered date of 2024-05-10 gives 2023-05-10.
  if (choices.year != 0 && year_->findData(choices.year) >= 0)
    year_->setCurrentIndex(year_->findData(choices.year));
  (user_->text().isEmpty() ? user_ : password_)->setFocus();
}

// Empties the field on a cancelled login too, where TakeAnswer is not called. The child widgets
// still exist here; QWidget's destructor deletes them later.
LoginDialog::~LoginDialog() { password_->clear(); }

// A login again keeps the business date the operator worked on; the first
// login of the program starts from the computer's date.
QDate LoginDialog::OfferedDate() const {
  return choices_.loginDate.isValid() ? choices_.loginDate : choices_.today;
}

void LoginDialog::FillYears() {
  year_->clear();
  // A set without an entry yields an empty list; the year combo then stays empty and accept
  // refuses the login.
  const QList<int> years = choices_.years.value(account_->currentData().toString());
  for (int y : years) year_->addItem(QString::number(y), y);
  // The offered date's year when the set has it, else the latest one.
  const int today = year_->findData(OfferedDate().year());
  if (today >= 0) {
    year_->setCurrentIndex(today);
  } else if (!years.isEmpty()) {
    year_->setCurrentIndex(year_->count() - 1);
  }
}

// The business date follows the chosen year, keeping day and month.
void LoginDialog::YearChanged() {
  const int year = year_->currentData().toInt();
  // Year 0 means no current item, as happens while FillYears clears the combo; the date is then
  // left alone.
  if (year == 0 || date_->date().year() == year) return;
  const QDate d = date_->date();
  // The day is cut to the length of the month in the new year: 2024-02-29 becomes 2023-02-28,
  // since February 29 would be an invalid date there.
  date_->setDate(QDate(year, d.month(), qMin(d.day(), QDate(year, d.month(), 1).daysInMonth())));
}

// Reports the first problem found and returns without calling the base class, so the window stays
// open with its entries kept.
void LoginDialog::accept() {
  QString problem;
  if (user_->text().trimmed().isEmpty()) {
    problem = QStringLiteral("请输入操作员。");
  } else if (account_->currentIndex() < 0) {
    problem = QStringLiteral("请选择账套。");
  } else if (year_->currentIndex() < 0) {
    problem = QStringLiteral("请选择会计年度。");
  } else if (date_->date().year() != year_->currentData().toInt()) {
    problem = QStringLiteral("操作日期不在所选会计年度内。");
  }
  if (!problem.isEmpty()) {
    QMessageBox::information(this, QStringLiteral("提示信息"), problem);
    return;
  }
  QDialog::accept();
}

// The password is copied before its field is cleared, so a second call would answer an empty one.
LoginAnswer LoginDialog::TakeAnswer() {
  LoginAnswer a;
  a.userId = user_->text().trimmed();
  a.password = password_->text();
  password_->clear();
  a.accId = account_->currentData().toString();
  a.year = year_->currentData().toInt();
  a.loginDate = date_->date();
  return a;
}
