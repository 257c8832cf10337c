// Saved query conditions beside a condition window; see ZzSavedConds.h.
#include "books/ui/ZzSavedConds.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

// Keeps a tree of condition names in step with the operator's stored conditions and moves their
// entries to and from the window's controls. The panel knows nothing of those controls: read_
// collects them for storing and apply_ puts stored entries back. Each database call runs inside
// Guard, and a successful change is followed by Reload, which rebuilds the names from storage.
ZzSavedConds::ZzSavedConds(LedgerEnv& env, const QString& book, Read read, Apply apply, QWidget* parent)
    : QWidget(parent), env_(env), book_(book), read_(std::move(read)), apply_(std::move(apply)) {
  setObjectName(QStringLiteral("TreeView1"));
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  root_ = new QTreeWidgetItem(tree_, {QStringLiteral("查询条件")});
  root_->setData(0, Qt::UserRole, QStringLiteral("Root"));
  auto* add = new QPushButton(QStringLiteral("增加"), this);
  save_ = new QPushButton(QStringLiteral("保存"), this);
  delete_ = new QPushButton(QStringLiteral("删除"), this);
  delete_->setEnabled(false);
  connect(add, &QPushButton::clicked, this, [this] { Add(); });
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(delete_, &QPushButton::clicked, this, [this] { Delete(); });
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Picked(item); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(save_);
  buttons->addWidget(delete_);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(tree_);
  top->addLayout(buttons);
  Reload();
}

// Runs work and answers false when the database threw; the failure is logged, and shown only if a
// reporter is set. Callers go on to reload or apply only on true.
bool ZzSavedConds::Guard(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    if (reporter_) reporter_->Error(QStringLiteral("提示信息"), e.Text());
    return false;
  }
}

void ZzSavedConds::Reload(const QString& select) {
  // The old names go before the read, so a failed read leaves the root alone in the tree.
  qDeleteAll(root_->takeChildren());
  Guard([&] {
    for (const QString& name : env_.LoadSavedConds(book_)) {
      auto* item = new QTreeWidgetItem(root_, {name});
      if (name == select) tree_->setCurrentItem(item);
    }
  });
  root_->setExpanded(true);
}

QStringList ZzSavedConds::Names() const {
  QStringList out;
  for (int i = 0; i < root_->childCount(); ++i) out << root_->child(i)->text(0);
  return out;
}

void ZzSavedConds::Add() {
  if (check_ && !check_()) return;
  QString name;
  // SaveCond answers the name the new condition was stored under, which Reload needs to select it.
  if (Guard([&] { name = env_.SaveCond(book_, QString(), read_()); })) Reload(name);
}

void ZzSavedConds::Save() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item || item == root_) {
    Add();
    return;
  }
  if (check_ && !check_()) return;
  // Copied out of the item because Reload deletes every item under the root.
  const QString name = item->text(0);
  if (Guard([&] { env_.SaveCond(book_, name, read_()); })) Reload(name);
}

void ZzSavedConds::Delete() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item || item == root_) return;
  if (check_ && !check_()) return;
  const QString name = item->text(0);
  if (Guard([&] { env_.DelSavedCond(book_, name); })) Reload();
  // Off until the next pick, whether the deletion succeeded or failed.
  delete_->setEnabled(false);
}

bool ZzSavedConds::Pick(const QString& name) {
  for (int i = 0; i < root_->childCount(); ++i) {
    if (root_->child(i)->text(0) != name) continue;
    tree_->setCurrentItem(root_->child(i));
    // Making an item current does not emit itemClicked, so the entries are applied by a direct
    // call.
    Picked(root_->child(i));
    return true;
  }
  return false;
}

void ZzSavedConds::Picked(QTreeWidgetItem* item) {
  if (!item || item == root_) return;
  save_->setEnabled(true);
  delete_->setEnabled(true);
  QList<CondItem> items;
  // A failed read or a condition without entries leaves the window's controls as they are.
  if (Guard([&] { items = env_.OpenSavedCond(book_, item->text(0)); }) && !items.isEmpty()) apply_(items);
}
