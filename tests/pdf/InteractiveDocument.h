#pragma once

#include "pdf/PDFDocument.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace pdftest {

// Draws a two-page document with every interactive part: an outline with nested, open and closed
// entries, a note, links, form fields of each kind, document JavaScript, an open action, a named
// destination, an embedded file and a picture, so that one file shows them all to the oracles.
void DrawInteractiveDocument(pdf::TPDFDocument& doc);

// Checks, in qpdf's reading of such a document, every value the drawing above wrote; outline
// colour and style only exist from PDF 1.4 on.
void ExpectInteractiveValues(const QJsonObject& json, bool pdf14);

// qpdf --json (version 2) of a file; password may be empty.
QJsonObject QpdfJson(const QString& path, const QString& password = {});

// The object a reference ("N 0 R") names in qpdf's JSON: its value, or its stream dictionary.
QJsonObject JsonObject(const QJsonObject& json, const QJsonValue& reference);

// A JSON string value of qpdf as the text it stands for (without the "u:" of text strings).
QString JsonText(const QJsonValue& value);

}  // namespace pdftest
