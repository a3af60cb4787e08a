// Draws every picture of a factory folder onto one sheet, with its name, so that a person can
// look the shipped pictures over at once:
//   velmiro_contact_sheet <factory folder> <sheet.png> [largest thumbnail side, default 180] [columns, default 8]
// Small pictures are shown enlarged (whole multiples, no smoothing) so that their pixels show.
#include <QDirIterator>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: velmiro_contact_sheet FACTORY_DIR SHEET.png [SIDE]\n");
        return 2;
    }
    const int side = args.size() > 3 ? args[3].toInt() : 180;
    QStringList files;
    QDirIterator it(args[1], {"*.bmp", "*.BMP", "*.jpg", "*.JPG", "*.png", "*.ico", "*.cur"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();

    const int cell = side + 12, label = 28, columns = args.size() > 4 ? std::max(1, args[4].toInt()) : 8;
    const int rows = (int(files.size()) + columns - 1) / columns;
    QImage sheet(columns * cell, rows * (cell + label), QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 205));
    QPainter p(&sheet);
    QFont font;
    font.setPixelSize(10);
    p.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        QImageReader reader(files[i]);
        reader.setDecideFormatFromContent(true);
        QImage img = reader.read();
        const QSize original = img.size();
        const int x0 = (i % columns) * cell, y0 = (i / columns) * (cell + label);
        const QString name = files[i].mid(args[1].size() + 1);
        if (img.isNull()) {
            p.setPen(Qt::red);
            p.drawText(QRect(x0, y0, cell, cell), Qt::AlignCenter | Qt::TextWordWrap, "unreadable");
        } else {
            const int big = std::max(img.width(), img.height());
            if (big <= side / 2)
                img = img.scaled(img.size() * (side / big), Qt::KeepAspectRatio, Qt::FastTransformation);
            else if (big > side)
                img = img.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawImage(x0 + (cell - img.width()) / 2, y0 + (cell - img.height()) / 2, img);
        }
        p.setPen(Qt::black);
        p.drawText(QRect(x0 + 2, y0 + cell, cell - 4, label), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   name + QStringLiteral(" %1x%2").arg(original.width()).arg(original.height()));
    }
    p.end();
    return sheet.save(args[2]) ? 0 : 1;
}
