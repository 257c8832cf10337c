// Opening the customer and supplier books: the launcher of a book code (its
// condition form shown again while its window is open, else the function id
// taken and a new form shown), the windows a form makes, the drills between
// the balance tables and the detail ledgers, and the registration of the
// books with LedgerWindows under their titles.
#pragma once

#include <functional>

#include "books/ui/BookWindows.h"
#include "partner/PartnerQuery.h"

class LedgerEnv;
class QWidget;

namespace partner {

class FrmYETJKH;

// Whether the window of a book code is built (its menu item is offered).
bool IsBuilt(int code);

// The launcher of a query book: shows its open condition form again, or
// takes the book's function id in the program's run mode and shows a new
// form modally. The form and its window live on after the call.
void ShowDwYeMxz(LedgerEnv& env, int code, const QString& runMode, QWidget* owner,
                 const books::Placer& place);

// A new condition form of `code` holding `funcId`, whose 确定 makes its
// result window through `place`.
FrmYETJKH* MakeForm(LedgerEnv& env, int code, const QString& funcId, const QString& runMode, QWidget* owner,
                    const books::Placer& place);

// The window of `q.code` with the query loaded: the open one (found by its
// tag) or a new one over a new hidden form, which takes the book's function
// id (false, the refusal said, when the gate refuses). Answers the window.
QWidget* OpenBook(LedgerEnv& env, const PartnerQuery& q, const QString& runMode, QWidget* owner,
                  const books::Placer& place);

// Whether a batch print of 账簿打印 is built (all four are).
bool IsBuilt(const BatchItem& item);
// The launcher of a batch print: takes its function id in `runMode`, says
// the item's message when the side has no account, else shows the print
// window modally; gives the id back afterwards.
void ShowBatchPrint(LedgerEnv& env, const BatchItem& item, const QString& runMode, QWidget* owner);

// Registers every built book with LedgerWindows under its title (the
// opener runs the launcher of its code). env answers the environment at the
// time of the call (null before login); runMode is the program's ("ZW",
// "WL" ...), which decides the function ids.
void RegisterPartnerWindows(std::function<LedgerEnv*()> env, QString runMode, books::Placer place);

}  // namespace partner
