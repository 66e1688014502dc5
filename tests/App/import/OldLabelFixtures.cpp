#include "OldLabelFixtures.h"

#include <QtEndian>

namespace importtest {

namespace {

QByteArray Counted(const QByteArray& bytes)
{
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), length.data());
    return length + bytes;
}

QByteArray Objects()
{
    return Lines({"OBJECT Text", "X1=10", "Y1=20", "X2=110", "Y2=50", "DataOrigin=1", "DataExpression=Name",
                  "FontName=DejaVu Sans", "FontSize=12", "Style=bi", "FontColor=RED", "Alignment=Right", "FormatText=-1", "End",
                  "OBJECT Barcode", "X1=0", "Y1=30", "X2=144", "Y2=72", "BarType=4", "DataValue=ABC123", "ShowText=1",
                  "CheckSum=-1", "Align=3", "Modul=6", "BarRatio=3", "End",
                  "OBJECT Rectangle", "X1=100", "Y1=10", "X2=0", "Y2=40", "PenColor=NAVY", "PenWidth=2", "PenStyle=1",
                  "BrushColor=$00FFFF", "ReadOnly=True", "End",
                  "OBJECT Line", "X1=0", "Y1=50", "X2=100", "Y2=0", "PenColor=no colour", "End",
                  "OBJECT Ellipse", "X1=5", "Y1=5", "X2=25", "Y2=15", "Angle=90", "End"});
}

}  // namespace

QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

QByteArray OldLabelBytes(const QByteArray& labelText, const std::optional<QByteArray>& dataText)
{
    QByteArray file(513, '\x5A');
    file += Counted(labelText);
    if (dataText)
        file += Counted(*dataText);
    return file;
}

QByteArray EmbeddedSample()
{
    const QByteArray header = Lines({"LABELSIZE 144,72", "MARGINTOP 1,5", "ML 0.5", "PAGENUMBER True", "ROWS 3", "COLS 2",
                                     "PAPERWIDTH 2100", "PAPERLENGTH 2970", "CUTMARK 1", "DATAEMBED -1"});
    // The data text in the grid's text form, in the ANSI code page ("Müller").
    const QByteArray data = "3,3\r\ncw 1,80\r\n1,0,Name\r\n2,0,Code\r\n1,1,M\xFCller\r\n2,1,A-1\r\n1,2,Smith\r\n2,2,B-2\r\n";
    return OldLabelBytes(header + Objects(), data);
}

QByteArray LinkedSample(const QString& dataFile)
{
    const QByteArray header = Lines({"LABELSIZE 144,72", "DATAEMBED 0"}) + "DATAFILEPATH " + dataFile.toUtf8() + "\r\n";
    return OldLabelBytes(QByteArray("\xEF\xBB\xBF") + header + Objects());
}

}  // namespace importtest
