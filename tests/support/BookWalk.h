// A user's round through a detail book or a multi-column ledger opened from
// its menu: the filled grid saved as a picture once the window is up and
// active, 凭证 on a line, the print into a PDF, 退出, and the menu once
// more, which must open the window again with the same rows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <functional>

#include "../books/PdfText.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainTasks.h"
#include "printctl/TablePrintControl.h"
#include "support/DetailBookTest.h"
#include "support/ExitInFrame.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/ShownShot.h"

namespace bookwalk {

// Takes `func` as the menu's gate does; a function still held is refused
// with a box, which is closed here and fails the test.
inline void TakeFunction(const QString& func) {
  // The watch ends as the gate has answered, not in a later step.
  auto refusal = WhenShows<QMessageBox>([](QMessageBox* box) {
    ADD_FAILURE() << "refused: " << box->windowTitle().toStdString() << ": " << box->text().toStdString();
    box->close();
  });
  EXPECT_TRUE(ZwMain::CheckTask(func, -1)) << "the function is free";
}

// The book the menu item `title` opens under the function `func` (taken
// first, as the menu's gate does), its condition dialog answered by
// `answer` and confirmed (refused, the dialog is cancelled); `window` finds
// the book it made, null when none.
template <class Book, class Dlg>
Book* FromMenu(const QString& title, const QString& func, const std::function<void(Dlg&)>& answer,
               const std::function<Book*()>& window) {
  TakeFunction(func);
  auto watch = WhenShows<Dlg>([answer](Dlg* dlg) {
    answer(*dlg);
    if (dlg->Confirm())
      dlg->accept();
    else
      dlg->reject();
  });
  RecordingReporter reporter;
  EXPECT_TRUE(LedgerWindows::Open(title, {{QStringLiteral("funcId"), func}}, reporter));
  EXPECT_TRUE(watch->shown);
  return window();
}

// Every cell of the book's rows, "|" between.
template <class Book>
QStringList Rows(Book& w, int columns) {
  QStringList rows;
  for (int r = 0; r < w.Model().rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << w.Model().Cell(r, c);
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

struct Round {
  QString name;           // of the picture and the PDF in the artifacts
  int columns = 0;        // of the book's model
  int voucherColumn = 0;  // the column showing "付-0001"
  int digestColumn = 0;
  QString printed;  // a figure the print shows
};

// The round on `w`, opened by `menu` (which answers its dialog the same
// way each time) and found again by `window` once closed.
template <class Book>
void Walk(Book* w, const Round& round, const std::function<Book*()>& menu,
          const std::function<Book*()>& window) {
  ASSERT_NE(w, nullptr);
  const QStringList first = Rows(*w, round.columns);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(SaveShownShot(w, gridtext::Artifact(round.name + QStringLiteral(".png"))));

  // 凭证 on the first line with a voucher hands that voucher on.
  int line = -1;
  for (int r = 0; r < w->Model().rowCount() && line < 0; ++r)
    if (!w->Model().Cell(r, round.voucherColumn).isEmpty()) line = r;
  ASSERT_GE(line, 0) << first.join('\n').toStdString();
  QVariantMap voucher;
  LedgerWindows::Register(LedgerWindows::kVoucher,
                          [&voucher](const QVariantMap& args, QObject*) { voucher = args; });
  w->Grid()->setCurrentIndex(w->Model().index(line, round.digestColumn));
  EXPECT_TRUE(w->DrillVoucher());
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(voucher);
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
  EXPECT_EQ(QStringLiteral("%1-%2").arg(keys.csign).arg(keys.inoId, 4, 10, QLatin1Char('0')),
            w->Model().Cell(line, round.voucherColumn));

  const QString pdf = gridtext::Artifact(round.name + QStringLiteral(".pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  EXPECT_TRUE(w->Print(false, &ctl));
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  if (!pages.isEmpty()) {
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(round.printed)) << all.toStdString();
  }

  QPointer<Book> gone = w;
  const ExitOutcome out = ChooseExit(w);
  EXPECT_TRUE(out.hasExit);
  EXPECT_TRUE(gone.isNull()) << "退出 closes and frees the window";
  EXPECT_EQ(window(), nullptr);

  // The menu once more: the function was given back, the same book opens.
  Book* again = menu();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Rows(*again, round.columns), first);
}

// Launch services that take every function, each taken named in `taken`.
inline mdlBmXm::LaunchServices TakingServices(QStringList* taken) {
  mdlBmXm::LaunchServices ls;
  ls.isOpen = [](const QString&) { return false; };
  ls.take = [taken](const QString& id) {
    *taken << id;
    return true;
  };
  ls.release = [](const QString&) {};
  return ls;
}

// What a walk launches a menu item with: services that take every
// function, each taken named in `taken`, and the reporter of the launch.
struct MenuLaunch {
  MenuLaunch() : services(TakingServices(&taken)) {}
  MenuLaunch(const MenuLaunch&) = delete;
  MenuLaunch& operator=(const MenuLaunch&) = delete;
  QStringList taken;
  mdlBmXm::LaunchServices services;
  RecordingReporter reporter;
};

// The ledger the menu item `bar` of `program` opened over its condition
// window, answered by `answer`; null when none opened.
template <class Ledger, class Dlg>
Ledger* Launch(const char* bar, const char* program, const mdlBmXm::LaunchServices& ls, EngineReporter& reporter,
               const std::function<void(Dlg&)>& answer) {
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QLatin1String(bar));
  EXPECT_NE(l, nullptr) << bar;
  if (!l) return nullptr;
  auto watch = WhenShows<Dlg>([answer](Dlg* d) { answer(*d); });
  EXPECT_EQ(mdlBmXm::Launch(*l, QLatin1String(program), ls, reporter), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<Ledger*>(t)) return f;
  return nullptr;
}

// Launch with the services and reporter of `launch`.
template <class Ledger, class Dlg>
Ledger* Launch(const char* bar, const char* program, MenuLaunch& launch,
               const std::function<void(Dlg&)>& answer) {
  return Launch<Ledger, Dlg>(bar, program, launch.services, launch.reporter, answer);
}

// Deletes every open `Ledger`, its pointers taken first: a window deletes
// its condition window, another top level.
template <class Ledger>
void DeleteLedgers() {
  QList<QPointer<Ledger>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<Ledger*>(w)) windows << l;
  for (const QPointer<Ledger>& w : windows)
    if (w) {
      w->bInthread = false;
      delete w.data();
    }
}

// The fixture of a multi-column walk over a folder's `Fixture` (one with
// Env()): its year written (Year, none by default), the folder's windows
// registered by `RegisterWindows` (env, placer) on the fixture's
// environment, shown at 1300 × 480, and a launch for the menu; afterwards
// every `Ledger` deleted and every opener given back.
template <class Fixture, class Ledger, auto RegisterWindows>
class MultiWalkTest : public Fixture {
 protected:
  virtual void Year() {}
  void SetUp() override {
    Fixture::SetUp();
    if (this->IsSkipped()) return;
    Year();
    RegisterWindows([this] { return &this->Env(); }, detailbook::ShowAt(1300, 480));
  }
  void TearDown() override {
    DeleteLedgers<Ledger>();
    detailbook::UnregisterAll();
    Fixture::TearDown();
  }

