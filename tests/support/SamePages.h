// The print tests that hold a batch to the pages it printed before: each
// case's own captured pages, as text, against what the batch prints now.
// The captured texts stay with their tests; what prints and compares them
// is here once.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>

#include "outside/LedgerEnv.h"
#include "printctl/TablePrintControl.h"
#include "support/GridText.h"
#include "support/PdfText.h"

namespace samepages {

// Saves the print setting of `format` the captured pages were printed
// with: landscape pages at full scale, which hold the amount format's
// columns side by side.
inline void SaveLandscape(LedgerEnv& env, const QString& format) {
  env.SavePrnSet(format, {QStringLiteral("9"), QStringLiteral("False"), QStringLiteral("100"),
                          QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")});
}

// A batch over the quarter: with or without its incomplete last page, by
// month or by year, from month `m1`, and the pages it printed.
struct BatchCase {
  const char* what;
  bool lastPage, byYear;
  int m1;
  const char* pages;
};

// For each of `cases` (each with `what` and `pages`), the pages
// `print(case, index)` wrote, as text, against the case's own; skipped
// when they cannot be read (pdftotext missing).
template <class Case, std::size_t N, class Print>
void ExpectSamePages(const Case (&cases)[N], Print print) {
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(cases[i].what);
    const QStringList pages = print(cases[i], static_cast<int>(i));
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(testpdf::ComparablePages(pages).toStdString(), cases[i].pages);
  }
}

// The pages a detail batch dialog `Dlg` (department, project, person) on
// `env` printed for `t` at four rows a page into the artifact `pdfName`,
// its conditions set by `prepare`; the batch must say it printed.
template <class Dlg>
QStringList PrintDetailBatch(LedgerEnv& env, const BatchCase& t, const QString& pdfName,
                             const std::function<void(Dlg&)>& prepare) {
  env.Options().SetMnyPrtLn(4);
  env.Options().SetDatOutStl(t.byYear);
  Dlg dlg(env);
  prepare(dlg);
  dlg.chkLastPage->setChecked(t.lastPage);
  const QString pdf = gridtext::Artifact(pdfName);
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  const auto out = dlg.RunBatch(false, &ctl);
  EXPECT_EQ(out.end, decltype(out.end)::Printed) << out.message.toStdString();
  return testpdf::PdfPageTexts(pdf);
}

}  // namespace samepages
