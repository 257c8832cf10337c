// Runs of a keyed batch print window (a department or project three-column
// batch) over a chosen span of months, each bounded in time and checked for
// its end, its ledgers and what it said.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include "dept/ui/KeyedBatchDialog.h"
#include "printctl/TablePrintControl.h"
#include "support/MessageRecorder.h"

struct BatchWindowCase {
  int m1, m2;
  dept::BatchEnd end;
  int ledgers;
  const char* message;  // the messages the run showed, joined by "|"
};

// Each case's months chosen in `dlg`, its run printed into `pdf`; a bound
// a busy machine keeps (the run's reads take milliseconds).
inline void ExpectBatchWindowRuns(dept::KeyedBatchDialog& dlg, const QList<BatchWindowCase>& cases,
                                  const QString& pdf) {
  for (const BatchWindowCase& k : cases) {
    dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(k.m1));
    dlg.cboMonthEnd->setCurrentIndex(dlg.cboMonthEnd->findData(k.m2));
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    MessageRecorder messages;
    QElapsedTimer clock;
    clock.start();
    const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
    EXPECT_LT(clock.elapsed(), 5000) << k.m1;
    EXPECT_EQ(out.end, k.end) << k.m1;
    EXPECT_EQ(out.ledgers, k.ledgers) << k.m1;
    EXPECT_EQ(messages.Texts().join(QLatin1Char('|')), QString::fromUtf8(k.message)) << k.m1;
  }
}
