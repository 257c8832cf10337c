// What a reference's 查找 box finds in a list of codes and names: the row
// whose code or name is the text typed, else the first whose code or name
// begins with it. The lists run to tens of thousands of rows and every key
// asks again, so the answer comes from a sorted index (a binary search and
// a range minimum) built once, not from a walk over the rows.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class RefSeek {
 public:
  // Indexes the first `columns` (at most 2: code and name) of every row;
  // the texts are shared with the rows, not copied.
  RefSeek(const std::vector<QStringList>& rows, int columns);

  struct Match {
    int row = -1;        // in list order; -1: nothing begins with the text
    bool whole = false;  // the row's code or name is the text itself
  };
  // The first row (in list order) whose code or name equals `text`; else the
  // first whose code or name starts with it. Case counts, as in the codes.
  Match Find(const QString& text) const;

 private:
  struct Entry {
    QString key;
    int row;
  };
  // The smallest row among entries [from, to).
  int firstRow(size_t from, size_t to) const;

  std::vector<Entry> entries_;  // by key, then row
  std::vector<int> minRow_;     // a bottom-up segment tree over entries_' rows
};
