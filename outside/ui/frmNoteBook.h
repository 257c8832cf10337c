// 记事簿: the operator's own notes, a day at a time, opened on the business
// date of the login. A note changed is kept when another day is chosen and
// when the window closes, so that nothing typed is lost.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class DbConnection;
class QCalendarWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmNoteBook : public QDialog {
  Q_OBJECT
 public:
  // `sys` is the system database, which must outlive the window.
  frmNoteBook(DbConnection& sys, const QString& userId, const QString& userName, const QDate& today,
              QWidget* parent = nullptr);

  // Shows the note of `date`, keeping the note shown before when it changed;
  // false (and the day unchanged) when that could not be kept.
  bool ShowDay(const QDate& date);
  // Keeps the note shown; false after the failure was said.
  bool Save();
  QDate Day() const { return day_; }

  QCalendarWidget* Calendar = nullptr;
  QPlainTextEdit* txtNote = nullptr;
  QLabel* lblDay = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  void done(int result) override;

 private:
  void MarkNoteDays();
  void Fail(const QString& what, const QString& why);

  DbConnection& sys_;
  QString userId_;
  QDate day_;
};
