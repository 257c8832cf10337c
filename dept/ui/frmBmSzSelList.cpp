// The wizard's select list; see frmBmSzSelList.h.
#include "dept/ui/frmBmSzSelList.h"

#include <QAbstractListModel>
#include <QGridLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

// The texts one side shows, a row each.
class CtlSelList::Rows : public QAbstractListModel {
 public:
  explicit Rows(QObject* parent) : QAbstractListModel(parent) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= texts_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return texts_.at(index.row());
    return {};
  }
  void Set(QStringList texts) {
    // The reset makes an attached view drop its current row, so after a Set the single-item
    // buttons do nothing until the user picks a row again.
    beginResetModel();
    texts_ = std::move(texts);
    endResetModel();
  }
  void Append(const QStringList& texts) {
    // beginInsertRows needs a last row not before the first, which an empty list could not give.
    // With 5 rows present and 3 texts, the inserted range is 5 to 7.
    if (texts.isEmpty()) return;
    const int at = static_cast<int>(texts_.size());
    beginInsertRows(QModelIndex(), at, at + static_cast<int>(texts.size()) - 1);
    texts_ += texts;
    endInsertRows();
  }
  const QStringList& Texts() const { return texts_; }

 private:
  QStringList texts_;
};

namespace {

QListView* SideView(QWidget* parent, const QString& name, QAbstractListModel* rows) {
  auto* v = new QListView(parent);
  v->setObjectName(name);
  // Every row is one line of text: the view lays out a list of any length
  // without measuring each row.
  v->setUniformItemSizes(true);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setModel(rows);
  return v;
}

QString CurrentText(const QListView* v) {
  const QModelIndex i = v->currentIndex();
  return i.isValid() ? i.data().toString() : QString();
}

}  // namespace

CtlSelList::CtlSelList(QWidget* parent) : QWidget(parent) {
  // The models come before the views because SideView attaches them at once. As children of this
  // widget they are deleted with it.
  offeredRows_ = new Rows(this);
  pickedRows_ = new Rows(this);
  offered_ = SideView(this, QStringLiteral("lstOffered"), offeredRows_);
  picked_ = SideView(this, QStringLiteral("lstChosen"), pickedRows_);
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
    // CurrentText gives an empty string both for no current row and for an item with empty text,
    // so the index itself is tested.
    if (offered_->currentIndex().isValid()) Choose(CurrentText(offered_));
  });
  button("cmdAll", QStringLiteral(">>"), [this] { ChooseAll(); });
  button("cmdBack", QStringLiteral("<"), [this] {
    if (picked_->currentIndex().isValid()) Unchoose(CurrentText(picked_));
  });
  button("cmdBackAll", QStringLiteral("<<"), [this] { UnchooseAll(); });
  buttons->addStretch();
  // A double click acts on the row it hit, taken from the signal, and does not consult the current
  // row.
  connect(offered_, &QListView::doubleClicked, this,
          [this](const QModelIndex& i) { Choose(i.data().toString()); });
  connect(picked_, &QListView::doubleClicked, this,
          [this](const QModelIndex& i) { Unchoose(i.data().toString()); });
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(offered_, 0, 0);
  grid->addLayout(buttons, 0, 1);
  grid->addWidget(picked_, 0, 2);
}

void CtlSelList::Clear() {
  items_.clear();
  first_.clear();
  chosen_.clear();
  chosenSet_.clear();
  Refill();
}

void CtlSelList::AddItem(const QString& text) { AddItems({text}); }

// Appends to the offered side only, which keeps its current row and scroll position, unlike the
// full rebuild in Refill.
void CtlSelList::AddItems(const QStringList& texts) {
  QStringList shown;
  for (const QString& t : texts) {
    // Keeps the place of the first occurrence: for A, B, A the third text looks up A, finds 0 and
    // stores 0 again. A new text gets items_.size(), the place it takes on the next line.
    first_.insert(t, first_.value(t, static_cast<int>(items_.size())));
    items_ << t;
    // Choice goes by text, so a further copy of a chosen text is stored but not offered, just as
    // Refill would leave it out.
    if (!chosenSet_.contains(t)) shown << t;
  }
  offeredRows_->Append(shown);
}

int CtlSelList::ListCount() const { return static_cast<int>(items_.size()); }

QStringList CtlSelList::OfferedItems() const { return offeredRows_->Texts(); }

// False means the text is not among the items; a text that is already chosen answers true and is
// not added twice.
bool CtlSelList::Choose(const QString& text) {
  const int at = FirstAt(text);
  if (at < 0) return false;
  if (!chosenSet_.contains(text)) {
    // The chosen keep the order in which they are offered.
    const auto place = std::lower_bound(chosen_.begin(), chosen_.end(), at,
                                        [this](const QString& c, int a) { return FirstAt(c) < a; });
    // With items A, B, C, D and A and D chosen, choosing C (place 2) passes A at 0 and stops at D
    // at 3, giving A, C, D.
    chosen_.insert(place, text);
    chosenSet_.insert(text);
  }
  Refill();
  return true;
}

// Appends all new texts first, then sorts and refills once, instead of an ordered insert and a
// refill for each text. With items A, B, C and C already chosen, the texts B and A first give C,
// B, A and after the sort A, B, C.
void CtlSelList::ChooseItems(const QStringList& texts) {
  bool added = false;
  for (const QString& t : texts) {
    if (first_.contains(t) && !chosenSet_.contains(t)) {
      chosen_ << t;
      // Recorded at once, so a text repeated in the argument is added only the first time.
      chosenSet_.insert(t);
      added = true;
    }
  }
  if (added) {
    // The chosen keep the order in which they are offered, each item's place
    // read once.
    std::vector<std::pair<int, QString>> keyed;
    keyed.reserve(static_cast<size_t>(chosen_.size()));
    for (const QString& c : chosen_) keyed.emplace_back(FirstAt(c), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    chosen_.clear();
    chosen_.reserve(static_cast<qsizetype>(keyed.size()));
    for (auto& k : keyed) chosen_ << std::move(k.second);
  }
  Refill();
}

void CtlSelList::ChooseAll() {
  // The items already stand in list order, so no sort is needed. Repeated texts are copied as
  // often as they occur, while the set holds each once.
  chosen_ = items_;
  chosenSet_ = QSet<QString>(items_.cbegin(), items_.cend());
  Refill();
}

void CtlSelList::Unchoose(const QString& text) {
  // Every copy has to go, since ChooseAll may have put a text in more than once and the set
  // forgets it as a whole.
  chosen_.removeAll(text);
  chosenSet_.remove(text);
  Refill();
}

void CtlSelList::UnchooseAll() {
  chosen_.clear();
  chosenSet_.clear();
  Refill();
}

// Rebuilds both sides from items_, chosen_ and chosenSet_. Whatever changes the choice must update
// chosen_ and chosenSet_ together and then call this, or the views show the old state.
void CtlSelList::Refill() {
  QStringList offered;
  // With nothing chosen the whole list is offered without a filter pass. When as many are chosen
  // as there are items, both branches are skipped and the offered side stays empty. Otherwise,
  // with 5 different items and 2 chosen, the pass leaves 3 in list order.
  if (chosenSet_.isEmpty()) {
    offered = items_;
  } else if (chosen_.size() < items_.size()) {
    offered.reserve(items_.size() - chosen_.size());
    for (const QString& i : items_)
      if (!chosenSet_.contains(i)) offered << i;
  }
  offeredRows_->Set(std::move(offered));
  pickedRows_->Set(chosen_);
}
