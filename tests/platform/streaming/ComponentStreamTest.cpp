// Reading and writing components: what is stored (constructor defaults), the loading state,
// references, nested component streams, the class registry and the reader's error messages.
#include "SampleClasses.h"

#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextToBinary.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace platform;
using sample::TSample;

namespace {

class ComponentStream : public testing::Test {
protected:
    void SetUp() override { sample::RegisterSampleClasses(); }
};

std::unique_ptr<TSample> ReadText(const QByteArray& text)
{
    return std::unique_ptr<TSample>(qobject_cast<TSample*>(ReadComponentText(text, nullptr)));
}

QString ReadError(const QByteArray& text)
{
    try {
        ReadText(text);
    } catch (const EFilerError& error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

}  // namespace

TEST_F(ComponentStream, NewChildWritesOnlyItsCollectionAndTheDefinedBarcode)
{
    TSample parent;
    auto* child = new TSample(&parent);
    child->SetParentComponent(&parent);
    const QByteArray text = WriteComponentText(parent);
    const qsizetype childStart = text.indexOf("  object TSample\r\n");
    ASSERT_NE(childStart, -1) << text.toStdString();
    const QByteArray childText = text.mid(childStart);
    // The nested barcode stream is a root of its own and holds every barcode property.
    const QByteArray barcodeText = ObjectBinaryToText(WriteComponentBinary(*child->barcode));
    EXPECT_TRUE(barcodeText.contains("  CodeFont.Height = -13\r\n")) << barcodeText.toStdString();
    const QByteArray expectedStart = "  object TSample\r\n"
                                     "    Items = <\r\n"
                                     "      item\r\n"
                                     "        Name = 'made by the constructor'\r\n"
                                     "      end>\r\n"
                                     "    BarcodeX = {\r\n";
    EXPECT_EQ(childText.left(expectedStart.size()).toStdString(), expectedStart.toStdString());
    EXPECT_EQ(childText.count(" = "), 3) << childText.toStdString();
}

TEST_F(ComponentStream, RootIsWrittenWholeBecauseItIsReadIntoAnExistingObject)
{
    TSample fresh;
    const QByteArray text = WriteComponentText(fresh);
    EXPECT_NE(text.indexOf("  Int32 = 7\r\n"), -1) << text.toStdString();
    EXPECT_NE(text.indexOf("  Font.Name = 'Tahoma'\r\n"), -1);

    TSample changed;
    changed.int32 = 50;
    changed.font->SetName(QStringLiteral("Other"));
    ReadComponentText(text, &changed);
    EXPECT_EQ(changed.int32, 7);
    EXPECT_EQ(changed.font->Name(), "Tahoma");
}

TEST_F(ComponentStream, ZeroEmptyAndFalseAreWrittenWhenTheConstructorGivesOtherValues)
{
    TSample root;
    auto* thing = new TSample(&root);
    thing->SetParentComponent(&root);
    thing->int32 = 0;
    thing->text.clear();
    thing->flag = false;
    thing->real = 0;
    thing->options = {};
    const QByteArray text = WriteComponentText(root);
    const QByteArray child = text.mid(text.indexOf("  object TSample"));
    EXPECT_NE(child.indexOf("    Int32 = 0\r\n"), -1) << text.toStdString();
    EXPECT_NE(child.indexOf("    Text = ''\r\n"), -1);
    EXPECT_NE(child.indexOf("    Flag = False\r\n"), -1);
    EXPECT_NE(child.indexOf("    Real = 0.000000000000000000\r\n"), -1);
    EXPECT_NE(child.indexOf("    Options = []\r\n"), -1);
    EXPECT_EQ(child.indexOf("Int8"), -1);

    std::unique_ptr<TSample> copy = ReadText(text);
    ASSERT_EQ(copy->children.size(), 1);
    const TSample* read = copy->children[0];
    EXPECT_EQ(read->int32, 0);
    EXPECT_EQ(read->text, QString());
    EXPECT_FALSE(read->flag);
    EXPECT_EQ(read->real, 0);
    EXPECT_EQ(read->options, TSample::TSampleOptions());
    EXPECT_EQ(read->int8, -5);
}

TEST_F(ComponentStream, StreamsWithoutDefaultValuesReadToo)
{
    std::unique_ptr<TSample> copy = ReadText("object TSample\r\n  Int8 = 3\r\nend\r\n");
    EXPECT_EQ(copy->int8, 3);
    EXPECT_EQ(copy->int32, 7);
    EXPECT_EQ(copy->text, "default");
}

TEST_F(ComponentStream, ReadOnlyAndUnstoredPropertiesAreNotWritten)
{
    TSample thing;
    thing.hidden = 99;
    const QByteArray text = WriteComponentText(thing);
    EXPECT_EQ(text.indexOf("ReadOnly"), -1);
    EXPECT_EQ(text.indexOf("Hidden"), -1);
    EXPECT_EQ(text.indexOf("\r\n  Name"), -1);
}

TEST_F(ComponentStream, PropertiesInDeclarationOrderBaseClassFirst)
{
    TSample thing;
    thing.SetTag(1);
    const QByteArray text = WriteComponentText(thing);
    EXPECT_LT(text.indexOf("Tag ="), text.indexOf("Int8 ="));
    EXPECT_LT(text.indexOf("Int8 ="), text.indexOf("Unit ="));
    EXPECT_LT(text.indexOf("Unit ="), text.indexOf("BarcodeX ="));
}

TEST_F(ComponentStream, WritersOnlyStoreWhileLoadingAndLoadedComesLast)
{
    // Width comes before Unit: outside loading, the unit writer would convert the width.
    std::unique_ptr<TSample> copy = ReadText("object TSample\r\n"
                                             "  Width = 2.000000000000000000\r\n"
                                             "  Unit = suMillimeter\r\n"
                                             "  object C1: TSample\r\n"
                                             "  end\r\n"
                                             "end\r\n");
    EXPECT_EQ(copy->width, 2);
    EXPECT_EQ(copy->unit, TSample::suMillimeter);
    EXPECT_EQ(copy->loadedCalls, 1);
    EXPECT_EQ(copy->childrenWhenLoaded, 1);
    EXPECT_FALSE(copy->IsLoading());
    ASSERT_EQ(copy->children.size(), 1);
    EXPECT_EQ(copy->children[0]->loadedCalls, 1);
    EXPECT_EQ(copy->children[0]->Owner(), copy.get());

    copy->SetUnit(TSample::suInch);
    EXPECT_DOUBLE_EQ(copy->width, 2 / 25.4);
}

TEST_F(ComponentStream, ReferencesByNameResolveForwardAndBackward)
{
    std::unique_ptr<TSample> copy = ReadText("object Root: TSample\r\n"
                                             "  Link = Second\r\n"
                                             "  object First: TSample\r\n"
                                             "    Link = Root\r\n"
                                             "  end\r\n"
                                             "  object Second: TSample\r\n"
                                             "    Link = First\r\n"
                                             "  end\r\n"
                                             "  object Third: TSample\r\n"
                                             "    Link = Nobody\r\n"
                                             "  end\r\n"
                                             "end\r\n");
    ASSERT_EQ(copy->children.size(), 3);
    EXPECT_EQ(copy->link, copy->children[1]);
    EXPECT_EQ(copy->children[0]->link, copy.get());
    EXPECT_EQ(copy->children[1]->link, copy->children[0]);
    EXPECT_EQ(copy->children[2]->link, nullptr);
}

TEST_F(ComponentStream, ReferenceToAComponentWithoutNameIsNotWritten)
{
    TSample root;
    auto* child = new TSample(&root);
    child->SetParentComponent(&root);
    root.link = child;
    EXPECT_EQ(WriteComponentText(root).indexOf("Link"), -1);
}

TEST_F(ComponentStream, NestedComponentStreamHasItsOwnSignatureAndEmptyName)
{
    TSample thing;
    thing.barcode->code = QStringLiteral("X");
    const QByteArray nested = WriteComponentBinary(*thing.barcode);
    EXPECT_TRUE(nested.startsWith(QByteArray("TPF0\x0ETSampleBarcode\x00", 20)));
    EXPECT_TRUE(nested.endsWith(QByteArray("\x00\x00", 2)));

    std::unique_ptr<TSample> copy = ReadText(WriteComponentText(thing));
    EXPECT_EQ(copy->barcode->code, "X");
    EXPECT_EQ(copy->barcode->CodeFont()->Size(), 10);
    EXPECT_EQ(copy->barcode->loadedCalls, 1);
}

TEST_F(ComponentStream, StoredCollectionReplacesTheConstructorItemsEmptyOneKeepsThem)
{
    std::unique_ptr<TSample> replaced = ReadText("object TSample\r\n"
                                                 "  Items = <\r\n"
                                                 "    item\r\n"
                                                 "      X = 4.000000000000000000\r\n"
                                                 "    end>\r\n"
                                                 "end\r\n");
    ASSERT_EQ(replaced->items->Count(), 1);
    EXPECT_EQ(static_cast<sample::TSampleItem*>(replaced->items->Items(0))->x, 4);
    EXPECT_EQ(static_cast<sample::TSampleItem*>(replaced->items->Items(0))->name, QString());

    std::unique_ptr<TSample> kept = ReadText("object TSample\r\n  Items = <>\r\nend\r\n");
    ASSERT_EQ(kept->items->Count(), 1);
    EXPECT_EQ(static_cast<sample::TSampleItem*>(kept->items->Items(0))->name, "made by the constructor");
}

TEST_F(ComponentStream, ReadingIntoAnExistingRootIgnoresTheStreamClass)
{
    sample::TSampleBarcode target;
    ReadComponentText("object TSomethingElse\r\n  Code = 'Z'\r\nend\r\n", &target);
    EXPECT_EQ(target.code, "Z");
    EXPECT_EQ(target.loadedCalls, 1);
}

TEST_F(ComponentStream, ColoursAndCharsetsByNameOrNumber)
{
    std::unique_ptr<TSample> copy = ReadText("object TSample\r\n"
                                             "  Color = CLWINDOWTEXT\r\n"
                                             "  Fill.Color = 255\r\n"
                                             "  Font.Charset = SHIFTJIS_CHARSET\r\n"
                                             "end\r\n");
    EXPECT_EQ(copy->color, clWindowText);
    EXPECT_EQ(copy->fill->color, clRed);
    EXPECT_EQ(copy->font->Charset(), SHIFTJIS_CHARSET);
    EXPECT_NE(WriteComponentText(*copy).indexOf("Fill.Color = clRed"), -1);
}

TEST_F(ComponentStream, RegistryCreatesByNameIgnoringCase)
{
    std::unique_ptr<TComponent> made(CreateComponent(QStringLiteral("tsample"), nullptr));
    EXPECT_TRUE(qobject_cast<TSample*>(made.get()));
    EXPECT_THROW(CreateComponent(QStringLiteral("TNowhere"), nullptr), EClassNotFound);

    UnRegisterClass<sample::TSampleBarcode>();
    EXPECT_FALSE(IsClassRegistered(QStringLiteral("TSampleBarcode")));
    RegisterClass<sample::TSampleBarcode>();
    EXPECT_TRUE(IsClassRegistered(QStringLiteral("TSampleBarcode")));
}

struct ErrorCase {
    const char* text;
    const char* message;
};

void PrintTo(const ErrorCase& errorCase, std::ostream* out)
{
    *out << errorCase.message;
}

class ReaderErrors : public ComponentStream, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ReaderErrors, NameWhatWasWrong)
{
    const QString message = ReadError(GetParam().text);
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().message))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderErrors,
    testing::Values(
        ErrorCase{"object TNowhere\r\nend\r\n", "Class TNowhere not found"},
        ErrorCase{"object TSample\r\n  Nope = 1\r\nend\r\n", "Property Nope does not exist"},
        ErrorCase{"object TSample\r\n  Fill.Nope = 1\r\nend\r\n", "Property Fill.Nope does not exist"},
        ErrorCase{"object TSample\r\n  Int32.X = 1\r\nend\r\n", "Property Int32.X does not exist"},
        ErrorCase{"object TSample\r\n  object TNowhere\r\n  end\r\nend\r\n", "Class TNowhere not found"},
        ErrorCase{"object TSample\r\n  Int32 = 'text'\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  Kind = skThird\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  Options = [soBold, soNope]\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  Byte = 256\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  Int8 = -129\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  Color = clNoSuchColour\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  Letter = 'ab'\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  ReadOnly = 1\r\nend\r\n", "read-only"},
        ErrorCase{"object TSample\r\n  Items = 1\r\nend\r\n", "Invalid property value"},
        ErrorCase{"object TSample\r\n  Items = <\r\n    item\r\n      Nope = 1\r\n    end>\r\nend\r\n",
                  "Property Nope does not exist"},
        ErrorCase{"object TSample\r\n  Picture = 'x'\r\nend\r\n", "no binary value"},
        ErrorCase{"object TSample\r\n  BarcodeX = {00}\r\nend\r\n", "Invalid stream format"},
        ErrorCase{"object TSample\r\n  Int32 = 1\r\n", "\"end\" expected"},
        ErrorCase{"object TSample\r\n  Text = 'open\r\nend\r\n", "not closed"},
        ErrorCase{"object TSample\r\n  Int32 = 99999999999999999999\r\nend\r\n", "too large"},
        ErrorCase{"object TSample\r\n  B = {0}\r\nend\r\n", "odd number"},
        ErrorCase{"thing\r\n", "\"object\" expected"},
        ErrorCase{"object TSample\r\nend\r\nobject TSample\r\nend\r\n", "text follows"},
        ErrorCase{"", "\"object\" expected"}));

