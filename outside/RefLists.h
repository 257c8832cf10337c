// The rows the reference windows offer: accounts, departments, persons,
// customers, suppliers, their classes and districts, project items and categories, currencies and their
// rates. Read-only queries with bound values, apart from the windows so that
// they can be tested alone.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class DbConnection;

namespace RefLists {

// One choice: code, name and kind-specific further texts.
struct Row {
  QString code;
  QString name;
  QStringList extra;
};

// Order of an archive list, as the options' list orders say (1 by code,
// 2 by name): names in pinyin order on both engines, codes breaking ties.
enum class ListOrder { ByCode, ByName };
// The list order the account set keeps under option `key` of the ledger
// ("iDepSrtStl", "iPerSrtStl", "iItmSrtStl": "1" by name), read when the
// list opens so that a change made at another station applies at once.
ListOrder StoredOrder(DbConnection& conn, const QString& key);

// Accounts of the chart in code order; extra: {"1" end account / "0"}.
std::vector<Row> Accounts(DbConnection& conn);
// Departments; extra: {"1" last level / "0"}.
std::vector<Row> Departments(DbConnection& conn, ListOrder order = ListOrder::ByCode);
// Persons, all or of one department; extra: {department code, department name}.
std::vector<Row> Persons(DbConnection& conn, const QString& deptCode = {},
                        ListOrder order = ListOrder::ByCode);
// Customers and suppliers; extra: {short name}.
std::vector<Row> Customers(DbConnection& conn);
std::vector<Row> Vendors(DbConnection& conn);
// Customer classes, supplier classes and district classes in code order;
// extra: {"1" last level / "0"}.
std::vector<Row> CustomerClasses(DbConnection& conn);
std::vector<Row> VendorClasses(DbConnection& conn);
std::vector<Row> Districts(DbConnection& conn);
// Items / categories of a project class; the class must be an identifier
// and have its tables (throws DbError otherwise). Items: extra {category
// code}; categories: extra {"1" last level / "0"}.
std::vector<Row> ProjectItems(DbConnection& conn, const QString& itemClass,
                             ListOrder order = ListOrder::ByCode);
std::vector<Row> ProjectCategories(DbConnection& conn, const QString& itemClass);

// Currency names in their stored order, or in pinyin order.
QStringList Currencies(DbConnection& conn, ListOrder order = ListOrder::ByCode);
struct Rate {
  int period = 0;
  QDate date;  // day rates only
  double rate = 0;
};
// The currency's period rates (nflat) and day rates (nday, with their date),
// period rates first, each in period and date order; zero rates left out.
std::vector<Rate> Rates(DbConnection& conn, const QString& exchName);

// Index of the row whose code or name equals `text`; else of the first row
// whose code or name starts with it; -1 when none does or text is empty.
int FindRow(const std::vector<Row>& rows, const QString& text);

}  // namespace RefLists
