// Renders the application icon from its SVG: the 256 px PNG of the Linux icon theme and the
// Windows .ico (16 to 256 px).
//   lumora-icons <icon.svg> <output folder>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

namespace {

QImage render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    return image;
}

void append16(QByteArray& out, quint16 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 2);
}
void append32(QByteArray& out, quint32 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// An icon image as Windows reads it without a PNG decoder: a 32-bit bottom-up DIB (height
// doubled for the mask) followed by an all-clear AND mask.
QByteArray dibEntry(const QImage& image) {
    const int size = image.width();
    QByteArray out;
    append32(out, 40);
    append32(out, quint32(size));
    append32(out, quint32(size * 2));
    append16(out, 1);
    append16(out, 32);
    append32(out, 0); // BI_RGB
    append32(out, 0);
    append32(out, 0);
    append32(out, 0);
    append32(out, 0);
    append32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = line[x];
            out.append(char(qBlue(pixel)));
            out.append(char(qGreen(pixel)));
            out.append(char(qRed(pixel)));
            out.append(char(qAlpha(pixel)));
        }
    }
    const int maskStride = ((size + 31) / 32) * 4;
    out.append(QByteArray(maskStride * size, '\0'));
    return out;
}

QByteArray pngEntry(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: lumora-icons <icon.svg> <output folder>\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "lumora-icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path()))
        return 1;

    // The ICO: every size in memory first, then the directory with their offsets.
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    QList<QByteArray> entries;
    for (int size : sizes) {
        const QImage image = render(svg, size);
        if (size == 256 && !image.save(out.filePath(QStringLiteral("lumora-256.png")), "PNG"))
            return 1;
        entries << (size == 256 ? pngEntry(image) : dibEntry(image));
    }
    QByteArray ico;
    append16(ico, 0);
    append16(ico, 1); // icon
    append16(ico, quint16(entries.size()));
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int size = sizes[i];
        ico.append(char(size == 256 ? 0 : size)); // 0 stands for 256
        ico.append(char(size == 256 ? 0 : size));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        append16(ico, 1);  // planes
        append16(ico, 32); // bits per pixel
        append32(ico, quint32(entries[i].size()));
        append32(ico, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        ico += entry;
    return writeFile(out.filePath(QStringLiteral("lumora.ico")), ico) ? 0 : 1;
}