TEST_F(ComponentStream, DeepNestingIsRefusedNotOverflowed)
{
    QByteArray objects;
    for (int i = 0; i < 5000; ++i)
        objects += "object TSample\n";
    EXPECT_TRUE(ReadError(objects).contains("nested")) << ReadError(objects).toStdString();
    const QByteArray lists = "object TSample\n  Lines.Strings = " + QByteArray(100000, '(') + "\nend\n";
    EXPECT_THROW(ObjectTextToBinary(lists), EReadError);

    TBinaryWriter writer;
    writer.WriteSignature();
    for (int i = 0; i < 5000; ++i) {
        writer.WriteShortString("TSample");
        writer.WriteShortString("");
        writer.WriteEndOfList();
    }
    EXPECT_THROW(ReadComponentBinary(writer.Data(), nullptr), EReadError);
    EXPECT_THROW(ObjectBinaryToText(writer.Data()), EReadError);
}

// A limit counts the objects made below the root, its frame besides; both readers refuse the
// first object beyond it and name the limit of the content.
TEST_F(ComponentStream, TheObjectLimitIsReachedNotPassed)
{
    // The root, one frame object, and `content` objects in the frame.
    const auto text = [](int content) {
        return "object TSample\r\n  object TSample\r\n" + QByteArray("    object TSample\r\n    end\r\n").repeated(content) +
               "  end\r\nend\r\n";
    };
    const TObjectLimit limit{3, 1};
    const QByteArray full = ObjectTextToBinary(text(3), limit);
    TSample root;
    ReadComponentBinary(full, &root, nullptr, limit);
    ASSERT_EQ(root.children.size(), 1);
    EXPECT_EQ(root.children[0]->children.size(), 3);

    const QByteArray over = text(4);
    const QByteArray overBinary = ObjectTextToBinary(over, {5, 0});
    for (const auto& [road, read] : {std::pair<const char*, std::function<void()>>{"text", [&] { ObjectTextToBinary(over, limit); }},
                                     {"binary", [&] {
                                          TSample target;
                                          ReadComponentBinary(overBinary, &target, nullptr, limit);
                                      }}}) {
        try {
            read();
            ADD_FAILURE() << road << ": a fourth object was taken";
        } catch (const ETooManyObjects& error) {
            EXPECT_EQ(error.GetReason(), Reason(StreamFailure::TooManyObjects, {QStringLiteral("3")})) << road;
        }
    }
}

