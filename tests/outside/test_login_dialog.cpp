// The login window: what it offers, what it hands back, and a login driven
// through it as the program does.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "LoginFixture.h"
#include "outside/ui/LoginDialog.h"
#include "outside/ui/LoginDialogPrompt.h"
#include "support/ModalAnswer.h"

namespace {

// Choices reads the account sets and their years from the fixture's system database at the moment
// it is called, so a test that changes them must do so first. Fill types into the window's boxes,
// which are found by object name; renaming a widget in the dialog breaks these tests.
class LoginDialogTest : public LoginFixture {
 protected:
  LoginChoices Choices() {
    LoginChoices c;
    c.subSysId = QStringLiteral("GL");
    c.accountSets = SysDb::ListAccountSets(sys);
    for (const auto& set : c.accountSets) c.years.insert(set.accId, SysDb::AccountYears(sys, set.accId));
    // The 28th of February exists in each year, so moving the date changes the year alone.
    c.today = QDate(kYear + 1, 2, 28);  // a day outside every year of the set
    return c;
  }
  static void Fill(QDialog& d, const QString& user, const QString& password) {
    auto* u = d.findChild<QLineEdit*>(QStringLiteral("txtUser"));
    auto* p = d.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    // Typed keys are added to what a box holds, and a window may open with an operator already in
    // it. Only the user box is emptied, so the password box has to be empty when Fill is called.
    u->clear();
    QTest::keyClicks(u, user);
    QTest::keyClicks(p, password);
  }
};

TEST_F(LoginDialogTest, OffersTheAccountSetAndMovesTheDateIntoItsYear) {
  // This must come before Choices(), which copies the list of years into the dialog.
  SysDb::AddAccountYear(sys, QStringLiteral("001"), kYear - 1);
  LoginDialog d(Choices());
  auto* account = d.findChild<QComboBox*>(QStringLiteral("cboAccount"));
  auto* year = d.findChild<QComboBox*>(QStringLiteral("cboYear"));
  auto* date = d.findChild<QDateEdit*>(QStringLiteral("dateLogin"));
  auto* password = d.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
  // findChild gives null for an unknown name or another widget type, so stop here before the
  // pointers are used.
  ASSERT_TRUE(account && year && date && password);
  EXPECT_EQ(S(account->currentText()), "[001]示范账套");
  EXPECT_EQ(year->count(), 2);
  EXPECT_EQ(year->currentData().toInt(), kYear);  // the latest when today's year is absent
  EXPECT_EQ(date->date(), QDate(kYear, 2, 28));
  // The years run upwards: index 0 is the added kYear - 1, and the date follows from 28 February
  // of kYear to the same day a year earlier.
  year->setCurrentIndex(0);
  EXPECT_EQ(date->date(), QDate(kYear - 1, 2, 28));
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);

  Fill(d, QStringLiteral("acc"), QStringLiteral("Secret-9"));
  // The window is never run with exec(); the click alone sets the result read below.
  QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const LoginAnswer answer = d.TakeAnswer();
  EXPECT_EQ(S(answer.userId), "acc");
  EXPECT_EQ(S(answer.password), "Secret-9");
  EXPECT_EQ(S(answer.accId), "001");
  EXPECT_EQ(answer.year, kYear - 1);
  // After the answer is taken, the password no longer stands in the box.
  EXPECT_TRUE(password->text().isEmpty());

  // A picture is saved only when GL_ARTIFACTS names a folder; the test's outcome does not depend
  // on it.
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  if (!artifacts.isEmpty() && QDir().mkpath(artifacts)) {
    d.grab().save(QDir(artifacts).filePath(QStringLiteral("login_dialog.png")));
  }
}

