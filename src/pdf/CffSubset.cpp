#include "pdf/CffSubset.h"

#include "platform/fonts/BigEndian.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/FontFailure.h"

#include <algorithm>

namespace pdf {

namespace {

using platform::CffDict;
using platform::CffFont;
namespace cffop = platform::cffop;

// The number of standard strings: custom strings have the identifiers 391 and up (TN 5176, C).
constexpr int kStandardStrings = 391;
// Charstring and subroutine bodies that stand for dropped ones.
constexpr char kEndChar = 14;
constexpr char kReturn = 11;

void appendOperator(QByteArray& out, std::uint16_t op)
{
    if (op >= 0x0C00) {
        out.append(char(12));
        out.append(char(op & 0xFF));
    } else {
        out.append(char(op));
    }
}

// An integer operand in its five-byte form, so that a DICT's size does not depend on the value.
void appendFixedInteger(QByteArray& out, std::int32_t value)
{
    out.append(char(29));
    platform::AppendU32(out, std::uint32_t(value));
}

void appendEntry(QByteArray& out, std::uint16_t op, std::initializer_list<std::int32_t> operands)
{
    for (const std::int32_t value : operands)
        appendFixedInteger(out, value);
    appendOperator(out, op);
}

void appendCopied(QByteArray& out, const platform::CffDictEntry& entry)
{
    out.append(entry.operands.data(), entry.operands.size());
    appendOperator(out, entry.op);
}

// An INDEX of the items with the smallest offset size that reaches.
QByteArray writeIndex(const std::vector<QByteArray>& items)
{
    QByteArray out;
    platform::AppendU16(out, std::uint16_t(items.size()));
    if (items.empty())
        return out;
    std::uint64_t total = 1;
    for (const QByteArray& item : items)
        total += std::uint64_t(item.size());
    const int offSize = total <= 0xFF ? 1 : total <= 0xFFFF ? 2 : total <= 0xFFFFFF ? 3 : 4;
    out.append(char(offSize));
    std::uint64_t offset = 1;
    const auto appendOffset = [&](std::uint64_t value) {
        for (int k = offSize - 1; k >= 0; --k)
            out.append(char((value >> (8 * k)) & 0xFF));
    };
    appendOffset(offset);
    for (const QByteArray& item : items) {
        offset += std::uint64_t(item.size());
        appendOffset(offset);
    }
    for (const QByteArray& item : items)
        out.append(item);
    return out;
}

std::vector<QByteArray> copies(const std::vector<QByteArrayView>& views)
{
    std::vector<QByteArray> items;
    items.reserve(views.size());
    for (const QByteArrayView view : views)
        items.push_back(view.toByteArray());
    return items;
}

// The subroutines with every one that is not used replaced by a bare return.
template <class Used>
std::vector<QByteArray> keptSubrs(const std::vector<QByteArrayView>& subrs, Used used)
{
    std::vector<QByteArray> items;
    items.reserve(subrs.size());
    for (std::size_t i = 0; i < subrs.size(); ++i)
        items.push_back(used(i) ? subrs[i].toByteArray() : QByteArray(1, kReturn));
    return items;
}

bool copiedToTop(std::uint16_t op, bool cidKeyed)
{
    switch (op) {
    case cffop::Ros:
    case cffop::CidCount:
    case cffop::UidBase:
    case cffop::UniqueID:
    case cffop::XUID:
    case cffop::Charset:
    case cffop::Encoding:
    case cffop::CharStrings:
    case cffop::Private:
    case cffop::FdArray:
    case cffop::FdSelect:
    case cffop::SyntheticBase: return false;
    // The font matrix of a font that was not CID-keyed moves to its one font DICT.
    case cffop::FontMatrix: return cidKeyed;
    default: return true;
    }
}

// Private DICTs, each followed by its local subroutines, and where each starts.
struct PrivateParts {
    QByteArray bytes;
    std::vector<std::pair<std::int32_t, std::int32_t>> sizeAndOffset;  // offsets from the parts' start
};

PrivateParts writePrivates(const CffFont& font, const platform::CffSubroutineUse& use)
{
    PrivateParts parts;
    for (std::size_t fd = 0; fd < font.FontDicts().size(); ++fd) {
        const CffFont::FontDict& dict = font.FontDicts()[fd];
        QByteArray privateDict;
        for (const platform::CffDictEntry& entry : dict.privateDict)
            if (entry.op != cffop::Subrs)
                appendCopied(privateDict, entry);
        const bool subrs = !dict.localSubrs.empty();
        const qsizetype size = privateDict.size() + (subrs ? 6 : 0);
        if (subrs)
            appendEntry(privateDict, cffop::Subrs, {std::int32_t(size)});
        parts.sizeAndOffset.emplace_back(std::int32_t(size), std::int32_t(parts.bytes.size()));
        parts.bytes.append(privateDict);
        if (subrs)
            parts.bytes.append(writeIndex(keptSubrs(dict.localSubrs, [&](std::size_t i) { return use.LocalUsed(int(fd), i); })));
    }
    return parts;
}

// The font DICTs, with their Private DICTs at `privateBase` + the offsets of the parts.
QByteArray writeFdArray(const CffFont& font, const PrivateParts& privates, std::int32_t privateBase)
{
    std::vector<QByteArray> dicts;
    for (std::size_t fd = 0; fd < font.FontDicts().size(); ++fd) {
        QByteArray dict;
        if (font.IsCidKeyed()) {
            for (const platform::CffDictEntry& entry : font.FontDicts()[fd].dict)
                if (entry.op != cffop::Private)
                    appendCopied(dict, entry);
        } else {
            for (const platform::CffDictEntry& entry : font.TopDict())
                if (entry.op == cffop::FontMatrix)
                    appendCopied(dict, entry);
        }
        const auto& [size, offset] = privates.sizeAndOffset[fd];
        appendEntry(dict, cffop::Private, {size, privateBase + offset});
        dicts.push_back(dict);
    }
    return writeIndex(dicts);
}

// charset format 2: the CIDs of glyphs 1 and up as ranges of consecutive values.
QByteArray writeCharset(const std::vector<std::uint16_t>& glyphs)
{
    QByteArray out(1, char(2));
    for (std::size_t i = 1; i < glyphs.size();) {
        std::size_t end = i + 1;
        while (end < glyphs.size() && glyphs[end] == glyphs[end - 1] + 1)
            ++end;
        platform::AppendU16(out, glyphs[i]);
        platform::AppendU16(out, std::uint16_t(end - i - 1));
        i = end;
    }
    return out;
}

// FDSelect format 3.
QByteArray writeFdSelect(const CffFont& font, const std::vector<std::uint16_t>& glyphs)
{
    QByteArray ranges;
    std::uint16_t count = 0;
    int previous = -1;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int fd = font.FontDictOf(glyphs[i]);
        if (fd == previous)
            continue;
        platform::AppendU16(ranges, std::uint16_t(i));
        ranges.append(char(fd));
        ++count;
        previous = fd;
    }
    QByteArray out(1, char(3));
    platform::AppendU16(out, count);
    out.append(ranges);
    platform::AppendU16(out, std::uint16_t(glyphs.size()));
    return out;
}

}  // namespace