TEST_F(ComponentStream, NestedComponentStreamsInsideEachOtherAreBounded)
{
    auto nest = [](int levels) {
        sample::TSampleBox outer;
        sample::TSampleBox* box = &outer;
        for (int i = 0; i < levels; ++i) {
            box->inner = std::make_unique<sample::TSampleBox>();
            box = box->inner.get();
        }
        return WriteComponentBinary(outer);
    };
    sample::TSampleBox shallow;
    EXPECT_NO_THROW(ReadComponentBinary(nest(20), &shallow));
    ASSERT_TRUE(shallow.inner);
    EXPECT_TRUE(shallow.inner->inner);

    sample::TSampleBox deep;
    try {
        ReadComponentBinary(nest(150), &deep);
        FAIL() << "a nesting of 150 streams was read";
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.Message().contains("nested")) << error.Message().toStdString();
    }
}

TEST_F(ComponentStream, FailedReadFreesWhatItMadeAndEndsLoading)
{
    TSample target;
    EXPECT_THROW(ReadComponentText("object TSample\r\n"
                                   "  object C: TSample\r\n"
                                   "    Nope = 1\r\n"
                                   "  end\r\n"
                                   "end\r\n",
                                   &target),
                 EReadError);
    EXPECT_FALSE(target.IsLoading());
    ASSERT_EQ(target.children.size(), 1);
    EXPECT_FALSE(target.children[0]->IsLoading());
    EXPECT_EQ(target.loadedCalls, 0);
}

