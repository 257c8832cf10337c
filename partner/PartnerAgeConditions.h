// What the customer and supplier aging conditions decide: the statistic
// objects the window lists for a side, a typed object resolved to its
// archive code, the objects of a kind for the result window's list, and
// the checks of 确定 with their messages, giving the query of the first
// fill and what the result window shows over it.
#pragma once

#include <QString>
#include <vector>

#include "outside/EngineReporter.h"
#include "partner/PartnerAge.h"

class LedgerEnv;

namespace partner {

inline const QString kAgeAllObjects = QStringLiteral("全部");

// One entry of the object kinds: its list text ("客户", "客户分类" ...) and
// the caption the result window puts over its object list.
struct AgeObjectEntry {
  AgeObject object;
  QString entry;
  QString heading;
};
// The kinds in list order; the partner classes only when the side has any.
std::vector<AgeObjectEntry> AgeObjectEntries(LedgerEnv& env, AgeKind kind);

// A typed code or name (a partner's short name too) to the object's
// archive code; "" when the archive has none. The text is bound.
QString LookupAgeObject(LedgerEnv& env, AgeKind kind, AgeObject object, const QString& text);

// The objects of a kind in code order, from `start` when given and up to
// `end` when given (a class, district or department with the ones below it).
struct AgeObjectItem {
  QString code, name;
  QString Text() const { return code + QStringLiteral("  ") + name; }
};
std::vector<AgeObjectItem> AgeObjectItems(LedgerEnv& env, AgeKind kind, AgeObject object,
                                          const QString& start, const QString& end);

// What the condition window holds when 确定 is pressed.
struct AgeConditions {
  QString account;  // the account's code
  AgeObject object = AgeObject::Partner;
  QString startText, endText;  // as typed; the end only in range mode
  bool rangeMode = false;      // 范围 ticked
  QString dateText;
  QString currency;  // the currency chosen: the home currency's name or a foreign one
  bool byBillDate = false;
  bool unclearedOnly = false;
  bool includeUnposted = false;
};

// The hand-over to the result window: the first fill's query and the
// bounds of its object list.
struct AgeChoice {
  AgeQuery query;
  QString start, end;    // the resolved codes ("" when not typed)
  QString currencyText;  // as chosen
  bool foreign = false;  // a foreign currency: the 外币金额式 style is offered and chosen
};

// A refusal of 确定: the text, its icon, and the box that takes the focus
// (1 start object, 2 end object, 3 cut-off date).
struct AgeCheck {
  QString message;
  EngineReporter::Icon icon = EngineReporter::Icon::Information;
  int focus = 0;
  bool ok() const { return message.isEmpty(); }
};
// The checks in order: the start and end objects found, the start not
// above the end, the cut-off date given, valid, from the ledger's start to
// the last day of period 12. `out` is filled when all pass.
AgeCheck CheckAgeConditions(LedgerEnv& env, AgeKind kind, const AgeConditions& in, AgeChoice& out);

}  // namespace partner
