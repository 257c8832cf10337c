// The conditions of the balance table as its condition window holds them,
// their checks with the window's messages, and how they become the engine's
// fields. Window-free, so the checks are tested without the dialog.
#pragma once

#include <QList>
#include <QString>

#include "outside/LedgerRecords.h"

class EngineReporter;
class LedgerEnv;
class Yeb;

struct YebConditions {
  QString monthStart, monthEnd;  // month texts of the login year ("2025.03")
  QString kmStart, kmEnd;        // account code or name; "" = open
  QString gradeStart = QStringLiteral("1"), gradeEnd = QStringLiteral("1");  // "" with allEnd
  QString yeStart, yeEnd;        // balance bounds as typed; "" = none
  QString kmClass;               // class name; "" = all
  QString currency;              // currency entry; its text up to the first blank is the name
  bool allEnd = false;           // end accounts only
  bool include = false;          // include unposted vouchers

  // Which control a failed check points at.
  enum class Field { None, Month, Grade, Balance, KmStart, KmEnd };
};

// The saved condition "ZYE": the twelve fields in the window's order, the
// flags as "true" or "false", and back onto `c` (a later item of a number
// wins; what the items leave out stays).
QList<CondItem> YebItems(const YebConditions& c);
void YebFromItems(const QList<CondItem>& items, YebConditions& c);

// The checks of 确认 in order. A failure is said through `reporter`
// (caption "提示信息") and answered with the field to focus; the account
// boxes that passed keep their resolved codes. Grades compare as numbers.
YebConditions::Field CheckYebConditions(LedgerEnv& env, YebConditions& c, EngineReporter& reporter);

// The month number (1..12) of a month text of the login year; 0 when the
// text names none.
int MonthOfText(LedgerEnv& env, const QString& text);

// Sets the engine's fields from checked conditions. A bound of 0 is no
// bound, as for the engine.
void ApplyYebConditions(LedgerEnv& env, const YebConditions& c, Yeb& yeb);