// Object names are written back as UTF-8 in at most 255 bytes: a stored name of other bytes
// would read as replacement characters that no longer fit, so it is refused when read.
TEST_F(ComponentStream, ANameThatIsNotUtf8IsRefusedWhenRead)
{
    const auto stream = [](const QByteArray& name) {
        return QByteArray("TPF0\x07TSample") + char(name.size()) + name + QByteArray(2, '\0');
    };
    const QByteArray goodName = QStringLiteral("Étiquette").toUtf8();
    const std::unique_ptr<TComponent> good(ReadComponentBinary(stream(goodName), nullptr));
    EXPECT_EQ(good->Name(), QStringLiteral("Étiquette"));
    const std::unique_ptr<TComponent> back(ReadComponentBinary(WriteComponentBinary(*good), nullptr));
    EXPECT_EQ(back->Name(), QStringLiteral("Étiquette"));
    try {
        delete ReadComponentBinary(stream(QByteArray(236, '\xEC')), nullptr);
        ADD_FAILURE() << "a name of bytes that are no UTF-8 was read";
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("not UTF-8"))) << error.Message().toStdString();
    }
}

TEST_F(ComponentStream, ReadsConsecutiveStreamsFromOnePosition)
{
    TSample first;
    first.int8 = 1;
    TSample second;
    second.int8 = 2;
    const QByteArray data = WriteComponentBinary(first) + WriteComponentBinary(second);
    qsizetype position = 0;
    std::unique_ptr<TComponent> a(ReadComponentBinary(data, position, nullptr));
    std::unique_ptr<TComponent> b(ReadComponentBinary(data, position, nullptr));
    EXPECT_EQ(qobject_cast<TSample*>(a.get())->int8, 1);
    EXPECT_EQ(qobject_cast<TSample*>(b.get())->int8, 2);
    EXPECT_EQ(position, data.size());
}
