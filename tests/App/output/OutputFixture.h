#pragma once

#include "ShippingLabel.h"

#include "oracles/ZxingDecoder.h"

#include <QImage>
#include <QRectF>
#include <QString>


namespace outputtest {

QString OutputPath(const QString& name);

// A PDF page rasterised by Ghostscript in grey, which inks every pixel a shape touches as a
// printer does, so that touching modules show no hairline seams between them.
QImage RenderSharp(const QString& pdf, int page, int dpi);

// The symbol of that zxing-cpp format in a part of a picture (pixels).
oracles::Decoded DecodeIn(const QImage& picture, const QRect& area, const QString& format);

// The label drawn alone at the resolution, as the layout draws it: where its ink lies.
QImage RenderLabel(const ShippingLabel& label, int dpi);

}  // namespace outputtest
