// Runs a partner batch print into a PDF of the artifacts folder and reads
// its pages back, for the batch print tests of both kinds of book.
#pragma once

#include <gtest/gtest.h>

#include <QFile>

#include "PartnerWindowText.h"
#include "partner/ui/FrmZBPrint.h"
#include "printctl/TablePrintControl.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"

namespace partnertest {

// The books printed (expected `books`) on `pages` pages (a page a book when
// -1) through `ctl` (one of its own when null), and the pages' texts;
// empty when the text tool is missing.
inline QStringList PrintBatch(partner::FrmZBPrint& w, const QString& pdfName, int books, int pages = -1,
                              TablePrintControl* ctl = nullptr, QStringList* heard = nullptr) {
  const QString pdf = Artifact(pdfName);
  QFile::remove(pdf);
  TablePrintControl own;
  TablePrintControl& control = ctl ? *ctl : own;
  control.SetPdfOutput(pdf);
  MessageRecorder messages;
  EXPECT_EQ(w.RunPrint(false, &control), books) << messages.Texts().join(' ').toStdString();
  EXPECT_EQ(w.LastPages(), pages < 0 ? books : pages);
  if (heard) *heard = messages.Texts();
  return testpdf::PdfPageTexts(pdf);
}

}  // namespace partnertest
