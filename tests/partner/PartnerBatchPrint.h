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

// The books printed (expected `books`, one page each) and the pages' texts;
// empty when the text tool is missing.
inline QStringList PrintBatch(partner::FrmZBPrint& w, const QString& pdfName, int books) {
  const QString pdf = Artifact(pdfName);
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  MessageRecorder messages;
  EXPECT_EQ(w.RunPrint(false, &ctl), books) << messages.Texts().join(' ').toStdString();
  EXPECT_EQ(w.LastPages(), books);
  return testpdf::PdfPageTexts(pdf);
}

}  // namespace partnertest
