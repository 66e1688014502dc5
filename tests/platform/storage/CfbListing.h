#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace platform::testing {

// What a reader sees of one element of a compound file: its type (1 storage, 2 stream), its size
// and a digest of its bytes. A listing maps "/"-joined paths below the root to elements.
struct ListedElement {
    int type = 0;
    qint64 size = 0;
    QByteArray digest;

    bool operator==(const ListedElement&) const = default;
};
using Listing = std::map<QString, ListedElement>;

ListedElement StreamElement(const QByteArray& bytes);
ListedElement StorageElement();

// Deterministic bytes of a given size, different for each seed.
QByteArray Pattern(qsizetype size, int seed);

// The tree as our reader sees it.
Listing ListWithOurReader(const QString& path);
// The tree as python3-olefile sees it, in its strict mode that rejects any incorrect structure.
Listing ListWithOlefile(const QString& path);
// The tree as libgsf's gsf tool sees it (gsf list, then gsf cat for every stream).
Listing ListWithGsf(const QString& path);

std::string Describe(const Listing& listing);

}  // namespace platform::testing
