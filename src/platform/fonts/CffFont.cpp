#include "platform/fonts/CffFont.h"

#include "platform/fonts/BigEndian.h"
#include "platform/fonts/FontError.h"

#include <optional>

namespace platform {

namespace {

// Type 2 charstring limits (TN 5177, Appendix B).
constexpr std::size_t kStackLimit = 48;
constexpr int kSubrDepthLimit = 10;
// Bytes a walk may read for one glyph, subroutines included, before it is taken for hostile.
constexpr std::size_t kWalkBudget = 1 << 20;

[[noreturn]] void damaged(const QString& what)
{
    throw EFontError(QStringLiteral("The font's CFF outlines are damaged: %1.").arg(what));
}

struct IndexRead {
    std::vector<QByteArrayView> items;
    std::uint64_t end = 0;
};

// A CFF INDEX (TN 5176, 5): a count, an offset size, count + 1 offsets counted from 1, the data.
IndexRead readIndex(QByteArrayView table, std::uint64_t at, const char* what)
{
    const BigEndianView view(table);
    if (!view.Contains(at, 2))
        damaged(QStringLiteral("its %1 lies outside the table").arg(QLatin1String(what)));
    const std::uint16_t count = view.U16(at);
    if (count == 0)
        return {{}, at + 2};
    if (!view.Contains(at + 2, 1))
        damaged(QStringLiteral("its %1 ends early").arg(QLatin1String(what)));
    const std::uint8_t offSize = view.U8(at + 2);
    if (offSize < 1 || offSize > 4)
        damaged(QStringLiteral("its %1 has offsets of %2 bytes").arg(QLatin1String(what)).arg(offSize));
    const std::uint64_t offsets = at + 3;
    const std::uint64_t dataBase = offsets + (std::uint64_t{count} + 1) * offSize - 1;
    if (!view.Contains(offsets, (std::uint64_t{count} + 1) * offSize))
        damaged(QStringLiteral("the offsets of its %1 run past the table").arg(QLatin1String(what)));
    const auto offsetAt = [&](std::uint64_t i) {
        std::uint64_t value = 0;
        for (std::uint8_t k = 0; k < offSize; ++k)
            value = (value << 8) | view.U8(offsets + i * offSize + k);
        return value;
    };
    IndexRead result;
    result.items.reserve(count);
    std::uint64_t previous = offsetAt(0);
    if (previous != 1)
        damaged(QStringLiteral("its %1 does not start at offset 1").arg(QLatin1String(what)));
    for (std::uint64_t i = 1; i <= count; ++i) {
        const std::uint64_t next = offsetAt(i);
        if (next < previous || !view.Contains(dataBase + previous, next - previous))
            damaged(QStringLiteral("an entry of its %1 lies outside the table").arg(QLatin1String(what)));
        result.items.push_back(table.sliced(qsizetype(dataBase + previous), qsizetype(next - previous)));
        previous = next;
    }
    result.end = dataBase + previous;
    return result;
}

// The length of the number that starts at `at` in a DICT; 0 for a byte that starts none.
std::size_t numberLength(QByteArrayView bytes, qsizetype at)
{
    const auto b0 = std::uint8_t(bytes[at]);
    if (b0 >= 32 && b0 <= 246)
        return 1;
    if (b0 >= 247 && b0 <= 254)
        return 2;
    if (b0 == 28)
        return 3;
    if (b0 == 29)
        return 5;
    if (b0 == 30) {
        // A real: nibbles up to and including the one that ends it (0xF).
        for (qsizetype i = at + 1; i < bytes.size(); ++i)
            if ((std::uint8_t(bytes[i]) & 0x0F) == 0x0F || (std::uint8_t(bytes[i]) >> 4) == 0x0F)
                return std::size_t(i - at + 1);
        damaged(QStringLiteral("a real number of a DICT has no end"));
    }
    return 0;
}

// A DICT (TN 5176, 4): operands followed by their operator.
CffDict parseDict(QByteArrayView bytes)
{
    CffDict dict;
    qsizetype operands = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b0 = std::uint8_t(bytes[i]);
        if (b0 <= 21) {
            std::uint16_t op = b0;
            qsizetype next = i + 1;
            if (b0 == 12) {
                if (next >= bytes.size())
                    damaged(QStringLiteral("a DICT ends inside an operator"));
                op = std::uint16_t(0x0C00 | std::uint8_t(bytes[next]));
                ++next;
            }
            dict.push_back({op, bytes.sliced(operands, i - operands)});
            i = next;
            operands = i;
            continue;
        }
        const std::size_t length = numberLength(bytes, i);
        if (length == 0)
            damaged(QStringLiteral("a DICT holds the reserved byte %1").arg(b0));
        if (qsizetype(length) > bytes.size() - i)
            damaged(QStringLiteral("a DICT ends inside a number"));
        i += qsizetype(length);
    }
    if (operands != bytes.size())
        damaged(QStringLiteral("a DICT ends with operands and no operator"));
    return dict;
}

const CffDictEntry* find(const CffDict& dict, std::uint16_t op)
{
    for (const CffDictEntry& entry : dict)
        if (entry.op == op)
            return &entry;
    return nullptr;
}

std::vector<std::int32_t> integersOf(const CffDict& dict, std::uint16_t op, std::size_t count, const char* what)
{
    const CffDictEntry* entry = find(dict, op);
    if (entry == nullptr)
        return {};
    std::vector<std::int32_t> values = CffIntegers(entry->operands);
    if (values.size() != count)
        damaged(QStringLiteral("its %1 entry has %2 operands").arg(QLatin1String(what)).arg(values.size()));
    return values;
}

std::uint64_t offsetOf(std::int32_t value, const char* what)
{
    if (value < 0)
        damaged(QStringLiteral("its %1 lies before the table").arg(QLatin1String(what)));
    return std::uint64_t(value);
}

}  // namespace

