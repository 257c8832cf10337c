// The partner windows' month pair; see PartnerMonths.h.
#include "partner/ui/PartnerMonths.h"

#include <QComboBox>
#include <algorithm>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace partner {

// The two lists keep each other in order as the user picks: with 3 to 5 shown, a start of 7 gives
// 7 to 7, and an end of 2 gives 2 to 2. Changes made from code do not fire QComboBox::activated,
// so the handlers cannot call each other.
void SetUpMonthRange(LedgerEnv& env, QComboBox* start, QComboBox* end) {
  LedgerEnvWidgets::FillMonthCombo(env, start);
  LedgerEnvWidgets::FillMonthCombo(env, end);
  // A login period outside 1 to 12 is pulled to the nearest month, so period 13 selects index 11.
  const int login = std::clamp(env.LoginDate().Period, 1, 12) - 1;
  start->setCurrentIndex(login);
  end->setCurrentIndex(login);
  QObject::connect(start, &QComboBox::activated, end, [start, end] {
    if (end->currentIndex() < start->currentIndex()) end->setCurrentIndex(start->currentIndex());
  });
  QObject::connect(end, &QComboBox::activated, start, [start, end] {
    if (end->currentIndex() < start->currentIndex()) start->setCurrentIndex(end->currentIndex());
  });
}

}  // namespace partner
