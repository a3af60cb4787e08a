// The Reports page's sample pictures (one per report, 265 x 376, the size of its preview box)
// and the two pattern brushes that shade the empty days of the planner and the monthly diary.
// The reports the program draws are pictured by their own pages (report_samples.cpp); the
// others are schematic pages: the report's title and the shape of its layout.
#include "assets.h"
#include "picture_files.h"

#include <QPainter>

namespace assets {

namespace {

const QColor kInk(40, 50, 80), kGrid(150, 160, 185), kPicture(150, 185, 215), kText(170, 170, 180);

// A small month block: a title bar and a 7 x 6 grid of day cells.
void month(QPainter &p, const QRectF &r, bool detailed = false)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 80, 140));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.16));
    p.setPen(QPen(kGrid, detailed ? 0.8 : 0.5));
    p.setBrush(Qt::NoBrush);
    const double top = r.top() + r.height() * 0.2, ch = (r.bottom() - top) / 6, cw = r.width() / 7;
    if (detailed) {
        for (int i = 0; i <= 7; ++i)
            p.drawLine(QPointF(r.left() + i * cw, top), QPointF(r.left() + i * cw, r.bottom()));
        for (int j = 0; j <= 6; ++j)
            p.drawLine(QPointF(r.left(), top + j * ch), QPointF(r.right(), top + j * ch));
        return;
    }
    p.setPen(Qt::NoPen);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 7; ++i) {
            // Columns 5 and 6 are the weekend of a week that starts on Monday, hence the red.
            p.setBrush(i >= 5 ? QColor(200, 90, 90) : QColor(110, 120, 150));
            p.drawRect(QRectF(r.left() + i * cw + cw * 0.25, top + j * ch + ch * 0.25, cw * 0.5, ch * 0.45));
        }
}

void picture(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(120, 170, 220));
    g.setColorAt(0.6, QColor(200, 225, 240));
    // The stops at 0.6 and 0.61 almost touch, which turns the gradient into a sharp horizon
    // between sky and grass.
    g.setColorAt(0.61, QColor(110, 160, 90));
    g.setColorAt(1, QColor(70, 120, 60));
    p.setPen(QPen(kGrid, 0.6));
    p.setBrush(g);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170));
    // Both radii come from the height, so the sun stays round whatever the shape of the box.
    p.drawEllipse(QPointF(r.left() + r.width() * 0.75, r.top() + r.height() * 0.25), r.height() * 0.08,
                  r.height() * 0.08);
}

// Rules a line every 6 pixels, starting 3 below the top, and stops before the bottom edge. The
// column index goes into the noise, so neighbouring columns of one block end raggedly in different
// places.
void textLines(QPainter &p, const QRectF &r, int columns = 1)
{
    p.setPen(QPen(kText, 1.0));
    const double cw = r.width() / columns;
    for (int c = 0; c < columns; ++c)
        for (double y = r.top() + 3; y < r.bottom(); y += 6) {
            // For noise between 0 and 1 a line fills 60 to 100% of the column less 8 pixels. Three
            // columns in a width of 223 are 74.3 wide each, so the longest line is 66.3 and a
            // gutter remains.
            const double len = (0.6 + 0.4 * valueNoise(y / 7.0, c, 31)) * (cw - 8);
            p.drawLine(QPointF(r.left() + c * cw + 2, y), QPointF(r.left() + c * cw + 2 + len, y));
        }
}

struct Sample {
    // Becomes the two digits in the name `Type-NN.bmp`, so a number used here must not also be
    // saved by report_samples.cpp, which writes names of the same form.
    int number;
    const char *title;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing.
    void (*layout)(QPainter &, const QRectF &);
};

