// Runs of a keyed batch print window (a department or project three-column
// batch) over a chosen span of months, each bounded in time and checked for
// its end, its ledgers and what it said; and its runs without its print
// templates.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "dept/ui/KeyedBatchDialog.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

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

// Runs of `dlg` as from a copy of the program without its print templates
// (no rep/ folder beside it), or with the ledgers' template unreadable or
// not a template: each is refused with one error box naming the file, asks
// nothing, prints nothing and writes no document. Every box is answered by
// a watch bounded in time, so that a run that would ask or wait fails
// rather than hangs.
inline void ExpectRunsRefusedWithoutTemplates(dept::KeyedBatchDialog& dlg, LedgerEnv& env, const QString& pdf) {
  struct Case {
    const char* what;
    bool preview;
    std::function<void(const QString& rep)> lay;  // lays out the program's rep/ folder
    const char* said;                             // before the template's path
  };
  const Case cases[] = {
      {"no rep/ folder", false, [](const QString&) {}, "打印模板文件不存在："},
      {"no rep/ folder, previewed", true, [](const QString&) {}, "打印模板文件不存在："},
      {"the template a folder", false,
       [](const QString& rep) { QDir().mkpath(rep + QStringLiteral("/auxledger.rep")); }, "打印模板文件无法读取："},
      {"not a template", false,
       [](const QString& rep) {
         QDir().mkpath(rep);
         QFile f(rep + QStringLiteral("/auxledger.rep"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("height ten\n");
       },
       "打印模板文件格式不正确："},
  };
  const PathInfo kept = env.Paths();
  const auto restore = qScopeGuard([&] {
    env.Paths() = kept;
    ZwMain::SetQuestionHook({});
  });
  for (const Case& k : cases) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString rep = program.filePath(QStringLiteral("rep"));
    k.lay(rep);
    env.Paths().ProgPath = program.path() + QLatin1Char('/');
    env.Paths().RepPath = rep + QLatin1Char('/');
    QStringList asked;
    ZwMain::SetQuestionHook([&asked](const QString& text, const QString&) {
      asked << text;
      return false;
    });
    QString said;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    auto box = WhenShows<QMessageBox>([&](QMessageBox* b) {
      said = b->text();
      icon = b->icon();
      b->button(QMessageBox::Ok)->click();
    });
    QString other;  // a second window, answered so that the run goes on to its end
    auto more = WhenRefShows([&other](QWidget* w) {
      other = w->windowTitle();
      modalanswer::Close(w);
    });
    QFile::remove(pdf);
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    const dept::BatchOutcome out = dlg.RunBatch(k.preview, &ctl);
    const QString expected =
        QString::fromUtf8(k.said) + QDir::toNativeSeparators(rep + QStringLiteral("/auxledger.rep")) +
        QStringLiteral("，不能打印。");
    EXPECT_TRUE(box->shown) << k.what;
    EXPECT_EQ(said, expected) << k.what;
    EXPECT_EQ(icon, QMessageBox::Critical) << k.what;
    EXPECT_EQ(other, QString()) << k.what;
    EXPECT_EQ(asked, QStringList()) << k.what;
    EXPECT_EQ(out.end, dept::BatchEnd::Failed) << k.what;
    EXPECT_EQ(out.message, expected) << k.what;
    EXPECT_EQ(out.ledgers, 0) << k.what;
    EXPECT_FALSE(QFile::exists(pdf)) << k.what;
    EXPECT_TRUE(dlg.LastPdf().isEmpty()) << k.what;
    EXPECT_TRUE(dlg.cmdPrint->isEnabled()) << k.what;
  }
}
