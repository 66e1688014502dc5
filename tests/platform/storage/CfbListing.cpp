#include "CfbListing.h"

#include "oracles/Tool.h"
#include "platform/storage/Storage.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace platform::testing {

namespace {

QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

void ListStorage(const Storage& storage, const QString& prefix, Listing& listing)
{
    for (const ElementStat& element : storage.Elements()) {
        const QString path = prefix + element.name;
        if (element.type == ElementType::Storage) {
            listing[path] = StorageElement();
            ListStorage(storage.OpenStorage(element.name, StorageAccess::ReadOnly), path + u'/', listing);
        } else {
            Stream stream = storage.OpenStream(element.name, StorageAccess::ReadOnly);
            QByteArray bytes(stream.Size(), '\0');
            stream.Read(bytes.data(), bytes.size());
            listing[path] = StreamElement(bytes);
            EXPECT_EQ(static_cast<qint64>(element.size), bytes.size()) << path.toStdString();
        }
    }
}

const char* const OlefileLister = R"(
import hashlib, json, sys
import olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
out = []
for entry in ole.listdir(streams=True, storages=True):
    kind = ole.get_type(entry)
    item = {"path": entry, "type": kind, "size": 0, "digest": ""}
    if kind == olefile.STGTY_STREAM:
        data = ole.openstream(entry).read()
        item["size"] = ole.get_size(entry)
        item["digest"] = hashlib.sha256(data).hexdigest()
        if len(data) != item["size"]:
            sys.exit("stream %r: read %d of %d bytes" % (entry, len(data), item["size"]))
    out.append(item)
print(json.dumps(out))
)";

}  // namespace

ListedElement StreamElement(const QByteArray& bytes)
{
    return {2, bytes.size(), Digest(bytes)};
}

ListedElement StorageElement()
{
    return {1, 0, {}};
}

QByteArray Pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, '\0');
    quint32 state = 0x9E3779B9u * static_cast<quint32>(seed + 1);
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

Listing ListWithOurReader(const QString& path)
{
    Listing listing;
    ListStorage(Storage::OpenFile(path, StorageAccess::ReadOnly), {}, listing);
    return listing;
}

Listing ListWithOlefile(const QString& path)
{
    const oracles::ToolResult result =
        oracles::runTool(oracles::debianPython(), {QStringLiteral("-c"), QString::fromUtf8(OlefileLister), path});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    Listing listing;
    const QJsonArray items = QJsonDocument::fromJson(result.out).array();
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        QStringList parts;
        for (const QJsonValue& part : item.value("path").toArray())
            parts << part.toString();
        const int type = item.value("type").toInt();
        listing[parts.join(u'/')] = type == 2 ? ListedElement{2, item.value("size").toInteger(),
                                                              item.value("digest").toString().toLatin1()}
                                              : ListedElement{type, 0, {}};
    }
    return listing;
}

Listing ListWithGsf(const QString& path)
{
    const oracles::ToolResult list = oracles::runTool(QStringLiteral("gsf"), {QStringLiteral("list"), path});
    EXPECT_TRUE(list.ok()) << list.err.toStdString();
    // "d <size> <path>" or "f [<date> <time>] <size> <path>"; the root is shown as "*root*".
    static const QRegularExpression line(QStringLiteral(R"(^([df])\s+(?:\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\s+)?(\d+) (.+)$)"));
    Listing listing;
    for (const QString& text : QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch() || match.captured(3) == QStringLiteral("*root*"))
            continue;
        const QString element = match.captured(3);
        if (match.captured(1) == QStringLiteral("d")) {
            listing[element] = StorageElement();
            continue;
        }
        const oracles::ToolResult cat = oracles::runTool(QStringLiteral("gsf"), {QStringLiteral("cat"), path, element});
        EXPECT_TRUE(cat.ok()) << cat.err.toStdString();
        EXPECT_EQ(cat.out.size(), match.captured(2).toLongLong()) << element.toStdString();
        listing[element] = StreamElement(cat.out);
    }
    return listing;
}

std::string Describe(const Listing& listing)
{
    std::string text;
    for (const auto& [path, element] : listing)
        text += path.toStdString() + " type " + std::to_string(element.type) + " size " + std::to_string(element.size) +
                "\n";
    return text;
}

}  // namespace platform::testing
