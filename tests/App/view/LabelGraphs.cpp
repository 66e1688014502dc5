#include "LabelGraphs.h"

#include "barcode/BarcodeFactory.h"
#include "document/BorderStyle.h"
#include "document/FillStyle.h"
#include "platform/gdiplus/Graphics.h"

namespace viewtest {

using namespace platform::gdiplus;

TestBarcodeGraph::TestBarcodeGraph(barcode::TBarcodeSymbology symbology, const QString& code)
{
    barcode::TBarcodeFactory factory;
    factory.SetBarcodeSymbology(symbology);
    factory.SetCode(code);
    factory.Update();
    m_bars = factory.Bars;
    m_error = factory.LastError.Text();
    for (const barcode::TBar& bar : m_bars.BarList) {
        m_symbolWidth = std::max(m_symbolWidth, bar.FOffsetX + bar.FBarWidth);
        m_symbolHeight = std::max(m_symbolHeight, bar.FOffsetY + bar.FBarHeight);
    }
}

void TestBarcodeGraph::DrawGraph(TGPGraphics* g)
{
    if (m_symbolWidth <= 0 || m_symbolHeight <= 0)
        return;
    const double sx = Width() / m_symbolWidth;
    const double sy = Height() / m_symbolHeight;
    const TGPSolidBrush black(MakeColor(0, 0, 0));
    for (const barcode::TBar& bar : m_bars.BarList)
        if (bar.FIsBlackBar)
            g->FillRectangle(&black, static_cast<float>(bar.FOffsetX * sx), static_cast<float>(bar.FOffsetY * sy),
                             static_cast<float>(bar.FBarWidth * sx), static_cast<float>(bar.FBarHeight * sy));
}

void TestTextGraph::DrawGraph(TGPGraphics* g)
{
    const TGPFont font(QStringLiteral("Arial"), 12);
    const TGPSolidBrush black(MakeColor(0, 0, 0));
    g->DrawString(m_text, &font, TGPPointF(0, 0), nullptr, &black);
}

void TestEllipseGraph::DrawGraph(TGPGraphics* g)
{
    const auto brush = Fill()->GetBrush(0, 0, Width(), Height());
    g->FillEllipse(brush.get(), 0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
    const auto pen = Border()->GetPen();
    g->DrawEllipse(pen.get(), 0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
}

void TestPictureGraph::DrawGraph(TGPGraphics* g)
{
    const TGPImage image(m_picture);
    g->DrawImage(&image, 0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
}

}  // namespace viewtest
