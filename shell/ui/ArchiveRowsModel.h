// The records an archive window lists, held as read: of a kind listed by
// code a run of the list is held, read a part at a time as the list is
// scrolled past either end of it, and a change puts only the records it
// touched in their place, so that an archive of forty thousand customers
// costs what the window shows, not the whole archive.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

#include "shell/ArchiveEditor.h"

class ArchiveRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Reads at most `limit` records after a code ("" from the first), or the
  // `limit` records just before it (`before`), in code order.
  using Read = std::function<QList<ArchiveEditor::Row>(const QString& code, int limit, bool before)>;
  // Raw values of a cell, under the display's formatted text.
  static constexpr int kValueRole = Qt::UserRole;

  // `heads`: the column captions; the columns are code, name, the parent
  // when `withParent`, then `fields` in order (flags shown as √).
  ArchiveRowsModel(const QStringList& heads, bool withParent, const QList<ArchiveEditor::Field>& fields,
                   QObject* parent = nullptr);

  // Every record at once (a kind not listed by code).
  void SetAll(const QList<ArchiveEditor::Row>& rows);
  // The first part through `read`, the rest as the view asks (fetchMore).
  void SetReader(Read read);
  // The run of the list around `code`: a part before it and a part from it.
  void OpenAt(const QString& code);
  // Records before the first row held: read the part just before them
  // (answers the rows put in front).
  bool CanFetchBefore() const { return fewer_; }
  int FetchBefore();

  // The row holding `code`; -1 when it is not read (yet) or not there.
  int RowOf(const QString& code) const;
  QString Code(int row) const;
  // The raw value of a cell (flags "1"/"0").
  QString Value(int row, int col) const;
  // Records read again after a change: each takes its row, or a new row in
  // code order among the rows read so far (one beyond them is left for the
  // reading further on). `gone` leaves the list.
  void Refresh(const QList<ArchiveEditor::Row>& rows, const QString& gone = {});

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  QStringList cellsOf(const ArchiveEditor::Row& r) const;
  // The first row whose code is not before `code`.
  int lowerBound(const QString& code) const;

  QStringList heads_;
  bool withParent_;
  QList<ArchiveEditor::Field> fields_;
  std::vector<bool> flagColumn_;
  std::vector<QStringList> rows_;
  Read read_;
  bool more_ = false;   // the reader has records after the last row
  bool fewer_ = false;  // ...and before the first
  bool byCode_ = false;
};