std::vector<std::int32_t> CffIntegers(QByteArrayView operands)
{
    std::vector<std::int32_t> values;
    qsizetype i = 0;
    while (i < operands.size()) {
        const auto b0 = std::uint8_t(operands[i]);
        const std::size_t length = numberLength(operands, i);
        if (length == 0 || qsizetype(length) > operands.size() - i)
            damaged(QStringLiteral("a DICT operand is cut short"));
        const auto byte = [&](qsizetype k) { return std::int32_t(std::uint8_t(operands[i + k])); };
        if (b0 == 30)
            damaged(QStringLiteral("a DICT gives a real number where an integer belongs"));
        if (b0 == 28)
            values.push_back(std::int16_t(std::uint16_t((byte(1) << 8) | byte(2))));
        else if (b0 == 29)
            values.push_back(std::int32_t(std::uint32_t(byte(1)) << 24 | std::uint32_t(byte(2)) << 16 |
                                          std::uint32_t(byte(3)) << 8 | std::uint32_t(byte(4))));
        else if (b0 <= 246)
            values.push_back(b0 - 139);
        else if (b0 <= 250)
            values.push_back((b0 - 247) * 256 + byte(1) + 108);
        else
            values.push_back(-(b0 - 251) * 256 - byte(1) - 108);
        i += qsizetype(length);
    }
    return values;
}

