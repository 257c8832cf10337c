// The project filter; see XmFilter.h.
#include "project/XmFilter.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerRecords.h"

namespace XmFilter {
namespace {

// Turns filter rows into a bound SQL predicate over a class's item table and reads the project
// codes that pass it. Fields supplies the columns that may be named, Predicate refuses other
// names, and Codes puts the result into its WHERE clause. ToItem and FromItem carry the same rows
// to and from saved conditions without touching the database.
struct ItemTable {
  QString table, code;
};

ItemTable TableOf(const QString& itemClass) {
  const QString cls = itemClass.trimmed();
  if (cls.compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("inventory"), QStringLiteral("cInvCode")};
  // The class code becomes part of a table name, which cannot be bound as a parameter, so it goes
  // through the identifier check.
  return {QStringLiteral("fitemss") + DbConnection::CheckIdentifier(cls), QStringLiteral("citemcode")};
}

}  // namespace

QStringList OpTexts() {
  return {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),    QStringLiteral(">="),
          QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("包含"), QStringLiteral("开头是")};
}

std::vector<Field> Fields(DbConnection& conn, const QString& itemClass) {
  const ItemTable t = TableOf(itemClass);
  std::vector<Field> out;
  // With no item table the list is empty, and Predicate then refuses every row that names a field.
  if (!conn.TableExists(t.table)) return out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cfield_name, ctext, itype FROM fitemstructure WHERE citem_class = ? "
                     "ORDER BY citem_sqr"),
      dbOpenForwardOnly, {itemClass.trimmed()});
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString name = rs->Fields(0).toString().trimmed();
    // A structure entry whose column the table lacks would make the later SELECT fail, so it is
    // not offered.
    if (name.isEmpty() || !conn.ColumnExists(t.table, name)) continue;
    out.push_back({name, rs->Fields(1).toString().trimmed(), rs->Fields(2).toInt()});
  }
  return out;
}

bool IsEmpty(const std::vector<Row>& rows) {
  for (const Row& r : rows)
    if (!r.field.trimmed().isEmpty()) return false;
  return true;
}

CodeRules::SqlPredicate Predicate(DbConnection& conn, const QString& itemClass, const std::vector<Row>& rows,
                                  const QString& alias) {
  CodeRules::SqlPredicate out;
  if (IsEmpty(rows)) return out;
  const std::vector<Field> fields = Fields(conn, itemClass);
  bool first = true;
  for (const Row& r : rows) {
    const QString name = r.field.trimmed();
    // A skipped row leaves `first` as it is, so no joining word appears before the first condition
    // written.
    if (name.isEmpty()) continue;
    QString column;
    bool number = false;
    for (const Field& f : fields)
      if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
        // The structure's own spelling goes into the statement, not the one in the row.
        column = f.name;
        number = f.type == 1;
      }
    if (column.isEmpty()) throw DbError(-1, QStringLiteral("项目过滤条件的栏目不正确：%1").arg(name));
    const QString col = alias + QLatin1Char('.') + DbConnection::CheckIdentifier(column);
    QString cmp;
    QVariant value = r.value;
    switch (r.op) {
      case Op::Equal:
        cmp = QStringLiteral(" = ?");
        break;
      case Op::NotEqual:
        cmp = QStringLiteral(" <> ?");
        break;
      case Op::Greater:
        cmp = QStringLiteral(" > ?");
        break;
      case Op::GreaterEqual:
        cmp = QStringLiteral(" >= ?");
        break;
      case Op::Less:
        cmp = QStringLiteral(" < ?");
        break;
      case Op::LessEqual:
        cmp = QStringLiteral(" <= ?");
        break;
      case Op::Contains:
        cmp = QStringLiteral(" LIKE ?");
        value = QLatin1Char('%') + r.value + QLatin1Char('%');
        break;
      case Op::BeginsWith:
        cmp = QStringLiteral(" LIKE ?");
        value = r.value + QLatin1Char('%');
        break;
    }
    // The two LIKE comparisons work on text even for a number column, so their value is not parsed
    // as a number.
    const bool like = r.op == Op::Contains || r.op == Op::BeginsWith;
    if (number && !like) {
      bool ok = false;
      const double v = r.value.trimmed().toDouble(&ok);
      // An empty value fails here too, so a number field needs a value for the six plain
      // comparisons.
      if (!ok) throw DbError(-1, QStringLiteral("项目过滤条件的数值不正确：%1").arg(r.value));
      value = v;
    }
    // The rows are joined without inner parentheses and SQL binds AND tighter than OR: A OR B AND
    // C means A OR (B AND C).
    if (!first) out.text += r.join == Join::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    // A number compares as a number; every other field as the text typed.
    out.text += number && !like ? col + cmp
                                : QStringLiteral("CAST(") + col + QStringLiteral(" AS VARCHAR(255))") + cmp;
    // Each written row has one "?" and adds one value, in the same order.
    out.params << value;
    first = false;
  }
  // The outer parentheses keep an OR inside the filter when a caller adds further conditions with
  // AND.
  out.text = QLatin1Char('(') + out.text + QLatin1Char(')');
  return out;
}

QStringList Codes(DbConnection& conn, const QString& itemClass, const std::vector<Row>& rows) {
  const ItemTable t = TableOf(itemClass);
  const CodeRules::SqlPredicate p = Predicate(conn, itemClass, rows);
  QString sql = QStringLiteral("SELECT it.%1 FROM %2 it").arg(t.code, t.table);
  // No predicate means no WHERE clause, and all projects of the class are returned.
  if (!p.text.isEmpty()) sql += QStringLiteral(" WHERE ") + p.text;
  sql += QStringLiteral(" ORDER BY it.") + t.code;
  QStringList out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, p.params);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString().trimmed();
  return out;
}

CondItem ToItem(int objectNum, const Row& row) {
  CondItem c;
  c.ObjectNum = objectNum;
  c.Operator = row.field;
  // Contains, And and "ab" are stored as 6, 0 and ab with tabs between. The numbers are the enum
  // positions, so reordering Op or Join would change the meaning of saved rows.
  c.Value = QStringList{QString::number(static_cast<int>(row.op)),
                        QString::number(static_cast<int>(row.join)), row.value}
                .join(QLatin1Char('\t'));
  return c;
}

Row FromItem(const CondItem& item) {
  Row r;
  r.field = item.Operator;
  const QStringList parts = item.Value.split(QLatin1Char('\t'));
  const int op = parts.value(0).toInt();
  // A number outside the enum becomes Equal, as does text that is no number, since toInt gives 0
  // for it.
  r.op = op >= 0 && op <= static_cast<int>(Op::BeginsWith) ? static_cast<Op>(op) : Op::Equal;
  r.join = parts.value(1) == QLatin1String("1") ? Join::Or : Join::And;
  // Everything after the second tab is the value, so a value that contains tabs comes back whole.
  r.value = parts.mid(2).join(QLatin1Char('\t'));
  return r;
}

}  // namespace XmFilter
