// Module YhPubMod on edit boxes: the calendar under a date box and the
// keystroke filters of date and voucher-number boxes.
#pragma once

class LedgerEnv;
class QLineEdit;
class QWidget;

namespace YhPubMod {

// Opens the calendar right under the box (shifted by dx, dy pixels), puts
// the chosen date into the box in the ledger's date form and gives the box
// the focus back.
void ShowCalendar(LedgerEnv& env, QLineEdit* box, QWidget* owner, int dx = 0, int dy = 0);

// Filters the box's keys by DateKeyPress / NumKeyPress from now on.
void InstallDateKeyFilter(QLineEdit* box);
void InstallNumKeyFilter(QLineEdit* box, int byteLimit, bool nonNegative = true);

}  // namespace YhPubMod
