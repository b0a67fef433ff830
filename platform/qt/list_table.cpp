#include "platform/qt/list_table.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QToolTip>

namespace morvane::qt {

ListModel::ListModel(ui::ListView& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
  auto shape = list_.shape();
  columns_ = list_.columns();
  shown_ = shape.rowCount;
  layoutVersion_ = shape.layoutVersion;
  columnsVersion_ = shape.columnsVersion;
}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

namespace {

Qt::Alignment QtAlignment(ui::Alignment alignment) {
  switch (alignment) {
    case ui::Alignment::Centre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case ui::Alignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Alignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole && index.column() < static_cast<int>(columns_.size()))
    return QVariant::fromValue(QtAlignment(columns_[index.column()].alignment));
  if (role != Qt::DisplayRole) return {};
  // Between a change of the list and the next sync the row may be gone: it
  // then reads empty until the sync.
  return QString::fromStdString(list_.cell(index.row(), index.column()));
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(QtAlignment(columns_[section].alignment));
  if (role != Qt::DisplayRole) return {};
  return QString::fromStdString(columns_[section].title);
}

bool ListModel::sync(const ui::ListView::Shape& shape) {
  bool columnsChanged = shape.columnsVersion != columnsVersion_;
  if (columnsChanged || shape.layoutVersion != layoutVersion_) {
    beginResetModel();
    if (columnsChanged) columns_ = list_.columns();
    shown_ = shape.rowCount;
    layoutVersion_ = shape.layoutVersion;
    columnsVersion_ = shape.columnsVersion;
    endResetModel();
  } else if (shape.rowCount > shown_) {
    beginInsertRows({}, shown_, shape.rowCount - 1);
    shown_ = shape.rowCount;
    endInsertRows();
  }
  // Cells may have changed anywhere; the view repaints only what it shows.
  if (shown_ > 0 && !columns_.empty())
    emit dataChanged(index(0, 0), index(shown_ - 1, static_cast<int>(columns_.size()) - 1));
  return columnsChanged;
}

ListTable::ListTable(ui::ListView& list, QWidget* parent, std::function<void(std::function<void()>)> deliver)
    : QTableView(parent), list_(list), deliver_(std::move(deliver)), model_(new ListModel(list, this)),
      scrollSerial_(list.shape().scrollSerial) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setWordWrap(false);
  verticalHeader()->hide();
  // Fixed row heights keep scrolling through many rows cheap.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  applyColumnWidths();

  ui::ListView* shown = &list;
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, shown](int column) { deliver_([shown, column] { shown->clickHeader(column); }); });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this, shown](const QModelIndex& current) {
            if (syncing_) return;
            const int row = current.isValid() ? current.row() : -1;
            deliver_([shown, row] { shown->userSetCurrentRow(row); });
          });
  connect(this, &QTableView::clicked, this, [this, shown](const QModelIndex& index) {
    deliver_([shown, row = index.row()] { shown->leftClick(row); });
  });
  // A row is activated by a double click or Enter only, whatever the desktop's
  // click setting: a single click must never apply a row.
  connect(this, &QTableView::doubleClicked, this, [this, shown](const QModelIndex& index) {
    deliver_([shown, row = index.row()] { shown->activate(row); });
  });
  connect(this, &QWidget::customContextMenuRequested, this, [this, shown](const QPoint& position) {
    const QModelIndex index = indexAt(position);
    deliver_([shown, row = index.isValid() ? index.row() : -1] { shown->rightClick(row); });
  });
}

void ListTable::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    deliver_([list = &list_, row = currentIndex().row()] { list->activate(row); });
    return;
  }
  QTableView::keyPressEvent(event);
}

// A cell whose text is cut off shows the whole text as its tooltip.
bool ListTable::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  const QString text = index.isValid() ? index.data().toString() : QString();
  const QRect cell = visualRect(index);
  // The item delegate keeps this margin on either side of the text.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > cell.width() - 2 * margin)
    QToolTip::showText(help->globalPos(), text, viewport(), cell);
  else
    QToolTip::hideText();
  return true;
}

void ListTable::applyColumnWidths() {
  const auto& columns = model_->columns();
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    setColumnHidden(c, columns[c].width <= 0);
    if (columns[c].width > 0) setColumnWidth(c, columns[c].width);
  }
}

void ListTable::sync() {
  syncing_ = true;
  auto shape = list_.shape();
  if (model_->sync(shape)) applyColumnWidths();
  int current = currentIndex().isValid() ? currentIndex().row() : -1;
  if (current != shape.currentRow) {
    if (shape.currentRow >= 0 && shape.currentRow < model_->rowCount()) {
      selectionModel()->setCurrentIndex(model_->index(shape.currentRow, 0),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
    } else {
      selectionModel()->clearSelection();
      selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
  }
  if (shape.scrollSerial != scrollSerial_) {
    scrollSerial_ = shape.scrollSerial;
    // Rows that have just arrived are not laid out yet: lay them out first,
    // scroll bars included, or the scroll stops short of them.
    executeDelayedItemsLayout();
    if (shape.scrollRow == 0)
      scrollToTop();  // also when the rows that were asked for are not here yet
    else if (shape.scrollRow > 0 && shape.scrollRow < model_->rowCount())
      scrollTo(model_->index(shape.scrollRow, 0));
  }
  syncing_ = false;
}

}  // namespace morvane::qt
