// 项目资产明细表: the asset details voucher entry recorded for the lines of
// construction projects (buildings: structure, area, cost; equipment:
// name, model, unit, quantity, installation, price), line by line up to a
// date over every earlier fiscal year of the account set and the current
// one, with a 小计 after each run of lines of one project, 合计 and
// 资产总计. Earlier years are read through their own databases, opened
// read-only; one joined read per year.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "outside/Money.h"
#include "project/XmFilter.h"

class LedgerEnv;

namespace project {

struct ItemZcCond {
  QDate date;                         // lines dated up to it; within the login year
  QString itemClass;                  // the project class
  std::vector<XmFilter::Row> filter;  // the projects taken; none: every project of the class
  QString lower, upper;               // project code bounds, "" for none
  QStringList accounts;               // the accounts taken; none: every account
};

// One asset detail with its voucher line's maker, auditor and posting.
struct ItemZcLine {
  int year = 0;  // fiscal year of the account set it was read from
  QDate date;
  QString csign;
  int inoId = 0, iperiod = 0;
  bool posted = false;  // the voucher line's ibook
  QString item, itemName, structure, area, name, type, unit, bill, check;
  Money buildCost, install, equipment;
  double number = 0;
  bool installed = false;
};

struct ItemZcRow {
  enum class Type { Line, Subtotal, Total, GrandTotal };
  Type type = Type::Line;
  int no = 0;          // running line number of a line
  ItemZcLine line;     // a line's detail
  Money build, equip;  // a summary row's building and equipment costs
};

struct ItemZcTable {
  std::vector<ItemZcRow> rows;
  QList<int> years;  // the years read, ascending
  bool stopped = false;
};

// Refusal of a condition before any read ("" when sound), with the
// dialog's messages: no class, the preset class, a filter without
// projects, a date outside the login year.
QString CheckItemZcCond(LedgerEnv& env, const ItemZcCond& c);

// The project boxes' texts as the condition's bounds: a text that is the
// code or the name of one of the class's projects gives its code, a blank
// box no bound. Answers the refusal of a text that names no project ("" when
// both resolve).
QString ResolveItemZcBounds(LedgerEnv& env, ItemZcCond& c, const QString& lowerText,
                            const QString& upperText);

// Builds the table. `progress` hears each step's text and answers true to
// stop (asked before each year and every few hundred lines); a stopped run
// keeps what it read and has no summary rows. Throws DbError with the
// message for a refused condition, an earlier year that cannot be opened,
// and the database's failures.
ItemZcTable RunItemZc(LedgerEnv& env, const ItemZcCond& c,
                      const std::function<bool(const QString&)>& progress = {});

// A row's 19 cells in the grid's column order. Zero amounts of a line are
// empty cells; a summary row shows its amounts, zero as "0".
QStringList ItemZcRowTexts(const ItemZcRow& r, int quanDecimals);

}  // namespace project
