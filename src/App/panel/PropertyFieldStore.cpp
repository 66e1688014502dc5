#include "App/panel/PropertyFieldStore.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

TField MakeField(int tag, const QString& category, const QString& name, TDataType type, TFieldValue value)
{
    TField field;
    field.Tag = tag;
    field.Category = category;
    field.Name = name;
    field.DataType = type;
    field.Data = std::move(value);
    return field;
}

}  // namespace

int TPropertyFieldStore::Add(TField field)
{
    if (!IsTagValid(field.Tag))
        return -1;
    FFields.push_back(std::move(field));
    return Count() - 1;
}

int TPropertyFieldStore::AddMemoField(int tag, const QString& category, const QString& name, const QString& value)
{
    return Add(MakeField(tag, category, name, dtMemoText, value));
}

int TPropertyFieldStore::AddConstTextField(int tag, const QString& category, const QString& name,
                                           const QString& value)
{
    return Add(MakeField(tag, category, name, dtConstText, value));
}

int TPropertyFieldStore::AddStringField(int tag, const QString& category, const QString& name, const QString& value)
{
    return Add(MakeField(tag, category, name, dtString, value));
}

int TPropertyFieldStore::AddIntField(int tag, const QString& category, const QString& name, int value, int min,
                                     int max, int increment)
{
    TField field = MakeField(tag, category, name, dtInteger, value);
    field.MinIntValue = min;
    field.MaxIntValue = max;
    field.IncInt = increment;
    return Add(std::move(field));
}

int TPropertyFieldStore::AddExtendedField(int tag, const QString& category, const QString& name, double value,
                                          double min, double max, double increment)
{
    TField field = MakeField(tag, category, name, dtExtended, std::nearbyint(value * 1000) / 1000);
    field.MinExtValue = min;
    field.MaxExtValue = max;
    field.IncExt = increment;
    return Add(std::move(field));
}

int TPropertyFieldStore::AddItemsField(int tag, const QString& category, const QString& name,
                                       const QStringList& items, int value)
{
    TField field = MakeField(tag, category, name, dtCombo, value);
    field.ComboItems = items.isEmpty() ? QStringList{QCoreApplication::translate("app", "*No Items*")} : items;
    return Add(std::move(field));
}

int TPropertyFieldStore::AddColorField(int tag, const QString& category, const QString& name, int value)
{
    return Add(MakeField(tag, category, name, dtColor, value));
}

int TPropertyFieldStore::AddBooleanField(int tag, const QString& category, const QString& name, bool value)
{
    return Add(MakeField(tag, category, name, dtBoolean, value));
}

int TPropertyFieldStore::AddFontField(int tag, const QString& category, const QString& name, const TFontInfo& value)
{
    return Add(MakeField(tag, category, name, dtFont, value));
}

int TPropertyFieldStore::AddOpenFileNameField(int tag, const QString& category, const QString& name,
                                              const QString& value, bool isPictureFile)
{
    return Add(MakeField(tag, category, name, isPictureFile ? dtPicFileName : dtFileName, value));
}

bool TPropertyFieldStore::IsTagValid(int tag) const
{
    return tag == -1 || FieldIndexOfTag(tag) < 0;
}

int TPropertyFieldStore::FieldIndexOfTag(int tag) const
{
    for (int i = 0; i < Count(); ++i)
        if (FFields[std::size_t(i)].Tag == tag)
            return i;
    return -1;
}

void TPropertyFieldStore::ClearFields()
{
    FFields.clear();
}

std::vector<TCategory> TPropertyFieldStore::Categories() const
{
    std::vector<TCategory> categories;
    for (int i = 0; i < Count(); ++i) {
        const QString& name = FFields[std::size_t(i)].Category;
        auto it = std::find_if(categories.begin(), categories.end(),
                               [&](const TCategory& category) { return category.Name == name; });
        if (it == categories.end())
            it = categories.insert(categories.end(), TCategory{name, {}});
        it->Fields.push_back(i);
    }
    return categories;
}

}  // namespace app
