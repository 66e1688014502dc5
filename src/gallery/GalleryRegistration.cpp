#include "gallery/GalleryRegistration.h"

#include "gallery/Arrows.h"
#include "gallery/BasicShapes.h"
#include "gallery/FlowChartSymbols.h"
#include "gallery/HandleShapes.h"
#include "gallery/Pictograms.h"
#include "gallery/SolidShapes.h"
#include "platform/streaming/ClassRegistry.h"

namespace gallery {

namespace {

template <class... Shapes>
struct ShapeGroup {
    static void Register() { (platform::RegisterClass<Shapes>(), ...); }
    static void UnRegister() { (platform::UnRegisterClass<Shapes>(), ...); }
};

using ArrowGroup = ShapeGroup<ArrowHead, Arrow2, ThinArrow, BigArrow, Arrow5, CarriageReturn>;
using BasicShapeGroup = ShapeGroup<Triangle, RightTriangle, Diamond, HalfCircle, Pentagon, Hexagon, Heptagon, Cross, LineStar,
                                   ThreeStar, FourStar, FiveStar, EightStar, BigStar, RoundStar>;
using SolidShapeGroup = ShapeGroup<Pyramid, Ladder, Hex3D, Mailbox, Triangle3D, Sector3D, Cube, Torus, Cylinder>;
using ObjectGroup = ShapeGroup<Brush, Pen, Shears, Phone, Paper, Recycled, Mouse, Printer, Hand, Keyboard, Computer>;
using FlowChartGroup = ShapeGroup<ChartDocument, ChartData, ChartDirectData, ChartSequentialData, ChartManualInput,
                                  ChartManualOperation, ChartOffPageRef, ChartDisplay, ChartStoredData, ChartPaperTape,
                                  ChartPreparation, ChartCard, ChartTerminator>;
// Registering a class makes its ancestors nameable too; ours has to be told.
using AncestorGroup = ShapeGroup<TProceduredGraph>;

}  // namespace

void RegisterGalleryClasses()
{
    ArrowGroup::Register();
    BasicShapeGroup::Register();
    SolidShapeGroup::Register();
    ObjectGroup::Register();
    FlowChartGroup::Register();
    AncestorGroup::Register();
}

void UnRegisterGalleryClasses()
{
    ArrowGroup::UnRegister();
    BasicShapeGroup::UnRegister();
    SolidShapeGroup::UnRegister();
    ObjectGroup::UnRegister();
    FlowChartGroup::UnRegister();
    AncestorGroup::UnRegister();
}

}  // namespace gallery
