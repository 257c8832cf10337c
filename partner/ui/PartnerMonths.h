// The month pair of the partner windows: both lists on the login month, and
// an end before the start moved to it (the start after the end likewise).
#pragma once

class LedgerEnv;
class QComboBox;

namespace partner {

void SetUpMonthRange(LedgerEnv& env, QComboBox* start, QComboBox* end);

}  // namespace partner
