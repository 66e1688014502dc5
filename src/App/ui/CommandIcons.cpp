#include "App/ui/CommandIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <cmath>
#include <functional>

namespace app {

namespace {

// Every icon is drawn on a 16 × 16 grid and scaled to the size asked.
using Drawing = std::function<void(QPainter&)>;

const QColor kInk(0x30, 0x30, 0x30);
const QColor kShape(0x3A, 0x78, 0xC8);
const QColor kBackShape(0xB8, 0xB8, 0xB8);

void Guide(QPainter& p, QLineF line)
{
    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(line);
}

void Bar(QPainter& p, QRectF rect, const QColor& fill = kShape)
{
    p.setPen(QPen(fill.darker(150), 0.8));
    p.setBrush(fill);
    p.drawRect(rect);
}

// An arrow from `from` to `to` with its head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    p.drawPolyline(QPolygonF({to - along * 3 + across * 2.5, to, to - along * 3 - across * 2.5}));
}

// Two overlapping squares: the object (blue) in front of or behind another, with the arrow of the
// move; a bar at the arrow's end when the move goes all the way.
void Order(QPainter& p, bool forward, bool allTheWay)
{
    const QRectF back(1.5, 1.5, 8, 8);
    const QRectF front(5.5, 5.5, 8, 8);
    if (forward) {
        Bar(p, back, kBackShape);
        Bar(p, front);
    } else {
        Bar(p, back);
        Bar(p, front, kBackShape);
    }
    const qreal x = forward ? 3.5 : 12.5;
    if (forward)
        Arrow(p, {x, 15}, {x, allTheWay ? 11.5 : 11});
    else
        Arrow(p, {x, 1}, {x, allTheWay ? 4.5 : 5});
    if (allTheWay)
        Guide(p, forward ? QLineF(1, 10.5, 6, 10.5) : QLineF(10, 5.5, 15, 5.5));
}

void Magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.3, 10.3), QPointF(14.5, 14.5));
    p.setPen(QPen(kShape, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus)
        p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

// A half-turn arrow; undo turns back to the left, redo mirrors it.
void TurnArrow(QPainter& p, bool undo)
{
    if (!undo) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(13, 13);
    path.cubicTo(14.5, 6, 9, 3.5, 3.5, 6);
    p.setPen(QPen(kShape, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kShape);
    p.drawPolygon(QPolygonF({QPointF(1.5, 7.5), QPointF(5.5, 2), QPointF(7, 9)}));
}

// A white sign on a blue badge: a disc for help, a tile for a command without a picture of its
// own.
void Badge(QPainter& p, const QString& sign, bool disc)
{
    const QRectF area(1.5, 1.5, 13, 13);
    p.setPen(QPen(kShape.darker(150), 0.8));
    p.setBrush(kShape);
    if (disc)
        p.drawEllipse(area);
    else
        p.drawRoundedRect(area, 2.5, 2.5);
    QFont font = p.font();
    font.setPixelSize(disc ? 11 : 10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(area, Qt::AlignCenter, sign);
}

void Help(QPainter& p)
{
    Badge(p, QStringLiteral("?"), true);
}

// The caption's first letter on a tile.
Drawing LetterTile(const QString& caption)
{
    const QString letter = caption.isEmpty() ? QStringLiteral("?") : caption.left(1).toUpper();
    return [letter](QPainter& p) { Badge(p, letter, false); };
}

Drawing DrawingOf(const QString& name)
{
    static const QHash<QString, Drawing> kDrawings = {
        {QStringLiteral("Act_AlignLeft"),
         [](QPainter& p) {
             Bar(p, {3.5, 3, 10, 3.5});
             Bar(p, {3.5, 9.5, 6, 3.5});
             Guide(p, {2, 1, 2, 15});
         }},
        {QStringLiteral("Act_AlignRight"),
         [](QPainter& p) {
             Bar(p, {2.5, 3, 10, 3.5});
             Bar(p, {6.5, 9.5, 6, 3.5});
             Guide(p, {14, 1, 14, 15});
         }},
        {QStringLiteral("Act_AlignTop"),
         [](QPainter& p) {
             Bar(p, {3, 3.5, 3.5, 10});
             Bar(p, {9.5, 3.5, 3.5, 6});
             Guide(p, {1, 2, 15, 2});
         }},
        {QStringLiteral("Act_AlignBottom"),
         [](QPainter& p) {
             Bar(p, {3, 2.5, 3.5, 10});
             Bar(p, {9.5, 6.5, 3.5, 6});
             Guide(p, {1, 14, 15, 14});
         }},
        {QStringLiteral("Act_AlignHCenter"),
         [](QPainter& p) {
             Bar(p, {2, 3, 12, 3.5});
             Bar(p, {4.5, 9.5, 7, 3.5});
             Guide(p, {8, 1, 8, 15});
         }},
        {QStringLiteral("Act_AlignVCenter"),
         [](QPainter& p) {
             Bar(p, {3, 2, 3.5, 12});
             Bar(p, {9.5, 4.5, 3.5, 7});
             Guide(p, {1, 8, 15, 8});
         }},
        {QStringLiteral("Act_BringUp"), [](QPainter& p) { Order(p, true, false); }},
        {QStringLiteral("Act_BringTop"), [](QPainter& p) { Order(p, true, true); }},
        {QStringLiteral("Act_SendBack"), [](QPainter& p) { Order(p, false, false); }},
        {QStringLiteral("Act_SendBottom"), [](QPainter& p) { Order(p, false, true); }},
        {QStringLiteral("QAct_ZoomIn"), [](QPainter& p) { Magnifier(p, true); }},
        {QStringLiteral("QAct_ZoomOut"), [](QPainter& p) { Magnifier(p, false); }},
        {QStringLiteral("QAct_Undo"), [](QPainter& p) { TurnArrow(p, true); }},
        {QStringLiteral("QAct_Redo"), [](QPainter& p) { TurnArrow(p, false); }},
        {QStringLiteral("Btn_RibbonHelp"), Help},
    };
    return kDrawings.value(name);
}

QPixmap Draw(const Drawing& drawing, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    drawing(painter);
    return pixmap;
}

const QHash<QString, QString>& ThemeNames()
{
    static const QHash<QString, QString> kNames = {
        {QStringLiteral("Act_FileNew"), QStringLiteral("document-new")},
        {QStringLiteral("Act_FileOpen"), QStringLiteral("document-open")},
        {QStringLiteral("Act_FileSave"), QStringLiteral("document-save")},
        {QStringLiteral("Act_FileSaveAs"), QStringLiteral("document-save-as")},
        {QStringLiteral("Act_Close"), QStringLiteral("document-close")},
        {QStringLiteral("Act_Setup"), QStringLiteral("document-properties")},
        {QStringLiteral("Act_Preview"), QStringLiteral("document-print-preview")},
        {QStringLiteral("Act_Print"), QStringLiteral("document-print")},
        {QStringLiteral("Act_ExportPic"), QStringLiteral("document-export")},
        {QStringLiteral("Act_About"), QStringLiteral("help-about")},
        {QStringLiteral("Act_ExitApplication"), QStringLiteral("application-exit")},
        {QStringLiteral("Act_Options"), QStringLiteral("configure")},
        {QStringLiteral("Act_Help"), QStringLiteral("help-contents")},
        {QStringLiteral("Btn_RibbonHelp"), QStringLiteral("help-contextual")},
        {QStringLiteral("MainRibbon_AppButton"), QStringLiteral("application-menu")},
        {QStringLiteral("Act_ZoomIn"), QStringLiteral("zoom-in")},
        {QStringLiteral("Act_ZoomOut"), QStringLiteral("zoom-out")},
        {QStringLiteral("QAct_ZoomIn"), QStringLiteral("zoom-in")},
        {QStringLiteral("QAct_ZoomOut"), QStringLiteral("zoom-out")},
        {QStringLiteral("QAct_Undo"), QStringLiteral("edit-undo")},
        {QStringLiteral("QAct_Redo"), QStringLiteral("edit-redo")},
        {QStringLiteral("Act_Zoom"), QStringLiteral("zoom-original")},
        {QStringLiteral("Act_ScaleToFitWindow"), QStringLiteral("zoom-fit-best")},
        {QStringLiteral("Act_ShowGrid"), QStringLiteral("show-grid")},
        {QStringLiteral("Act_ShowRuler"), QStringLiteral("measure")},
        {QStringLiteral("Act_ShowStatbar"), QStringLiteral("kt-show-statusbar")},
        {QStringLiteral("Act_ShowPanel"), QStringLiteral("sidebar-expand-right")},
        {QStringLiteral("Act_Pointer"), QStringLiteral("tool-pointer")},
        {QStringLiteral("Act_AddLine"), QStringLiteral("draw-line")},
        {QStringLiteral("Act_AddRect"), QStringLiteral("draw-rectangle")},
        {QStringLiteral("Act_AddRoundRect"), QStringLiteral("draw-rectangle-rounded")},
        {QStringLiteral("Act_AddEllipse"), QStringLiteral("draw-ellipse")},
        {QStringLiteral("Act_AddPolygon"), QStringLiteral("draw-polygon")},
        {QStringLiteral("Act_AddGrid"), QStringLiteral("insert-table")},
        {QStringLiteral("Act_AddText"), QStringLiteral("draw-text")},
        {QStringLiteral("Act_AddImage"), QStringLiteral("insert-image")},
        {QStringLiteral("Act_AddBarcode"), QStringLiteral("view-barcode")},
        {QStringLiteral("Act_Copy"), QStringLiteral("edit-copy")},
        {QStringLiteral("Act_Cut"), QStringLiteral("edit-cut")},
        {QStringLiteral("Act_Paste"), QStringLiteral("edit-paste")},
        {QStringLiteral("Act_DeleteGraph"), QStringLiteral("edit-delete")},
        {QStringLiteral("Act_Group"), QStringLiteral("object-group")},
        {QStringLiteral("Act_Ungroup"), QStringLiteral("object-ungroup")},
        {QStringLiteral("Act_Lock"), QStringLiteral("object-locked")},
        {QStringLiteral("Act_UnlockAll"), QStringLiteral("object-unlocked")},
        {QStringLiteral("Act_AlignLeft"), QStringLiteral("align-horizontal-left")},
        {QStringLiteral("Act_AlignRight"), QStringLiteral("align-horizontal-right")},
        {QStringLiteral("Act_AlignTop"), QStringLiteral("align-vertical-top")},
        {QStringLiteral("Act_AlignBottom"), QStringLiteral("align-vertical-bottom")},
        {QStringLiteral("Act_AlignHCenter"), QStringLiteral("align-horizontal-center")},
        {QStringLiteral("Act_AlignVCenter"), QStringLiteral("align-vertical-center")},
        {QStringLiteral("Act_SendBack"), QStringLiteral("object-order-lower")},
        {QStringLiteral("Act_BringUp"), QStringLiteral("object-order-raise")},
        {QStringLiteral("Act_BringTop"), QStringLiteral("object-order-front")},
        {QStringLiteral("Act_SendBottom"), QStringLiteral("object-order-back")},
        {QStringLiteral("Act_DataAddRow"), QStringLiteral("edit-table-insert-row-below")},
        {QStringLiteral("Act_DataDelRow"), QStringLiteral("edit-table-delete-row")},
        {QStringLiteral("Act_DataEmptyRow"), QStringLiteral("edit-clear")},
        {QStringLiteral("Act_DataAddCol"), QStringLiteral("edit-table-insert-column-right")},
        {QStringLiteral("Act_DataDelCol"), QStringLiteral("edit-table-delete-column")},
        {QStringLiteral("Act_DataEmptyCol"), QStringLiteral("edit-clear-all")},
        {QStringLiteral("Act_RenameCol"), QStringLiteral("edit-rename")},
        {QStringLiteral("Act_DataAmountCol"), QStringLiteral("format-list-ordered")},
        {QStringLiteral("Act_DataImport"), QStringLiteral("document-import")},
        {QStringLiteral("Act_DataLink"), QStringLiteral("insert-link")},
        {QStringLiteral("Act_DataSQL"), QStringLiteral("server-database")},
        {QStringLiteral("Act_DataRefresh"), QStringLiteral("view-refresh")},
        {QStringLiteral("Act_DataSequence"), QStringLiteral("format-number-percent")},
        {QStringLiteral("Act_DataImagePath"), QStringLiteral("folder-pictures")},
        {QStringLiteral("Act_DataFind"), QStringLiteral("edit-find")},
        {QStringLiteral("Act_DataExport"), QStringLiteral("text-csv")},
        {QStringLiteral("Btn_AddImg"), QStringLiteral("list-add")},
        {QStringLiteral("Btn_DelImg"), QStringLiteral("list-remove")},
        {QStringLiteral("Btn_Exit"), QStringLiteral("window-close")},
        {QStringLiteral("Btn_PreviewPrint"), QStringLiteral("document-print")},
    };
    return kNames;
}

// The icon of a name in the bundled theme, found in its folders directly: the desktop's theme,
// which Qt searches, need not inherit from it.
QIcon BundledThemeIcon(const QString& name)
{
    QIcon icon;
    for (const QString& root : QIcon::themeSearchPaths()) {
        const QDir theme(root + QLatin1Char('/') + QLatin1String(kBundledIconTheme));
        if (!theme.exists())
            continue;
        for (const QFileInfo& context : theme.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& size : QDir(context.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                bool isNumber = false;
                const int pixels = size.fileName().toInt(&isNumber);
                const QString file = size.filePath() + QLatin1Char('/') + name + QStringLiteral(".svg");
                if (isNumber && QFileInfo::exists(file))
                    icon.addFile(file, QSize(pixels, pixels));
            }
        if (!icon.isNull())
            return icon;
    }
    return icon;
}

QIcon DrawnIcon(const Drawing& drawing)
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48})
        icon.addPixmap(Draw(drawing, size));
    return icon;
}

}  // namespace

void UseIconTheme()
{
    // Platforms without a desktop (offscreen, bare X) name no folders of icon themes: the system's
    // data folders hold them.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath(QStringLiteral("icons"));
        if (!paths.contains(icons) && QFileInfo::exists(icons))
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    const QString desktop = QIcon::themeName();
    if (desktop.isEmpty() || desktop == QLatin1String("hicolor"))
        QIcon::setThemeName(QLatin1String(kBundledIconTheme));
    QIcon::setFallbackThemeName(QLatin1String(kBundledIconTheme));
}

QString CommandIconName(const QString& commandName)
{
    return ThemeNames().value(commandName);
}

QIcon CommandIcon(const QString& commandName, const QString& caption)
{
    const QString name = CommandIconName(commandName);
    if (name.isEmpty())
        return {};
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    if (QIcon icon = BundledThemeIcon(name); !icon.isNull())
        return icon;
    const Drawing drawing = DrawingOf(commandName);
    return DrawnIcon(drawing ? drawing : LetterTile(caption));
}

}  // namespace app
