// The grid of the project general ledgers as a column set: four key columns
// whose captions and visibility the layout kind sets, the class's list
// fields, twenty figure columns in six groups with the two directions, and
// two empty columns; which columns a book format and 累计 show, widths saved
// per format (without the list columns) or the defaults. Laying out is a
// description only: a window applies it to its grid and keeps its rows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "project/XmZzRows.h"

namespace XmZz {

// Layout kinds: 0 项目科目总账, 1 项目总账(详细), 2 部门项目总账 by department,
// 4 项目总账, 5 部门项目总账 by project, 6 项目分类总账, 7 the projects of a
// category.
enum class Layout {
  ProjectsOfAccount = 0,
  AccountsOfProject = 1,
  DeptByDept = 2,
  ProjectsOfClass = 4,
  DeptByProject = 5,
  Categories = 6,
  ProjectsOfCategory = 7
};

struct Column {
  QString top, bottom;  // heading rows 0 and 1; equal texts are one caption over both
  int width = 0;        // twips, 0 hidden
  int alignment = 0;    // 0 left, 1 right, 2 centred
};

struct GridLayout {
  std::vector<Column> columns;
  int frozen = 0;  // fixed columns
  int listCount = 0;
  // The first figure column (the opening direction): listCount + 5.
  int FigureStart() const { return listCount + 5; }
};

struct LayoutOptions {
  Layout layout = Layout::ProjectsOfAccount;
  QString format;                               // the book format text
  QString classTitle = QStringLiteral("项目");  // caption of the project name column
  std::vector<ListField> list;                  // the class's list fields (none for kinds 1 and 6)
  bool showList = false;
  bool cumulative = false;
  // The saved widths of the format (27 entries, the list columns left out);
  // null or of another size: the defaults.
  const QList<qint16>* saved = nullptr;
  // Widths of the account-set print settings (0: the defaults).
  int quanWidth = 0, fgnWidth = 0, mnyWidth = 0;
};

GridLayout InitXmZzGrid(const LayoutOptions& o);

// The 27 widths to save of a grid's widths (r + 27 of them): columns 0 to 4
// and r + 5 on, the list columns left out.
QList<qint16> SavedWidths(const QList<qint16>& widths, int listCount);

// Book format index of the saved widths: 金额式 0, 数量金额式 1, 外币金额式 2,
// 数量外币式 3, any other text 0.
int FormatIndex(const QString& format);

// The column query: whether column `col` of a grid laid out with `layout`
// shows (the key columns the layout keeps, the list columns while shown,
// the figures of the format, the year's figures with 累计).
bool ColumnAllowed(const GridLayout& layout, const QString& format, bool cumulative, bool showList, int col);

// The export field types, one per column: 7 quantity, 5 money, 10 text.
QList<int> FieldTypes(int listCount);

}  // namespace XmZz
