// Build step: writes a picture again as a lossless PNG (src/tallyvane_app/CMakeLists.txt runs
// it for the WebP assets), so that the program reads it with QtGui's own PNG reader and never
// loads the WebP plugin and its libraries.
//   png_twins INPUT OUTPUT
// The PNG holds the very pixels and pixel format that the plugin decodes.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_twins INPUT OUTPUT\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "png_twins: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit()) {
        std::fprintf(stderr, "png_twins: %s: %s\n", argv[2], qPrintable(writer.errorString()));
        return 1;
    }
    // Read back as the program will: a format the PNG reader does not give back (an indexed
    // or 16-bit picture) would change what is drawn.
    const QImage back(QString::fromLocal8Bit(argv[2]), "png");
    if (back.format() != picture.format() || back != picture) {
        std::fprintf(stderr, "png_twins: %s does not read back as %s\n", argv[2], argv[1]);
        return 1;
    }
    return 0;
}
