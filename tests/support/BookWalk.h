// A user's round through a detail book opened from its menu: the filled
// grid saved as a picture, 凭证 on a line, the print into a PDF, 退出, and
// the menu once more, which must open the book again with the same rows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <functional>

#include "../books/PdfText.h"
#include "bookframe/LedgerWindows.h"
#include "outside/ui/ZwMainTasks.h"
#include "printctl/TablePrintControl.h"
#include "support/ExitInFrame.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"

namespace bookwalk {

// Takes `func` as the menu's gate does; a function still held is refused
// with a box, which is closed here and fails the test.
inline void TakeFunction(const QString& func) {
  auto refusal = WhenRefShows(
      [](QWidget* box) {
        ADD_FAILURE() << "refused: " << box->windowTitle().toStdString();
        box->close();
      },
      3);
  EXPECT_TRUE(ZwMain::CheckTask(func, -1)) << "the function is free";
  QTest::qWait(100);  // the watch runs out here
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
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(gridtext::Artifact(round.name + QStringLiteral(".png"))));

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

}  // namespace bookwalk
