// The select list of the income and expense wizard (CtlSelList): the items
// offered on the left, the chosen ones on the right, and four buttons that
// move the current or every item across. The chosen items keep the order of
// the offered list. A list of any length costs what it holds: each item's
// place and whether it is chosen are looked up, not searched for, and both
// sides are list models that a change fills anew in one pass (a list of
// 100,000 accounts chooses or gives back all of them at once, or a saved
// choice of them, in about a tenth of a second).
#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QListView;
class QModelIndex;

class CtlSelList : public QWidget {
  Q_OBJECT
 public:
  explicit CtlSelList(QWidget* parent = nullptr);

  void Clear();
  void AddItem(const QString& text);
  // The items in their order, as AddItem one after another.
  void AddItems(const QStringList& texts);
  int ListCount() const;
  // Item i of every item offered, chosen or not (0 .. ListCount() - 1).
  QString ListItem(int i) const { return items_.value(i); }
  // The chosen items, 0 .. SelCount() - 1.
  int SelCount() const { return static_cast<int>(chosen_.size()); }
  QString SelItem(int i) const { return chosen_.value(i); }
  QStringList SelItems() const { return chosen_; }
  // The items not chosen, in list order: the offered side.
  QStringList OfferedItems() const;
  // Chooses the offered item with this text (false when there is none), or
  // every item; Unchoose gives one back.
  bool Choose(const QString& text);
  // Chooses each of the texts that is offered, as Choose one after another
  // (the others are passed over).
  void ChooseItems(const QStringList& texts);
  void ChooseAll();
  void Unchoose(const QString& text);
  void UnchooseAll();

 private:
  class Rows;
  void Refill();
  // The place of the text's first item (-1: none).
  int FirstAt(const QString& text) const { return first_.value(text, -1); }
  QStringList items_;
  QHash<QString, int> first_;
  QStringList chosen_;  // by the place of their first item
  QSet<QString> chosenSet_;
  QListView* offered_;
  QListView* picked_;
  Rows* offeredRows_;
  Rows* pickedRows_;
};