const Sample kSamples[] = {
    {10, "1 Month + Astronomy",
     [](QPainter &p, const QRectF &a) {
         month(p, QRectF(a.left(), a.top(), a.width(), a.height() * 0.55), true);
         textLines(p, QRectF(a.left(), a.top() + a.height() * 0.6, a.width(), a.height() * 0.4), 3);
     }},
    {11, "1 Month + Events",
     [](QPainter &p, const QRectF &a) {
         month(p, QRectF(a.left(), a.top(), a.width(), a.height() * 0.6), true);
         textLines(p, QRectF(a.left(), a.top() + a.height() * 0.64, a.width(), a.height() * 0.36));
     }},
    {14, "1 Month + Events + View",
     [](QPainter &p, const QRectF &a) {
         picture(p, QRectF(a.left(), a.top(), a.width(), a.height() * 0.4));
         month(p, QRectF(a.left(), a.top() + a.height() * 0.43, a.width(), a.height() * 0.37), true);
         textLines(p, QRectF(a.left(), a.top() + a.height() * 0.83, a.width(), a.height() * 0.17));
     }},
    {22, "Monthly Gazette",
     [](QPainter &p, const QRectF &a) {
         month(p, QRectF(a.left(), a.top(), a.width() * 0.5, a.height() * 0.3), true);
         textLines(p, QRectF(a.left() + a.width() * 0.52, a.top(), a.width() * 0.48, a.height() * 0.3));
         textLines(p, QRectF(a.left(), a.top() + a.height() * 0.33, a.width(), a.height() * 0.67), 2);
     }},
    {23, "View + 1 Month",
     [](QPainter &p, const QRectF &a) {
         picture(p, QRectF(a.left(), a.top(), a.width(), a.height() * 0.5));
         month(p, QRectF(a.left(), a.top() + a.height() * 0.53, a.width(), a.height() * 0.47), true);
     }},
    {24, "Monthly Gazette + View",
     [](QPainter &p, const QRectF &a) {
         textLines(p, QRectF(a.left(), a.top(), a.width(), a.height() * 0.5), 2);
         picture(p, QRectF(a.left(), a.top() + a.height() * 0.55, a.width(), a.height() * 0.45));
     }},
    {25, "Monthly Gazette + Events",
     [](QPainter &p, const QRectF &a) {
         textLines(p, QRectF(a.left(), a.top(), a.width(), a.height() * 0.55), 2);
         month(p, QRectF(a.left(), a.top() + a.height() * 0.6, a.width() * 0.5, a.height() * 0.4), true);
         textLines(p,
                   QRectF(a.left() + a.width() * 0.53, a.top() + a.height() * 0.6, a.width() * 0.47, a.height() * 0.4));
     }},
    {26, "1 Month + Planets",
     [](QPainter &p, const QRectF &a) {
         month(p, QRectF(a.left(), a.top(), a.width(), a.height() * 0.55), true);
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(200, 110, 60));
         p.drawEllipse(QPointF(a.left() + a.width() * 0.2, a.top() + a.height() * 0.75), a.width() * 0.12,
                       a.width() * 0.12);
         textLines(p,
                   QRectF(a.left() + a.width() * 0.4, a.top() + a.height() * 0.6, a.width() * 0.6, a.height() * 0.4));
     }},
};

QImage samplePage(const Sample &s)
{
    const QSize size(265, 376);
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet with its shadow.
    p.fillRect(QRect(12, 12, 247, 358), QColor(90, 90, 90));
    // The same sheet rectangle as `kSheet` in report_samples.cpp, with the shadow 4 pixels right
    // and down there too. Change both together or the two kinds of sample no longer match.
    p.fillRect(QRect(8, 8, 247, 358), Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRect(14, 14, 235, 22), Qt::AlignCenter, QLatin1String(s.title));
    p.setPen(QPen(kGrid, 0.8));
    p.drawLine(20, 38, 243, 38);
    // The layout box is as wide as the rule above it (20 to 243) and ends at y = 356, 10 pixels
    // inside the foot of the sheet.
    s.layout(p, QRectF(20, 46, 223, 310));
    return img;
}

// 8 x 8 tiles, the size every version of the pattern brush accepts.
QImage hatch(QColor ink, QColor paper, bool cross)
{
    QImage img(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // A diagonal repeats every 4 pixels and the tile is 8 wide, so the lines run on across
            // tile edges. The `+ 8` keeps the operand positive, as x - y goes down to -7, without
            // changing which pixels match. One direction inks 16 of the 64 pixels, the cross 24.
            const bool on = ((x + y) % 4 == 0) || (cross && ((x - y + 8) % 4 == 0));
            img.setPixel(x, y, on ? ink.rgb() : paper.rgb());
        }
    return img;
}

}  // namespace

void makeReportPictures(const QString &root)
{
    const QString bg = root + QStringLiteral("/Backgrounds/");
    for (const Sample &s : kSamples)
        writeBmp24(samplePage(s), bg + QStringLiteral("Type-%1.bmp").arg(s.number, 2, 10, QLatin1Char('0')));
    // Both brushes have to be on disk before the next step: `makeDrawnReportSamples` reads them
    // back as the fill patterns of the planner and the diary, and calls `fail` if it can't.
    writeBmp24(hatch(QColor(150, 150, 150), Qt::white, false), bg + QStringLiteral("MyBrushBitmap.bmp"));
    writeBmp24(hatch(QColor(150, 170, 215), QColor(235, 240, 250), true), bg + QStringLiteral("MyBrushBitmap2.bmp"));
    makeDrawnReportSamples(root);
    makeMonthReportSamples(root);
}

}  // namespace assets
