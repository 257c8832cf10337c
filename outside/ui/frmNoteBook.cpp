// The note-book window; see frmNoteBook.h.
#include "outside/ui/frmNoteBook.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/NoteBook.h"
#include "outside/SysDb.h"
#include "outside/ui/ZwMainUi.h"

// Edits one user's notes by day, with a calendar beside a text field. The calendar's selection
// goes through ShowDay, which first saves a modified note under the old day and only then reads
// the new one. day_ names the day whose text is in the editor, and the document's modified flag
// decides whether leaving that day has to write. A failed save or read leaves the day where it
// was, and the calendar is set back to it.
frmNoteBook::frmNoteBook(DbConnection& sys, const QString& userId, const QString& userName,
                         const QDate& today, QWidget* parent)
    : QDialog(parent), sys_(sys), userId_(userId) {
  setObjectName(QStringLiteral("frmNoteBook"));
  setWindowTitle(QStringLiteral("记事簿 - ") + userName);
  Calendar = new QCalendarWidget(this);
  Calendar->setObjectName(QStringLiteral("Calendar"));
  Calendar->setGridVisible(true);
  Calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  Calendar->setFirstDayOfWeek(Qt::Monday);
  lblDay = new QLabel(this);
  lblDay->setObjectName(QStringLiteral("lblDay"));
  txtNote = new QPlainTextEdit(this);
  txtNote->setObjectName(QStringLiteral("txtNote"));
  cmdSave = new QPushButton(QStringLiteral("保存"), this);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdDelete = new QPushButton(QStringLiteral("删除"), this);
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  cmdClose = new QPushButton(QStringLiteral("关闭"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));

  auto* right = new QVBoxLayout;
  right->addWidget(lblDay);
  right->addWidget(txtNote, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdSave);
  buttons->addWidget(cmdDelete);
  buttons->addWidget(cmdClose);
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Calendar);
  layout->addLayout(right, 1);
  resize(720, 320);

  connect(cmdSave, &QPushButton::clicked, this, &frmNoteBook::Save);
  connect(cmdDelete, &QPushButton::clicked, this, [this] {
    if (!ZwMain::AskYesNo(QStringLiteral("删除这一天的记事吗？"), ZwMain::kCaptionInfo, this)) return;
    txtNote->clear();
    // Saved at once, because a day change or a close writes only a modified note.
    Save();
  });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] {
    if (!ShowDay(Calendar->selectedDate())) {
      // Setting the selection back would otherwise emit selectionChanged and run this handler
      // again.
      const QSignalBlocker quiet(Calendar);
      Calendar->setSelectedDate(day_);
    }
  });
  connect(Calendar, &QCalendarWidget::currentPageChanged, this, &frmNoteBook::MarkNoteDays);
  ShowDay(today.isValid() ? today : QDate::currentDate());
}

void frmNoteBook::Fail(const QString& what, const QString& why) {
  ZwMain::MsgBox(QMessageBox::Warning, what + why, ZwMain::kCaptionInfo, this);
}

bool frmNoteBook::Save() {
  // day_ stays invalid until a first read succeeds. There is then no day to write under, and true
  // lets the caller go on.
  if (!day_.isValid()) return true;
  try {
    NoteBook::Write(sys_, userId_, day_, txtNote->toPlainText());
  } catch (const DbError& e) {
    Log::Failure(glOutside, e);
    Fail(QStringLiteral("记事保存失败："), e.Text());
    return false;
  } catch (const SysDbError& e) {
    Fail(QStringLiteral("记事保存失败："), e.Text());
    return false;
  }
  // Reached only after a successful write, so a note that failed to save stays modified and is
  // tried again.
  txtNote->document()->setModified(false);
  MarkNoteDays();
  return true;
}

bool frmNoteBook::ShowDay(const QDate& date) {
  // Choosing the day already shown succeeds without a new read, which would overwrite unsaved
  // typing.
  if (!date.isValid() || date == day_) return date.isValid();
  if (txtNote->document()->isModified() && !Save()) return false;
  QString text;
  try {
    // Read before any member or widget changes, so a failure leaves day_, text and label belonging
    // together.
    text = NoteBook::Read(sys_, userId_, date);
  } catch (const DbError& e) {
    Log::Failure(glOutside, e);
    Fail(QStringLiteral("读取记事失败："), e.Text());
    return false;
  }
  day_ = date;
  txtNote->setPlainText(text);
  txtNote->moveCursor(QTextCursor::End);  // a note is added to rather than begun anew
  txtNote->document()->setModified(false);
  lblDay->setText(
      QLocale(QLocale::Chinese, QLocale::China).toString(date, QStringLiteral("yyyy年MM月dd日 dddd")));
  {
    const QSignalBlocker quiet(Calendar);
    Calendar->setSelectedDate(date);
  }
  // The blocker above also silences currentPageChanged when the date lies in another month, so the
  // marks are renewed by hand.
  MarkNoteDays();
  return true;
}

// The days of the page shown that hold a note are bold.
void frmNoteBook::MarkNoteDays() {
  // A null date clears the formats of all days, which removes the marks of notes since deleted.
  Calendar->setDateTextFormat(QDate(), QTextCharFormat());
  const QDate first(Calendar->yearShown(), Calendar->monthShown(), 1);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(0, 0, 160));
  try {
    // The page also shows days of the neighbouring months: for June the dates asked for run from
    // 25 May to 14 July.
    for (const QDate& d :
         NoteBook::NoteDays(sys_, userId_, first.addDays(-7), first.addMonths(1).addDays(13)))
      Calendar->setDateTextFormat(d, bold);
  } catch (const DbError& e) {
    Log::Failure(glOutside, e);  // only the marks are missing; the notes themselves read on
  }
}

// Closing keeps the note typed; a note that cannot be kept keeps the window.
void frmNoteBook::done(int result) {
  // 关闭, Esc and the close box all come through here; returning without the base call keeps the
  // dialog open.
  if (txtNote->document()->isModified() && !Save()) return;
  QDialog::done(result);
}