CffFont::CffFont(QByteArrayView table) : m_table(table)
{
    const BigEndianView view(table);
    if (!view.Contains(0, 4) || view.U8(0) != 1)
        damaged(QStringLiteral("it is not CFF version 1"));
    const IndexRead names = readIndex(table, view.U8(2), "Name INDEX");
    const IndexRead tops = readIndex(table, names.end, "Top DICT INDEX");
    const IndexRead strings = readIndex(table, tops.end, "String INDEX");
    const IndexRead globals = readIndex(table, strings.end, "Global Subr INDEX");
    if (names.items.empty() || tops.items.empty())
        damaged(QStringLiteral("it holds no font"));
    m_name = names.items.front();
    m_topDict = parseDict(tops.items.front());
    m_strings = strings.items;
    m_globalSubrs = globals.items;
    const std::vector<std::int32_t> type = integersOf(m_topDict, cffop::CharstringType, 1, "CharstringType");
    if (!type.empty() && type.front() != 2)
        throw EFontError(QStringLiteral("The font's CFF outlines are Type %1 charstrings, not Type 2.").arg(type.front()));
    const std::vector<std::int32_t> charStrings = integersOf(m_topDict, cffop::CharStrings, 1, "CharStrings");
    if (charStrings.empty())
        damaged(QStringLiteral("it has no charstrings"));
    m_charStrings = readIndex(table, offsetOf(charStrings.front(), "CharStrings"), "CharStrings INDEX").items;
    if (m_charStrings.empty())
        damaged(QStringLiteral("it has no glyphs"));
    m_cidKeyed = find(m_topDict, cffop::Ros) != nullptr;
    readFontDicts(m_topDict);
}

CffFont::FontDict CffFont::readPrivate(const CffDict& dict, bool required) const
{
    FontDict font;
    const std::vector<std::int32_t> sizeOffset = integersOf(dict, cffop::Private, 2, "Private");
    if (sizeOffset.empty()) {
        if (required)
            damaged(QStringLiteral("a font DICT has no Private DICT"));
        return font;
    }
    const std::uint64_t offset = offsetOf(sizeOffset[1], "Private DICT");
    const std::uint64_t size = offsetOf(sizeOffset[0], "Private DICT");
    if (!BigEndianView(m_table).Contains(offset, size))
        damaged(QStringLiteral("a Private DICT lies outside the table"));
    font.privateDict = parseDict(m_table.sliced(qsizetype(offset), qsizetype(size)));
    const std::vector<std::int32_t> subrs = integersOf(font.privateDict, cffop::Subrs, 1, "Subrs");
    if (!subrs.empty())
        font.localSubrs = readIndex(m_table, offset + offsetOf(subrs.front(), "Subrs"), "Local Subr INDEX").items;
    return font;
}

void CffFont::readFontDicts(const CffDict& top)
{
    if (!m_cidKeyed) {
        m_fontDicts.push_back(readPrivate(top, false));
        return;
    }
    const std::vector<std::int32_t> fdArray = integersOf(top, cffop::FdArray, 1, "FDArray");
    const std::vector<std::int32_t> fdSelect = integersOf(top, cffop::FdSelect, 1, "FDSelect");
    if (fdArray.empty() || fdSelect.empty())
        damaged(QStringLiteral("a CID-keyed font has no FDArray or FDSelect"));
    for (const QByteArrayView bytes : readIndex(m_table, offsetOf(fdArray.front(), "FDArray"), "FDArray").items) {
        const CffDict dict = parseDict(bytes);
        FontDict font = readPrivate(dict, true);
        font.dict = dict;
        m_fontDicts.push_back(std::move(font));
    }
    if (m_fontDicts.empty())
        damaged(QStringLiteral("its FDArray is empty"));
    readFdSelect(offsetOf(fdSelect.front(), "FDSelect"));
}

