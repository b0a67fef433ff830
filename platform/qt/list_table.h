// list_table.h: a model list view shown as a table. The Qt model reads the
// rows from the list when it paints, so a list of 100,000 rows costs only
// the rows in view; appends become row insertions, other changes a reset.
#ifndef MORVANE_PLATFORM_QT_LIST_TABLE_H
#define MORVANE_PLATFORM_QT_LIST_TABLE_H

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

#include "platform/ui/list_view.h"

namespace morvane::qt {

class ListModel : public QAbstractTableModel {
 public:
  ListModel(ui::ListView& list, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Brings the shown rows in step with the list; true when the columns changed.
  bool sync(const ui::ListView::Shape& shape);
  const std::vector<ui::Column>& columns() const { return columns_; }

 private:
  ui::ListView& list_;
  std::vector<ui::Column> columns_;
  int shown_ = 0;
  std::uint64_t layoutVersion_, columnsVersion_;
};

class ListTable : public QTableView {
 public:
  // The user's input reaches the list's handlers through deliver.
  ListTable(ui::ListView& list, QWidget* parent, std::function<void(std::function<void()>)> deliver);
  void sync();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void applyColumnWidths();
  ui::ListView& list_;
  std::function<void(std::function<void()>)> deliver_;
  ListModel* model_;
  bool syncing_ = false;
  std::uint64_t scrollSerial_;
};

}  // namespace morvane::qt

#endif
