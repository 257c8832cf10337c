// The wizard's select list; see frmBmSzSelList.h.
#include "dept/ui/frmBmSzSelList.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CtlSelList::CtlSelList(QWidget* parent) : QWidget(parent) {
  offered_ = new QListWidget(this);
  offered_->setObjectName(QStringLiteral("lstOffered"));
  picked_ = new QListWidget(this);
  picked_->setObjectName(QStringLiteral("lstChosen"));
  auto* buttons = new QVBoxLayout;
  const auto button = [&](const char* name, const QString& text, auto fn) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(36);
    connect(b, &QPushButton::clicked, this, fn);
    buttons->addWidget(b);
  };
  buttons->addStretch();
  button("cmdOne", QStringLiteral(">"), [this] {
    if (QListWidgetItem* i = offered_->currentItem()) Choose(i->text());
  });
  button("cmdAll", QStringLiteral(">>"), [this] { ChooseAll(); });
  button("cmdBack", QStringLiteral("<"), [this] {
    if (QListWidgetItem* i = picked_->currentItem()) Unchoose(i->text());
  });
  button("cmdBackAll", QStringLiteral("<<"), [this] { UnchooseAll(); });
  buttons->addStretch();
  connect(offered_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { Choose(i->text()); });
  connect(picked_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* i) { Unchoose(i->text()); });
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(offered_, 0, 0);
  grid->addLayout(buttons, 0, 1);
  grid->addWidget(picked_, 0, 2);
}

void CtlSelList::Clear() {
  items_.clear();
  chosen_.clear();
  Refill();
}

void CtlSelList::AddItem(const QString& text) {
  items_ << text;
  offered_->addItem(text);
}

int CtlSelList::ListCount() const { return static_cast<int>(items_.size()); }

bool CtlSelList::Choose(const QString& text) {
  if (!items_.contains(text)) return false;
  if (!chosen_.contains(text)) {
    chosen_ << text;
    // The chosen keep the order in which they are offered.
    std::sort(chosen_.begin(), chosen_.end(),
              [this](const QString& a, const QString& b) { return items_.indexOf(a) < items_.indexOf(b); });
  }
  Refill();
  return true;
}

void CtlSelList::ChooseAll() {
  chosen_ = items_;
  Refill();
}

void CtlSelList::Unchoose(const QString& text) {
  chosen_.removeAll(text);
  Refill();
}

void CtlSelList::UnchooseAll() {
  chosen_.clear();
  Refill();
}

void CtlSelList::Refill() {
  offered_->clear();
  picked_->clear();
  for (const QString& i : items_)
    if (!chosen_.contains(i)) offered_->addItem(i);
  picked_->addItems(chosen_);
}
