#include "App/panel/PropertyTreeModel.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace app {

namespace {

// Category rows carry id 0; a field row carries its category's position + 1.
constexpr quintptr kCategoryId = 0;

QPixmap Swatch(int color)
{
    QPixmap swatch(12, 12);
    swatch.fill(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return swatch;
}

}  // namespace

PropertyTreeModel::PropertyTreeModel(const TPropertyFieldStore& store, QObject* parent)
    : QAbstractItemModel(parent), m_store(store)
{
}

void PropertyTreeModel::Rebuild()
{
    beginResetModel();
    m_categories = m_store.Categories();
    endResetModel();
}

int PropertyTreeModel::FieldIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == kCategoryId)
        return -1;
    return m_categories[index.internalId() - 1].Fields[std::size_t(index.row())];
}

QModelIndex PropertyTreeModel::IndexOfField(int fieldIndex, int column) const
{
    for (std::size_t c = 0; c < m_categories.size(); ++c) {
        const std::vector<int>& fields = m_categories[c].Fields;
        const auto it = std::find(fields.begin(), fields.end(), fieldIndex);
        if (it != fields.end())
            return createIndex(int(it - fields.begin()), column, quintptr(c + 1));
    }
    return {};
}

void PropertyTreeModel::FieldChanged(int fieldIndex)
{
    const QModelIndex value = IndexOfField(fieldIndex, 1);
    if (value.isValid())
        Q_EMIT dataChanged(value, value);
}

QModelIndex PropertyTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column > 1 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(m_categories.size()) ? createIndex(row, column, kCategoryId) : QModelIndex();
    if (parent.internalId() != kCategoryId || row >= int(m_categories[std::size_t(parent.row())].Fields.size()))
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex PropertyTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kCategoryId)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kCategoryId);
}

int PropertyTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_categories.size());
    if (parent.internalId() != kCategoryId || parent.column() != 0)
        return 0;
    return int(m_categories[std::size_t(parent.row())].Fields.size());
}

int PropertyTreeModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant PropertyTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int fieldIndex = FieldIndex(index);
    if (fieldIndex < 0) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return m_categories[std::size_t(index.row())].Name;
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    const TField& field = m_store.Field(fieldIndex);
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? field.Name : FieldValueText(field);
    if (role == Qt::DecorationRole && index.column() == 1 && field.DataType == dtColor)
        return Swatch(field.Int());
    return {};
}

}  // namespace app
