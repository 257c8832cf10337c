// The operator's saved query conditions of a book (key "ZZZ" for the general
// ledger, "ZYE" for the balance table) beside a condition window: a tree of
// their names under a root, and 增加, 保存 and 删除. Picking a name applies
// its entries to the window's controls.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "outside/LedgerRecords.h"

class EngineReporter;
class LedgerEnv;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class ZzSavedConds : public QWidget {
  Q_OBJECT
 public:
  using Read = std::function<QList<CondItem>()>;
  using Apply = std::function<void(const QList<CondItem>&)>;
  ZzSavedConds(LedgerEnv& env, const QString& book, Read read, Apply apply, QWidget* parent = nullptr);
  void SetReporter(EngineReporter* reporter) { reporter_ = reporter; }
  // A check of the window's boxes that 增加, 保存 and 删除 pass first; it
  // says its own refusal, and a refusal stops the command.
  void SetCheck(std::function<bool()> check) { check_ = std::move(check); }

  // 增加: a new saved condition of the controls as they stand, selected.
  void Add();
  // 保存: replaces the picked condition; with the root picked, as 增加.
  void Save();
  // 删除: the picked condition.
  void Delete();
  // Picks a saved condition by name and applies it (false when none is).
  bool Pick(const QString& name);
  QStringList Names() const;

 private:
  void Reload(const QString& select = {});
  void Picked(QTreeWidgetItem* item);
  bool Guard(const std::function<void()>& work);

  LedgerEnv& env_;
  QString book_;
  Read read_;
  Apply apply_;
  std::function<bool()> check_;
  EngineReporter* reporter_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* root_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
};
