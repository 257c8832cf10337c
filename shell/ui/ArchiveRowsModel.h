// The records an archive window lists. A kind listed by code is the whole
// archive to its views: its count is the archive's, and the records a view
// shows are read by their places, a part at a time, when it asks for them;
// only a few parts are held, so that an archive of forty thousand customers
// costs what the window shows, while Ctrl+End, the scroll bar and a find
// reach any record. Every record at once for the other kinds.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "shell/ArchiveEditor.h"

class ArchiveRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // A kind listed by code, read by place.
  struct Reader {
    // The records the archive holds; throws as the archive's reads do.
    std::function<int()> count;
    using Rows = std::optional<QList<ArchiveEditor::Row>>;
    // At most `limit` records from the one at `position`, in code order;
    // nothing when the read failed (the reader says so itself).
    std::function<Rows(int position, int limit)> rowsAt;
    // The same from a code on (itself included), and just before a code
    // ("": the last records): read off the code's index without counting
    // the records before, as a part next to one held, or the last, is.
    std::function<Rows(const QString& code, int limit)> rowsFrom;
    std::function<Rows(const QString& code, int limit)> rowsBefore;
  };
  // Raw values of a cell, under the display's formatted text.
  static constexpr int kValueRole = Qt::UserRole;
  // Records a part holds, and the parts held at most.
  static constexpr int kPart = 256;
  static constexpr int kPartsHeld = 16;

  // `heads`: the column captions; the columns are code, name, the parent
  // when `withParent`, then `fields` in order (flags shown as √).
  ArchiveRowsModel(const QStringList& heads, bool withParent, const QList<ArchiveEditor::Field>& fields,
                   QObject* parent = nullptr);

  // Every record at once (a kind not listed by code).
  void SetAll(const QList<ArchiveEditor::Row>& rows);
  // The archive through `reader`: counted now, its records read as shown.
  // Throws what the count throws.
  void SetReader(Reader reader);
  bool ByPlace() const { return bool(reader_.count); }
  // The archive as stored now: counted again, and every part let go, so
  // that the rows in sight are read again (a change of the count resets
  // the views). Throws what the count throws.
  void Reread();
  // The part holding `position`, where the archive holds `code`, read
  // around the code (a record found), unless it is held.
  void ReadAround(int position, const QString& code);
  // Records held in memory (the parts read, or every record).
  int RowsHeld() const;
  // Of the records held at once: the first row whose code is `typed`, else
  // the first whose code begins with it; -1 for none.
  int FindHeld(const QString& typed) const;

  QString Code(int row) const;
  // The raw value of a cell (flags "1"/"0"); the part holding it is read
  // when it is not held.
  QString Value(int row, int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList cellsOf(const ArchiveEditor::Row& r) const;
  // The cells of `row`, its part read when needed; null beyond the rows a
  // part read (records gone since the count).
  const QStringList* cells(int row) const;
  // The records of part `number`, read as the parts held beside it allow.
  Reader::Rows readPart(int number) const;
  void hold(int number, const QList<ArchiveEditor::Row>& rows) const;

  struct Part {
    std::vector<QStringList> rows;
    quint64 used = 0;
  };

  QStringList heads_;
  bool withParent_;
  QList<ArchiveEditor::Field> fields_;
  std::vector<bool> flagColumn_;
  std::vector<QStringList> all_;  // every record, without a reader
  Reader reader_;
  int count_ = 0;
  // The parts read, by number; the least used goes first.
  mutable std::map<int, Part> parts_;
  mutable quint64 uses_ = 0;
};
