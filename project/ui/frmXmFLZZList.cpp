// The category ledger windows' shared part; see frmXmFLZZList.h.
#include "project/ui/frmXmFLZZList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"

// Holds the steps common to both category ledgers. BuildList lays out the account box, the tools
// and the grid once; Take then copies a condition into the window's keys, brings the boxes and
// captions in line and ends in Reload. Reload locks the account box and fills the grid from the
// derived window's Read, so that window must have its own keys ready before it calls Take.
frmXmFLZZList::frmXmFLZZList(LedgerEnv& env, const QString& caption, const QString& widthsId,
                             const QString& printKey, XmZz::Layout layout, XmZz::Kind kind, QWidget* parent)
    : frmXmZZCommon(env, layout, kind, caption, widthsId, printKey, parent) {}

void frmXmFLZZList::BuildList(const QStringList& tools, QWidget* extra, const QStringList& menuKeywords) {
  MakeAccountBox();
  QList<QPair<QString, QWidget*>> keys{{QStringLiteral("科目"), cboKm_}};
  if (extra) keys.append({QString(), extra});
  BuildLedger(tools, KeyRow(keys), menuKeywords, true);
  cboKmFlag = true;
}

void frmXmFLZZList::Take(const mdlXmZ::XmFlZzCond& c) {
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  // The accounts of the class must be in the box before ShowAccount can select one of them.
  ListAccounts(18, XmClassCode);
  ShowAccount(SelKmCode);
  lblMonth_->setText(QStringLiteral("月份:") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  FormatsOf(SelKmCode);
  LoadList();
  Relayout(false);
  Reload();
}

void frmXmFLZZList::Reload() {
  // Written by the reading step and used by the row rule below it, so the read has to come first
  // within Fill.
  bool debitSide = true;
  WithKeysLocked({cboKm_}, [&] {
    Fill(
        [this, &debitSide] {
          debitSide = env_.GetKmAttr(SelKmCode, 7).toBool();
          return Read();
        },
        // One account: its side decides the closing rule of every row.
        [&debitSide](const basGrwl::AuxBalanceRow&) { return !debitSide; });
  });
}
