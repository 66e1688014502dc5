#pragma once

#include "App/panel/PropertyField.h"

#include <vector>

namespace app {

// A category row and the fields under it, by their index in the store, in adding order.
struct TCategory {
    QString Name;
    std::vector<int> Fields;
};

// The rows of a property tree, filled in one batch: ClearFields, the Add…Field calls, then the
// tree's RefreshFields. Rows are told apart by their tags: a tag other than -1 is taken once, so a
// second row with the same tag is refused (-1), while captions may repeat or be empty.
class TPropertyFieldStore {
public:
    int AddMemoField(int tag, const QString& category, const QString& name, const QString& value);
    int AddConstTextField(int tag, const QString& category, const QString& name, const QString& value);
    int AddStringField(int tag, const QString& category, const QString& name, const QString& value);
    int AddIntField(int tag, const QString& category, const QString& name, int value, int min, int max, int increment);
    // The value is rounded to three decimals, as the row shows it; the limits are kept as given.
    int AddExtendedField(int tag, const QString& category, const QString& name, double value, double min,
                         double max, double increment);
    // An empty list gives the one item "*No Items*".
    int AddItemsField(int tag, const QString& category, const QString& name, const QStringList& items, int value);
    int AddColorField(int tag, const QString& category, const QString& name, int value);
    int AddBooleanField(int tag, const QString& category, const QString& name, bool value);
    int AddFontField(int tag, const QString& category, const QString& name, const TFontInfo& value);
    int AddOpenFileNameField(int tag, const QString& category, const QString& name, const QString& value,
                             bool isPictureFile);

    bool IsTagValid(int tag) const;
    // The index of the first field with the tag; -1 when there is none.
    int FieldIndexOfTag(int tag) const;
    void ClearFields();
    // The fields grouped by category in the order of each category's first field.
    std::vector<TCategory> Categories() const;

    const std::vector<TField>& Fields() const { return FFields; }
    TField& Field(int index) { return FFields[std::size_t(index)]; }
    const TField& Field(int index) const { return FFields[std::size_t(index)]; }
    int Count() const { return int(FFields.size()); }

private:
    int Add(TField field);

    std::vector<TField> FFields;
};

}  // namespace app