// FDSelect formats 0 and 3 (TN 5176, 19).
void CffFont::readFdSelect(std::uint64_t offset)
{
    const BigEndianView view(m_table);
    const std::size_t glyphs = m_charStrings.size();
    const std::uint8_t format = view.U8(offset);
    m_fdSelect.assign(glyphs, 0);
    if (format == 0) {
        for (std::size_t g = 0; g < glyphs; ++g)
            m_fdSelect[g] = view.U8(offset + 1 + g);
    } else if (format == 3) {
        const std::uint16_t ranges = view.U16(offset + 1);
        if (ranges == 0 || view.U16(offset + 3) != 0)
            damaged(QStringLiteral("its FDSelect does not start at glyph 0"));
        for (std::uint16_t r = 0; r < ranges; ++r) {
            const std::uint64_t at = offset + 3 + std::uint64_t{r} * 3;
            const std::uint16_t first = view.U16(at);
            const std::uint8_t fd = view.U8(at + 2);
            const std::uint16_t end = view.U16(at + 3);
            if (end < first || end > glyphs)
                damaged(QStringLiteral("a range of its FDSelect runs backwards or past the glyphs"));
            for (std::size_t g = first; g < end; ++g)
                m_fdSelect[g] = fd;
        }
        if (view.U16(offset + 3 + std::uint64_t{ranges} * 3) != glyphs)
            damaged(QStringLiteral("its FDSelect does not end at the last glyph"));
    } else {
        damaged(QStringLiteral("its FDSelect has the unknown format %1").arg(format));
    }
    for (const std::uint8_t fd : m_fdSelect)
        if (fd >= m_fontDicts.size())
            damaged(QStringLiteral("its FDSelect names font DICT %1 of %2").arg(fd).arg(m_fontDicts.size()));
}

// The subroutine walk

namespace {

std::int64_t bias(std::size_t count)
{
    // TN 5177, 4.7: the bias added to a subroutine number.
    return count < 1240 ? 107 : count < 33900 ? 1131 : 32768;
}

}  // namespace

struct CffSubroutineUse::Walk {
    CffSubroutineUse& use;
    int fontDict;
    std::vector<std::optional<double>> stack;
    std::size_t stems = 0;
    std::size_t budget = kWalkBudget;
    bool ended = false;

    void push(std::optional<double> value)
    {
        if (stack.size() >= kStackLimit)
            damaged(QStringLiteral("a charstring overflows the argument stack"));
        stack.push_back(value);
    }
    std::optional<double> pop()
    {
        if (stack.empty())
            damaged(QStringLiteral("a charstring takes more arguments than it gave"));
        const std::optional<double> value = stack.back();
        stack.pop_back();
        return value;
    }
    void countStems()
    {
        stems += stack.size() / 2;
        stack.clear();
    }

    // The arithmetic operators of TN 5177, 4.4 and 4.5, as far as a subroutine number can come
    // from them; an unknown value stays unknown.
    void arithmetic(std::uint8_t op)
    {
        const auto known = [](const std::optional<double>& a, const std::optional<double>& b) { return a && b; };
        switch (op) {
        case 9:   // abs
        case 14:  // neg
        case 5:   // not
        case 26:  // sqrt
        {
            const std::optional<double> a = pop();
            push(a && op == 9 ? std::optional<double>(*a < 0 ? -*a : *a) : a && op == 14 ? std::optional<double>(-*a) : std::nullopt);
            break;
        }
        case 10:  // add
        case 11:  // sub
        case 24:  // mul
        case 12:  // div
        {
            const std::optional<double> b = pop();
            const std::optional<double> a = pop();
            std::optional<double> r;
            if (known(a, b))
                r = op == 10 ? *a + *b : op == 11 ? *a - *b : op == 24 ? *a * *b : *b != 0 ? *a / *b : 0;
            push(r);
            break;
        }
        case 18: pop(); break;  // drop
        case 27: {              // dup
            const std::optional<double> a = pop();
            push(a);
            push(a);
            break;
        }
        case 28: {  // exch
            const std::optional<double> b = pop();
            const std::optional<double> a = pop();
            push(b);
            push(a);
            break;
        }
        case 3:   // and
        case 4:   // or
        case 15:  // eq
        case 20:  // put
            pop();
            pop();
            if (op != 20)
                push(std::nullopt);
            break;
        case 21:  // get
        case 29:  // index
            pop();
            push(std::nullopt);
            break;
        case 22:  // ifelse
            for (int k = 0; k < 4; ++k)
                pop();
            push(std::nullopt);
            break;
        case 23: push(std::nullopt); break;  // random
        case 30:                             // roll: the order of the stack is unknown afterwards
            pop();
            pop();
            for (std::optional<double>& value : stack)
                value.reset();
            break;
        default: stack.clear(); break;  // flex and the reserved operators
        }
    }

