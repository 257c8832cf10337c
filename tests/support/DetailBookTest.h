// What the window tests of the department, project and person detail books
// share: the program logged in over the folder's year with the folder's
// windows registered, the book opened from its menu over its answered
// condition dialog or by a drill, and a row of the book as text.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "bookframe/LedgerWindows.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ZwMainCommon.h"
#include "support/ModalAnswer.h"
#include "support/ProgramLogin.h"

namespace detailbook {

// Each book's right-click menu is the words of `all` (split at spaces)
// but those its case leaves out: a window of the book made over a new
// condition dialog, `title` naming the book in a failure.
template <class Window, class Cond, class Book>
void ExpectMenus(const QString& all, std::initializer_list<std::pair<Book, QStringList>> cases,
                 QString (*title)(Book)) {
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  for (const auto& [book, left] : cases) {
    Window w(env, std::make_unique<Cond>(env, book), {});
    QStringList words;
    for (const QString& word : all.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (!left.contains(word)) words << word;
    EXPECT_EQ(w.MenuKeywords(), words) << title(book).toStdString();
  }
}

// The showing the tests give a folder's openers: the window at a size.
inline std::function<void(QWidget*)> ShowAt(int width, int height) {
  return [width, height](QWidget* w) {
    w->resize(width, height);
    w->show();
  };
}

// Gives back every opener registered, the voucher's too.
inline void UnregisterAll() {
  for (const QString& name : LedgerWindows::Available()) LedgerWindows::Unregister(name);
}

// The fixture over a folder's `Fixture`: its year of lines written
// (Year), the program logged in on 20 March and the folder's windows
// registered by `RegisterWindows` (env, placer) on the program's
// environment, shown at 1280 × 560; afterwards every `Book` window of the
// kinds given deleted, every opener given back and the program logged out.
template <class Fixture, class Book, class Kind, auto RegisterWindows>
class DetailBookTest : public Fixture {
 protected:
  explicit DetailBookTest(std::initializer_list<Kind> books) : books_(books) {}
  // The folder's lines the tests read.
  virtual void Year() = 0;

  void SetUp() override {
    Fixture::SetUp();
    if (this->IsSkipped()) return;
    Year();
    programlogin::LogIn(*this->set_, 3, 20);
    if (this->HasFatalFailure()) return;
    RegisterWindows([] { return ZwMain::gLedgerEnv.get(); }, ShowAt(1280, 560));
  }
  void TearDown() override {
    for (Kind k : books_)
      while (Book* w = Book::OpenWindow(k)) delete w;
    UnregisterAll();
    programlogin::LogOut();
    Fixture::TearDown();
  }

 private:
  QList<Kind> books_;
};

// The book of `kind` a drill to `launcher` with `args` opened; null, a
// failure said, when none opened.
template <class Book, class Kind>
Book* OpenBook(const char* launcher, const QVariantMap& args, Kind kind) {
  RecordingReporter reporter;
  EXPECT_TRUE(LedgerWindows::Open(QString::fromUtf8(launcher), args, reporter)) << launcher;
  Book* w = Book::OpenWindow(kind);
  EXPECT_NE(w, nullptr) << launcher;
  return w;
}

// Row `r` of the book's `columns` columns, "|" between, the empty cells at
// its end left off.
template <class Book>
QString GridRow(Book& w, int r, int columns) {
  QStringList cells;
  for (int c = 0; c < columns; ++c) cells << w.Model().Cell(r, c);
  while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
  return cells.join(QLatin1Char('|'));
}

// The condition dialog a menu item showed, or a failure and the window
// closed.
template <class Dlg>
Dlg* ConditionDialog(QWidget* w) {
  auto* dlg = qobject_cast<Dlg*>(w);
  if (!dlg) {
    ADD_FAILURE() << "not the condition dialog: " << w->metaObject()->className();
    w->close();
  }
  return dlg;
}

// 定位 of `w` answered with `typed` in the seek window: the window's
// caption ("" when no seek window came). A key not found is said and
// leaves the seek open: both are closed, so that the test goes on.
template <class Book>
QString SeekWith(Book& w, const QString& typed) {
  QString caption;
  auto seek = WhenShows<frmQuickSeekRow>([&caption, typed](frmQuickSeekRow* dlg) {
    caption = dlg->Label1->text();
    dlg->Edit1->setText(typed);
    dlg->CheckEdit();
    {
      // Found, no message comes: the watch ends with the search.
      auto notFound = WhenShows<QMessageBox>([](QMessageBox* box) { box->close(); });
      dlg->Search();
    }
    if (dlg->isVisible()) dlg->reject();
  });
  w.rFind();
  EXPECT_TRUE(seek->shown);
  return caption;
}

}  // namespace detailbook
