// The select list of the income and expense wizard (CtlSelList): the items
// offered on the left, the chosen ones on the right, and four buttons that
// move the current or every item across. The chosen items keep the order of
// the offered list.
#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;

class CtlSelList : public QWidget {
  Q_OBJECT
 public:
  explicit CtlSelList(QWidget* parent = nullptr);

  void Clear();
  void AddItem(const QString& text);
  int ListCount() const;
  // Item i of every item offered, chosen or not (0 .. ListCount() - 1).
  QString ListItem(int i) const { return items_.value(i); }
  // The chosen items, 0 .. SelCount() - 1.
  int SelCount() const { return static_cast<int>(chosen_.size()); }
  QString SelItem(int i) const { return chosen_.value(i); }
  QStringList SelItems() const { return chosen_; }
  // Chooses the offered item with this text (false when there is none), or
  // every item; Unchoose gives one back.
  bool Choose(const QString& text);
  void ChooseAll();
  void Unchoose(const QString& text);
  void UnchooseAll();

 private:
  void Refill();
  QStringList items_;
  QStringList chosen_;
  QListWidget* offered_;
  QListWidget* picked_;
};
