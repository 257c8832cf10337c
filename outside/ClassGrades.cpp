// The class kinds' grades and end flags from their codes; see ClassGrades.h.
#include "outside/ClassGrades.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <utility>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace ClassGrades {

namespace {

// Codes one statement sets at most: well within every engine's limit of
// bound values.
constexpr qsizetype kCodesPerUpdate = 500;

}  // namespace

const Columns& Of(ArchiveKind kind) {
  const auto make = [](const char* table, const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    Columns c{QString::fromLatin1(table),
              QLatin1Char('c') + p + QStringLiteral("Code"),
              QLatin1Char('c') + p + QStringLiteral("Name"),
              QLatin1Char('i') + p + QStringLiteral("Grade"),
              QLatin1Char('b') + p + QStringLiteral("End"),
              {}};
    c.stored = QStringList{c.code, c.name, c.grade, c.end}.join(QStringLiteral(", "));
    return c;
  };
  static const Columns customer = make("CustomerClass", "CC");
  static const Columns vendor = make("VendorClass", "VC");
  static const Columns district = make("DistrictClass", "DC");
  switch (kind) {
    case ArchiveKind::VendorClasses:
      return vendor;
    case ArchiveKind::Districts:
      return district;
    default:
      return customer;
  }
}

const std::vector<ArchiveKind>& Kinds() {
  static const std::vector<ArchiveKind> kinds{ArchiveKind::CustomerClasses, ArchiveKind::VendorClasses,
                                              ArchiveKind::Districts};
  return kinds;
}

std::vector<Graded> FromCodes(QStringList codes) {
  // In code order every class comes right after its upper classes and before
  // the rest of its lower ones, so the upper classes of a code are the ones
  // still on the path walked down to it.
  std::sort(codes.begin(), codes.end());
  std::vector<Graded> out;
  out.reserve(size_t(codes.size()));
  std::vector<size_t> path;
  for (const QString& code : codes) {
    while (!path.empty() && !code.startsWith(out[path.back()].code)) path.pop_back();
    Graded g{code, int(path.size()) + 1, true};
    if (!path.empty()) out[path.back()].end = false;
    path.push_back(out.size());
    out.push_back(std::move(g));
  }
  return out;
}

int Recompute(DbConnection& conn, ArchiveKind kind) {
  const Columns& c = Of(kind);
  QStringList codes;
  QHash<QString, std::pair<QVariant, QVariant>> stored;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(c.code, c.grade, c.end, c.table), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    if (rs->Fields(0).isNull()) continue;
    const QString code = rs->Fields(0).toString();
    codes << code;
    stored.insert(code, {rs->Fields(1), rs->Fields(2)});
  }
  rs.reset();
  // The codes to change, by the grade and end flag they get.
  std::map<std::pair<int, int>, QStringList> changes;
  for (const Graded& g : FromCodes(codes)) {
    const auto& [grade, end] = stored.value(g.code);
    if (!grade.isNull() && !end.isNull() && grade.toInt() == g.grade && end.toInt() == int(g.end)) continue;
    changes[{g.grade, int(g.end)}] << g.code;
  }
  int changed = 0;
  for (const auto& [values, list] : changes) {
    for (qsizetype first = 0; first < list.size(); first += kCodesPerUpdate) {
      const CodeRules::SqlPredicate in =
          CodeRules::CodeIn(std::nullopt, c.code, list.mid(first, kCodesPerUpdate));
      changed += conn.Execute(
          QStringLiteral("UPDATE %1 SET %2=?, %3=? WHERE ").arg(c.table, c.grade, c.end) + in.text,
          QVariantList{values.first, values.second} + in.params);
    }
  }
  return changed;
}

}  // namespace ClassGrades
