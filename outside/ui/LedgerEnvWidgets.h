// The ledger environment's services that work on a window's controls: the
// date-box check and the account list filler. The rules themselves live in
// LedgerEnv (StrToDate, KmComboItems); these only read and fill widgets.
#pragma once

#include <QString>

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QLineEdit;

namespace LedgerEnvWidgets {

// Message shown when a date box holds no date.
QString BadDateText();

// True when the box holds a date in an accepted form. Otherwise tells the
// user through `reporter` (BadDateText under "提示信息"; null says nothing),
// selects the text and puts the focus back into the box; answers false.
bool CheckDateBox(const LedgerEnv& env, QLineEdit* box, EngineReporter* reporter);

// Fills the combo with "code name" entries of the accounts of `kind`
// (LedgerEnv::KmComboItems) and selects the first one.
void FillKmCombo(LedgerEnv& env, QComboBox* combo, int kind = 0, const QString& itemClass = {},
                 bool endOnly = false);

}  // namespace LedgerEnvWidgets