QByteArray BuildCffSubset(const CffFont& font, std::vector<std::uint16_t> glyphs)
{
    glyphs.push_back(0);
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    platform::CffSubroutineUse use(font);
    std::vector<QByteArray> charStrings;
    for (const std::uint16_t glyph : glyphs) {
        if (glyph >= font.GlyphCount())
            throw platform::EFontError(platform::Reason(platform::FontFailure::NoGlyph,
                                                        {QString::number(glyph), QString::number(font.GlyphCount())}),
                                       platform::ErrorKind::Input);
        use.AddGlyph(glyph);
        charStrings.push_back(font.CharString(glyph).toByteArray());
    }
    if (charStrings.front().isEmpty())
        charStrings.front() = QByteArray(1, kEndChar);

    std::vector<QByteArray> strings = copies(font.Strings());
    const auto sid = [&](const char* text) {
        strings.emplace_back(text);
        return std::int32_t(kStandardStrings + strings.size() - 1);
    };
    const std::int32_t adobe = sid("Adobe");
    const std::int32_t identity = sid("Identity");

    // The Top DICT's size does not depend on its offsets (all written in five bytes), so the
    // layout is known once the DICT is made with zeros in their place.
    const auto topDict = [&](std::int32_t charset, std::int32_t charStringsAt, std::int32_t fdArray, std::int32_t fdSelect) {
        QByteArray dict;
        appendEntry(dict, cffop::Ros, {adobe, identity, 0});
        for (const platform::CffDictEntry& entry : font.TopDict())
            if (copiedToTop(entry.op, font.IsCidKeyed()))
                appendCopied(dict, entry);
        appendEntry(dict, cffop::CidCount, {font.GlyphCount()});
        appendEntry(dict, cffop::Charset, {charset});
        appendEntry(dict, cffop::CharStrings, {charStringsAt});
        appendEntry(dict, cffop::FdArray, {fdArray});
        appendEntry(dict, cffop::FdSelect, {fdSelect});
        return dict;
    };
    const QByteArray header("\x01\x00\x04\x04", 4);
    const QByteArray names = writeIndex({font.Name().toByteArray()});
    const QByteArray stringIndex = writeIndex(strings);
    const QByteArray globals = writeIndex(keptSubrs(font.GlobalSubrs(), [&](std::size_t i) { return use.GlobalUsed(i); }));
    const QByteArray charset = writeCharset(glyphs);
    const QByteArray fdSelect = writeFdSelect(font, glyphs);
    const QByteArray charStringIndex = writeIndex(charStrings);
    const PrivateParts privates = writePrivates(font, use);

    const qsizetype topSize = writeIndex({topDict(0, 0, 0, 0)}).size();
    const auto at = [](qsizetype offset) {
        if (offset > 0x7FFFFFFF)
            throw platform::EFontError(platform::Reason(platform::FontFailure::SubsetTooLarge),
                                       platform::ErrorKind::Resource);
        return std::int32_t(offset);
    };
    const qsizetype charsetAt = header.size() + names.size() + topSize + stringIndex.size() + globals.size();
    const qsizetype fdSelectAt = charsetAt + charset.size();
    const qsizetype charStringsAt = fdSelectAt + fdSelect.size();
    const qsizetype fdArrayAt = charStringsAt + charStringIndex.size();
    const QByteArray fdArraySized = writeFdArray(font, privates, 0);
    const qsizetype privatesAt = fdArrayAt + fdArraySized.size();
    const QByteArray fdArray = writeFdArray(font, privates, at(privatesAt));

    QByteArray out = header + names + writeIndex({topDict(at(charsetAt), at(charStringsAt), at(fdArrayAt), at(fdSelectAt))});
    out += stringIndex;
    out += globals;
    out += charset;
    out += fdSelect;
    out += charStringIndex;
    out += fdArray;
    out += privates.bytes;
    return out;
}

}  // namespace pdf