  MenuLaunch launch_;
};

// The round on a multi-column ledger `w` opened by `menu` (which answers
// its condition window the same way each time): 凭证 on the row that shows
// `line` among its cells, `print` writing the PDF, which shows `printed`.
template <class Ledger>
void WalkMulti(Ledger* w, const QString& name, const QString& line, const QString& printed,
               const std::function<void(Ledger&, const QString& pdf)>& print,
               const std::function<Ledger*()>& menu) {
  ASSERT_NE(w, nullptr);
  const std::string first = gridtext::Shown(w->Grid());
  EXPECT_TRUE(SaveShownShot(w, gridtext::Artifact(name + QStringLiteral(".png"))));

  ReVivo* g = w->Grid();
  int row = -1;
  for (int r = g->FixedRows(); r < g->Rows() && row < 0; ++r)
    for (int c = 0; c < g->Cols(); ++c)
      if (g->ShownText(r, c) == line) row = r;
  ASSERT_GE(row, 0) << first;
  QList<QVariantMap> vouchers;
  LedgerWindows::Register(LedgerWindows::kVoucher,
                          [&vouchers](const QVariantMap& args, QObject*) { vouchers << args; });
  g->SetRow(row);
  w->rDrillPZ();
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
  EXPECT_EQ(vouchers.size(), 1) << "the line of " << line.toStdString() << " opens its voucher";

  const QString pdf = gridtext::Artifact(name + QStringLiteral(".pdf"));
  QFile::remove(pdf);
  print(*w, pdf);
  ASSERT_TRUE(QFile::exists(pdf));
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  if (!pages.isEmpty()) {
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(printed)) << all.toStdString();
  }

  QPointer<Ledger> gone = w;
  const ExitOutcome out = ChooseExit(w);
  EXPECT_TRUE(out.hasExit);
  EXPECT_TRUE(gone.isNull()) << "退出 closes and frees the window";

  Ledger* again = menu();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(gridtext::Shown(again->Grid()), first);
}

}  // namespace bookwalk
