// Columns of the balance table in its four book formats: captions, header
// groups, widths (saved per operator or the defaults), which columns a
// format hides and whether the cumulative columns show. Pure data, so the
// window, the batch print and the tests lay the table out alike.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "books/Yeb.h"

namespace YebLayout {

struct Column {
  QString caption;
  int width = 0;  // twips; 0 hides the column
  // 1 left, 4 centred, 7 right (the print control's codes)
  int alignment = 7;
};

struct Group {
  int first = 0, last = 0;  // columns spanned
  QString caption;          // empty for a single column without a group title
};

struct Layout {
  std::array<Column, YebCol::kCount> columns;
  QList<Group> groups;
  // Rows without an account code (text rows) show in 外币金额式 and
  // 数量外币式 only.
  bool textRowsShown = true;
  // The cumulative columns 15 to 20 are laid out (subject to the format).
  bool cumulative = false;
  int fixedColumns = 2;

  bool Visible(int col) const { return columns[static_cast<size_t>(col)].width > 0; }
  // The shown columns, left to right.
  QList<int> VisibleColumns() const;
};

struct Options {
  QString format;  // "金额式" .. "数量外币式"; blanks around it are ignored
  // Widths saved for the operator under the balance table's function id and
  // the format; null or shorter than 27 entries: the defaults.
  const QList<qint16>* saved = nullptr;
  // Window mode: the state of the window's 累计 button. Empty (the batch
  // print): the cumulative columns keep the saved or default widths.
  std::optional<bool> cumulativeButton;
  // With saved widths in window mode: the button follows them (pressed when
  // a cumulative column has a width). The answer is in Layout::cumulative.
  bool syncToggle = false;
};

// The default width of a column in twips (from the print-width options).
int DefaultWidth(int col);
// Format index of saved widths: 金额式 0, 数量金额式 1, 外币金额式 2,
// 数量外币式 3, any other text 0.
int FormatIndex(const QString& format);

Layout YeHeaderInit(const Options& options);

// The print format of a book: prefix ("GLYeb", "GLSl") and the format's
// suffix "Je", "Sl", "Wb" or "SlWb".
QString PrintFormat(const QString& prefix, const QString& format);

}  // namespace YebLayout