TEST_F(LoginDialogTest, DateOutsideTheChosenYearKeepsTheWindowOpen) {
  LoginDialog d(Choices());
  Fill(d, QStringLiteral("acc"), QStringLiteral("Secret-9"));
  // The set has only kYear here, so 5 January of the next year lies outside the chosen one.
  d.findChild<QDateEdit*>(QStringLiteral("dateLogin"))->setDate(QDate(kYear + 1, 1, 5));
  QString said;
  // The click does not return while the message box is open, so its answer has to be queued
  // beforehand. The timer fires in the box's own event loop, notes the text and closes it. Without
  // a box, said stays empty and the text check fails.
  QTimer::singleShot(0, [&said] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      said = box->text();
      box->accept();
    }
  });
  QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_EQ(S(said), "操作日期不在所选会计年度内。");
  EXPECT_NE(d.result(), QDialog::Accepted);
}

// The program's road: the login object shows the window, the operator types
// and presses a button.
TEST_F(LoginDialogTest, LoginThroughTheWindowAndCancel) {
  // The session is given the prompt's address. Declared first, the prompt is destroyed after the
  // session.
  LoginDialogPrompt prompt;
  LoginSession s;
  s.SetPrompt(&prompt);
  // Set up before Login, because Login comes back only when the window has been closed.
  auto modal = WhenShows<QDialog>([](QDialog* d) {
    ASSERT_TRUE(d);
    Fill(*d, QStringLiteral("acc"), QStringLiteral("Secret-9"));
    d->findChild<QDateEdit*>(QStringLiteral("dateLogin"))->setDate(QDate(kYear, 6, 30));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  // Login reports through this argument: -1 for a login, 0 for a refusal or a cancel, with the
  // reason in ErrNumber.
  int result = 0;
  // With user, secret, set, year and date all empty, the session asks its prompt.
  s.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
  ASSERT_EQ(result, -1) << S(s.ErrDescription());
  EXPECT_EQ(s.LoginMonth(), 6);

  auto modal2 = WhenShows<QDialog>([](QDialog* d) {
    ASSERT_TRUE(d);
    // A re-login offers the previous operator again.
    EXPECT_EQ(S(d->findChild<QLineEdit*>(QStringLiteral("txtUser"))->text()), "acc");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
  });
  s.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s.ErrNumber(), 100);
  EXPECT_TRUE(s.IsLoggedIn());  // the earlier login stays
}

// 重新注册 offers the business date of the login it replaces, not the
// computer's: an operator who works on January's books on a December day
// would otherwise log in on the wrong month without noticing.
TEST_F(LoginDialogTest, ALoginAgainOffersTheBusinessDateOfTheLoginBefore) {
  LoginDialogPrompt prompt;
  LoginSession s;
  s.SetPrompt(&prompt);
  // The business date must differ from today, or a window offering the computer's date would pass
  // as well. Run on 31 January of kYear the test takes 28 February, on other days 31 January.
  const QDate business = QDate::currentDate() == QDate(kYear, 1, 31) ? QDate(kYear, 2, 28) : QDate(kYear, 1, 31);
  auto modal3 = WhenShows<QDialog>([business](QDialog* d) {
    ASSERT_TRUE(d);
    Fill(*d, QStringLiteral("acc"), QStringLiteral("Secret-9"));
    d->findChild<QDateEdit*>(QStringLiteral("dateLogin"))->setDate(business);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  int result = 0;
  s.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
  ASSERT_EQ(result, -1) << S(s.ErrDescription());

  // Noted while the window is open and compared after Login returns, when the window may be gone.
  QDate offered;
  int offeredYear = 0;
  auto modal4 = WhenShows<QDialog>([&offered, &offeredYear](QDialog* d) {
    ASSERT_TRUE(d);
    offered = d->findChild<QDateEdit*>(QStringLiteral("dateLogin"))->date();
    offeredYear = d->findChild<QComboBox*>(QStringLiteral("cboYear"))->currentData().toInt();
    const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
    if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
      d->grab().save(QDir(artifacts).filePath(QStringLiteral("login_again.png")));
    // Cancelling ends the second Login; only what the window offered matters here.
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
  });
  s.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
  EXPECT_EQ(offered, business);
  EXPECT_EQ(offeredYear, kYear);
}

}  // namespace
