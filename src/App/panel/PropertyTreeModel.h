#pragma once

#include "App/panel/PropertyFieldStore.h"

#include <QAbstractItemModel>

namespace app {

// The rows of a property tree over its field store: category rows at the top level, their
// fields under them; column 0 the captions, column 1 the values.
class PropertyTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit PropertyTreeModel(const TPropertyFieldStore& store, QObject* parent = nullptr);

    // Takes the store's fields as they stand now.
    void Rebuild();
    const std::vector<TCategory>& Categories() const { return m_categories; }
    // The field a row stands for; -1 for a category row.
    int FieldIndex(const QModelIndex& index) const;
    QModelIndex IndexOfField(int fieldIndex, int column) const;
    void FieldChanged(int fieldIndex);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TPropertyFieldStore& m_store;
    std::vector<TCategory> m_categories;
};

}  // namespace app