    void call(const std::vector<QByteArrayView>& subrs, std::vector<bool>& used, int depth)
    {
        const std::optional<double> number = pop();
        if (!number) {
            use.m_all = true;
            ended = true;
            return;
        }
        const std::int64_t index = std::int64_t(*number) + bias(subrs.size());
        if (index < 0 || std::uint64_t(index) >= subrs.size())
            damaged(QStringLiteral("a charstring calls subroutine %1 of %2").arg(index).arg(subrs.size()));
        used[std::size_t(index)] = true;
        run(subrs[std::size_t(index)], depth + 1);
    }

    void run(QByteArrayView code, int depth)
    {
        if (depth > kSubrDepthLimit)
            damaged(QStringLiteral("its subroutines call each other deeper than %1 levels").arg(kSubrDepthLimit));
        qsizetype i = 0;
        const auto byte = [&](qsizetype k) {
            if (k >= code.size())
                damaged(QStringLiteral("a charstring ends inside a number or operator"));
            return std::uint8_t(code[k]);
        };
        while (i < code.size() && !ended) {
            if (budget-- == 0)
                damaged(QStringLiteral("a glyph's charstring does not end"));
            const std::uint8_t b0 = byte(i);
            if (b0 >= 32 && b0 <= 246) {
                push(b0 - 139);
                i += 1;
            } else if (b0 >= 247 && b0 <= 250) {
                push((b0 - 247) * 256 + byte(i + 1) + 108);
                i += 2;
            } else if (b0 >= 251 && b0 <= 254) {
                push(-(b0 - 251) * 256 - byte(i + 1) - 108);
                i += 2;
            } else if (b0 == 28) {
                push(std::int16_t(std::uint16_t(byte(i + 1) << 8 | byte(i + 2))));
                i += 3;
            } else if (b0 == 255) {
                const auto fixed = std::int32_t(std::uint32_t(byte(i + 1)) << 24 | std::uint32_t(byte(i + 2)) << 16 |
                                                std::uint32_t(byte(i + 3)) << 8 | byte(i + 4));
                push(fixed / 65536.0);
                i += 5;
            } else {
                i += 1;
                switch (b0) {
                case 1:   // hstem
                case 3:   // vstem
                case 18:  // hstemhm
                case 23:  // vstemhm
                    countStems();
                    break;
                case 19:  // hintmask
                case 20:  // cntrmask: stems given just before it are vertical stems
                    countStems();
                    i += qsizetype((stems + 7) / 8);
                    if (i > code.size())
                        damaged(QStringLiteral("a charstring ends inside a hint mask"));
                    break;
                case 10: call(use.m_font.FontDicts()[std::size_t(fontDict)].localSubrs, use.m_local[std::size_t(fontDict)], depth); break;
                case 29: call(use.m_font.GlobalSubrs(), use.m_global, depth); break;
                case 11: return;  // return
                case 14:          // endchar
                    if (stack.size() >= 4)
                        throw EFontError(QStringLiteral("The font builds accented glyphs from two others (seac), "
                                                        "which a CID-keyed subset cannot."));
                    ended = true;
                    return;
                case 12: arithmetic(byte(i++)); break;
                default: stack.clear(); break;
                }
            }
        }
    }
};

CffSubroutineUse::CffSubroutineUse(const CffFont& font) : m_font(font), m_global(font.GlobalSubrs().size(), false)
{
    for (const CffFont::FontDict& fd : font.FontDicts())
        m_local.emplace_back(fd.localSubrs.size(), false);
}

void CffSubroutineUse::AddGlyph(int glyph)
{
    if (m_all)
        return;
    Walk walk{*this, m_font.FontDictOf(glyph), {}, 0, kWalkBudget, false};
    walk.run(m_font.CharString(glyph), 0);
}

}  // namespace platform
