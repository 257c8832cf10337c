// The aging conditions' objects and checks; see PartnerAgeConditions.h.
#include "partner/PartnerAgeConditions.h"

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "partner/PartnerDun.h"
#include "partner/PartnerQuery.h"

namespace partner {
namespace {

// Turns the aging condition window's input into a checked query and supplies its lists. Each
// object kind maps to one archive through ArchiveOf, which AgeObjectItems reads for the object
// list, while LookupAgeObject sends typed text to the lookup of the same kind. CheckAgeConditions
// resolves the typed start and end that way, then checks their order and the cut-off date, and
// hands over a finished AgeChoice. An empty string stands for "not typed" or "not found"
// throughout, so the two are told apart by testing the typed text first.
Side SideOfKind(AgeKind kind) { return kind == AgeKind::Customer ? Side::Customer : Side::Supplier; }

// The archive of a kind's objects: table, code and name columns, and
// whether an upper bound takes in the codes below it.
struct Archive {
  const char* table;
  const char* code;
  const char* name;
  bool prefix;
};

// The names are fixed literals because table and column names cannot be bound as parameters;
// AgeObjectItems puts them into its SQL text and binds just the codes. Both head office and
// partner read the partner archive, and both salesman kinds read Person.
Archive ArchiveOf(AgeKind kind, AgeObject object) {
  const bool cus = kind == AgeKind::Customer;
  switch (object) {
    case AgeObject::Partner:
    case AgeObject::HeadOffice:
      return cus ? Archive{"Customer", "cCusCode", "cCusAbbName", false}
                 : Archive{"Vendor", "cVenCode", "cVenAbbName", false};
    case AgeObject::Salesman:
    case AgeObject::SupervisingSalesman:
      return {"Person", "cPersonCode", "cPersonName", false};
    case AgeObject::PartnerClass:
      return cus ? Archive{"CustomerClass", "cCCCode", "cCCName", true}
                 : Archive{"VendorClass", "cVCCode", "cVCName", true};
    case AgeObject::District:
      return {"DistrictClass", "cDCCode", "cDCName", true};
    case AgeObject::Department:
    case AgeObject::SupervisingDept:
      return {"Department", "cDepCode", "cDepName", true};
  }
  // Reached only by a value outside the enumeration, since every kind returns inside the switch.
  return {"Customer", "cCusCode", "cCusAbbName", false};
}

}  // namespace

std::vector<AgeObjectEntry> AgeObjectEntries(LedgerEnv& env, AgeKind kind) {
  const bool cus = kind == AgeKind::Customer;
  const QString side = cus ? QStringLiteral("客户") : QStringLiteral("供应商");
  std::vector<AgeObjectEntry> out{{AgeObject::Partner, side, side}};
  const Archive classes = ArchiveOf(kind, AgeObject::PartnerClass);
  // One row is enough to offer the class kind; a side without classes goes straight from the
  // partner entry to the head office.
  if (env.Conn().Exists(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(classes.table))))
    out.push_back({AgeObject::PartnerClass, side + QStringLiteral("分类"), side + QStringLiteral("分类")});
  // The head offices are partners: their list is captioned by the side.
  out.push_back({AgeObject::HeadOffice, side + QStringLiteral("总公司"), side});
  // These kinds do not depend on the side, so list text and heading are the same word.
  for (const auto& [object, entry] :
       {std::pair{AgeObject::District, "地区分类"}, std::pair{AgeObject::Department, "部门"},
        std::pair{AgeObject::SupervisingDept, "主管部门"}, std::pair{AgeObject::Salesman, "业务员"},
        std::pair{AgeObject::SupervisingSalesman, "主管业务员"}})
    out.push_back({object, QString::fromUtf8(entry), QString::fromUtf8(entry)});
  return out;
}

// The result is a code, whatever was typed. A new object kind needs a case here and in ArchiveOf,
// or it falls through to "" and is refused as not found.
QString LookupAgeObject(LedgerEnv& env, AgeKind kind, AgeObject object, const QString& text) {
  switch (object) {
    case AgeObject::Partner:
    case AgeObject::HeadOffice:
      return LookupDw(env, SideOfKind(kind), text.trimmed());
    case AgeObject::Salesman:
    case AgeObject::SupervisingSalesman:
      return LookupSalesman(env, text);
    case AgeObject::PartnerClass:
      return LookupDwClass(env, SideOfKind(kind), text.trimmed());
    case AgeObject::District:
      return LookupDistrict(env, text);
    case AgeObject::Department:
    case AgeObject::SupervisingDept:
      return LookupBm(env, text);
  }
  return {};
}

