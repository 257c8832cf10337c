// The not-postable list: every unposted voucher of the chosen range with
// the reason it cannot be posted.
#pragma once

#include <QDialog>

#include "posting/PostingRange.h"

class LedgerEnv;
class QLabel;
class QTableWidget;

class frmposterror1 : public QDialog {
  Q_OBJECT

 public:
  frmposterror1(LedgerEnv& env, int period, const QList<jiz::TypeRange>& ranges, QWidget* parent = nullptr);

  QLabel* lbl2 = nullptr;  // the month
  QLabel* lbl1 = nullptr;  // the count
  QTableWidget* MSGrid1 = nullptr;
};
