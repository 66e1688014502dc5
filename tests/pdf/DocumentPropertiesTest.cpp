#include "PdfOracles.h"

#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <limits>

namespace pdf {
namespace {

using pdftest::Message;

TEST(DocumentProperties, Defaults)
{
    const TPDFDocument doc;
    EXPECT_FALSE(doc.AutoLaunch());
    EXPECT_TRUE(doc.AutoCreateURL());
    EXPECT_FALSE(doc.EMFImageAsJpeg());
    EXPECT_TRUE(doc.ReDrawEMFFile());
    EXPECT_FALSE(doc.EmulateStandardFont());
    EXPECT_TRUE(doc.NonEmbeddedFont().isEmpty());
    EXPECT_FALSE(doc.ProtectionEnabled());
    EXPECT_EQ(doc.ProtectionKeyLength(), TPDFKeyLength::kl40);
    EXPECT_TRUE(doc.ProtectionOptions().empty());
    EXPECT_TRUE(doc.UserPassword().isEmpty());
    EXPECT_TRUE(doc.OwnerPassword().isEmpty());
    EXPECT_TRUE(doc.UseScreen());
    EXPECT_EQ(doc.OpenDocumentAction(), nullptr);
}

TEST(DocumentProperties, KeyLengthAndVersionGoTogether)
{
    TPDFDocument doc;
    doc.SetProtectionKeyLength(TPDFKeyLength::kl128);
    EXPECT_EQ(doc.Version(), TPDFVersion::v14);
    doc.SetVersion(TPDFVersion::v16);
    doc.SetProtectionKeyLength(TPDFKeyLength::kl40);
    doc.SetProtectionKeyLength(TPDFKeyLength::kl128);
    EXPECT_EQ(doc.Version(), TPDFVersion::v16);
    doc.SetVersion(TPDFVersion::v13);
    EXPECT_EQ(doc.ProtectionKeyLength(), TPDFKeyLength::kl40);
}

TEST(DocumentProperties, WhatCannotChangeWhileGenerating)
{
    TPDFDocument doc;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    const QString inProgress = QStringLiteral("Generation PDF file in progress");
    EXPECT_EQ(Message([&] { doc.SetProtectionEnabled(true); }), inProgress);
    EXPECT_EQ(Message([&] { doc.SetProtectionOptions({TPDFCriptoOption::coPrint}); }), inProgress);
    EXPECT_EQ(Message([&] { doc.SetUserPassword("u"); }), inProgress);
    EXPECT_EQ(Message([&] { doc.SetOwnerPassword("o"); }), inProgress);
    EXPECT_EQ(Message([&] { doc.SetUsedDC(TReferenceDevice{300, 300}); }), inProgress);
    const QString cannot = QStringLiteral("Cannot change this value");
    EXPECT_EQ(Message([&] { doc.SetProtectionKeyLength(TPDFKeyLength::kl128); }), cannot);
    EXPECT_EQ(Message([&] { doc.SetEmulateStandardFont(true); }), cannot);
    // The value in force is no change.
    EXPECT_EQ(Message([&] { doc.SetProtectionKeyLength(TPDFKeyLength::kl40); }), QString());
    EXPECT_EQ(Message([&] { doc.SetEmulateStandardFont(false); }), QString());
    doc.SetAutoCreateURL(false);
    doc.SetEMFImageAsJpeg(true);
    doc.SetNonEmbeddedFont({QStringLiteral("Arial")});
    EXPECT_EQ(doc.NonEmbeddedFont(), QStringList{QStringLiteral("Arial")});
    doc.EndDoc();
}

// A resolution of no units per inch (or so many that a page side cannot be counted) would divide
// by zero or overflow every conversion of the pages: it is refused, and the one before stays.
TEST(DocumentProperties, AResolutionNoPageCanUseIsRefused)
{
    TPDFDocument doc;
    doc.SetResolution(300);
    for (const int refused : {0, -72, std::numeric_limits<int>::min(), TPDFDocument::MaxResolution + 1,
                              std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(doc.SetResolution(refused), TPDFException);
        EXPECT_EQ(doc.Resolution(), 300);
    }
    // The largest resolution still counts the largest page in whole units.
    doc.SetResolution(TPDFDocument::MaxResolution);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    TPDFPage& page = *doc.CurrentPage();
    page.SetWidth(TPDFPage::kMaxPageSide / 72 * TPDFDocument::MaxResolution);
    EXPECT_EQ(page.WidthPoints(), TPDFPage::kMaxPageSide);
    EXPECT_GT(page.Width(), 0);
    doc.EndDoc();
}

TEST(DocumentProperties, PageSizeInReferencePixels)
{
    TPDFDocument doc;
    EXPECT_EQ(Message([&] { doc.PageWidth(); }), QStringLiteral("Generation PDF file not activated"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    // A4 is 595 x 842 points: 793.3 x 1122.7 screen pixels, rounded.
    EXPECT_EQ(doc.PageWidth(), 793);
    EXPECT_EQ(doc.PageHeight(), 1123);
    doc.EndDoc();
    doc.SetUsedDC(TReferenceDevice{300, 600});
    EXPECT_FALSE(doc.UseScreen());
    doc.BeginDoc();
    EXPECT_EQ(doc.PageWidth(), 2479);
    EXPECT_EQ(doc.PageHeight(), 7017);
    doc.EndDoc();
    doc.SetUsedDC(std::nullopt);
    EXPECT_TRUE(doc.UseScreen());
    EXPECT_EQ(doc.UsedDC().PixelsPerInchX, 96);
}

}  // namespace
}  // namespace pdf