std::vector<AgeObjectItem> AgeObjectItems(LedgerEnv& env, AgeKind kind, AgeObject object,
                                          const QString& start, const QString& end) {
  const Archive a = ArchiveOf(kind, object);
  const QString code = QLatin1String(a.code);
  // The constant condition lets each bound be appended with AND, whether none, one or both are
  // given.
  QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE 1 = 1")
                    .arg(code, QLatin1String(a.name), QLatin1String(a.table));
  QVariantList params;
  if (!start.isEmpty()) {
    sql += QStringLiteral(" AND %1 >= ?").arg(code);
    params << start;
  }
  if (!end.isEmpty()) {
    // A class's end takes the classes below it: a range, which takes the
    // code as text where a LIKE pattern would read its '_' and '%'.
    const CodeRules::SqlPredicate e = a.prefix
                                          ? CodeRules::UpToWithSubs(code, end)
                                          : CodeRules::SqlPredicate{code + QStringLiteral(" <= ?"), {end}};
    // The parameters are positional: the start's value goes in first, then those of the end's
    // predicate, in the order their marks appear in the text.
    sql += QStringLiteral(" AND ") + e.text;
    params += e.params;
  }
  sql += QStringLiteral(" ORDER BY ") + code;
  std::vector<AgeObjectItem> out;
  auto rs = env.Conn().OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) out.push_back({rs->Fields(0).toString(), rs->Fields(1).toString()});
  return out;
}

// Stops at the first refusal and builds the result in a local, so `out` keeps its old content
// unless everything passes. perAccount and bounds are not set here and stay at their defaults,
// false and empty.
AgeCheck CheckAgeConditions(LedgerEnv& env, AgeKind kind, const AgeConditions& in, AgeChoice& out) {
  AgeChoice c;
  if (!in.startText.trimmed().isEmpty()) {
    c.start = LookupAgeObject(env, kind, in.object, in.startText);
    if (c.start.isEmpty())
      return {QStringLiteral("起始分析对象输入有误！"), EngineReporter::Icon::Information, 1};
  }
  // Outside range mode a leftover end text is ignored, not refused.
  if (in.rangeMode && !in.endText.trimmed().isEmpty()) {
    c.end = LookupAgeObject(env, kind, in.object, in.endText);
    if (c.end.isEmpty())
      return {QStringLiteral("终止分析对象输入有误！"), EngineReporter::Icon::Information, 2};
  }
  // Compares the resolved codes as text, not what was typed, so a start and end given by name are
  // ordered by their codes.
  if (!c.start.isEmpty() && !c.end.isEmpty() && c.start > c.end)
    return {QStringLiteral("起始分析对象应小于等于终止分析对象！"), EngineReporter::Icon::Information, 1};
  const QString date = in.dateText.trimmed();
  if (date.isEmpty()) return {QStringLiteral("日期不能为空!"), EngineReporter::Icon::Error, 3};
  if (!env.CheckDate(date)) return {QStringLiteral("日期非法!"), EngineReporter::Icon::Error, 3};
  QDate cutoff;
  const QString refused = CheckCutoff(env, date, cutoff);
  if (!refused.isEmpty()) return {refused, EngineReporter::Icon::Warning, 3};
  AgeQuery& q = c.query;
  q.kind = kind;
  q.object = in.object;
  q.account = in.account;
  q.cutoff = cutoff;
  q.start = c.start;
  // Only an end typed alone makes the first fill a range; with a start the
  // fill is of that object, the list holding the range for 全部.
  q.end = c.end;
  // Start "01" with end "05" gives range false and a first fill for "01"; an empty start with end
  // "05" gives range true, everything up to "05".
  q.range = c.start.isEmpty() && !c.end.isEmpty();
  q.byVoucherDate = !in.byBillDate;
  q.unclearedOnly = in.unclearedOnly;
  q.includeUnposted = in.includeUnposted;
  c.currencyText = in.currency;
  // The home currency's name, like an empty choice, becomes an empty query currency, which takes
  // every line; currencyText still keeps the name as chosen.
  c.foreign = !in.currency.isEmpty() && in.currency != env.Options().CurName();
  q.currency = c.foreign ? in.currency : QString();
  out = c;
  return {};
}

}  // namespace partner
