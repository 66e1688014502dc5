#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <functional>

namespace app {

// The text of a data file: the byte-order mark decides (UTF-8, UTF-16 LE or BE, any number of
// repeated marks dropped); without one, UTF-8 when the bytes are valid UTF-8, else the ANSI code
// page. A NUL character means the file is no text file: EDataError (Read) names its line.
QString DecodeDataText(const QByteArray& bytes);

// The same text handed over in pieces, each from about `pieceBytes` bytes of the file, so that a
// large file is never held whole as UTF-16 beside what is made of it. The constructor reads the
// file through once, for its encoding and its NUL characters, and raises the same errors; text in
// the ANSI code page, or UTF-8 that is not valid, is decoded whole as one piece.
class DataTextPieces {
public:
    static constexpr qsizetype kPieceBytes = 256 * 1024;

    explicit DataTextPieces(QByteArray bytes, qsizetype pieceBytes = kPieceBytes);
    // A text already decoded, handed over as one piece.
    static DataTextPieces Whole(QString text);

    // The text's length in characters.
    qsizetype Size() const { return m_size; }
    // Hands each piece to `take`, in order, from the start of the text at every call, until
    // `take` answers false.
    void ForEach(const std::function<bool(QStringView)>& take) const;

private:
    DataTextPieces() = default;

    // Decodes the bytes piece by piece, leading marks dropped; false when they are not valid.
    bool Decode(const std::function<bool(QStringView)>& take) const;
    qsizetype PieceEnd(qsizetype at) const;
    void CheckText();

    QByteArray m_bytes;
    qsizetype m_pieceBytes = kPieceBytes;
    QStringDecoder::Encoding m_encoding = QStringDecoder::Utf8;
    // Where the text starts in the bytes, after a byte-order mark.
    qsizetype m_start = 0;
    // The text decoded at once, which is then the only piece.
    bool m_whole = false;
    QString m_decoded;
    qsizetype m_size = 0;
};

// Counts the lines of a text that is read character by character: CR LF, LF and a lone CR end
// one line each.
class LineCounter {
public:
    void Pass(QChar c)
    {
        if (m_afterCr && c != u'\n')
            ++m_ends;
        m_afterCr = c == u'\r';
        if (c == u'\n')
            ++m_ends;
    }

    // The line (from 1) of the position after the characters passed, whose character is `next`
    // (a NUL at the end of the text).
    qsizetype LineAt(QChar next) const { return 1 + m_ends + qsizetype(m_afterCr && next != u'\n'); }

private:
    qsizetype m_ends = 0;
    bool m_afterCr = false;
};

// The line (from 1) of a position, counting CR LF, LF and a lone CR as one line end each.
qsizetype LineNumberAt(const QString& text, qsizetype position);

}  // namespace app
