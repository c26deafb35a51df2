#include "assets/assets.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray resource(const QString& name)
{
    QFile file(QStringLiteral(":/assets/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 little16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// What a GIF file says of itself: version, size, colour table, frames, transparency.
struct GifFacts
{
    QByteArray version;
    QSize size;
    int globalColours = 0;
    int frames = 0;
    bool transparency = false;
};

GifFacts readGif(const QByteArray& gif)
{
    GifFacts facts;
    facts.version = gif.left(6);
    facts.size = QSize(little16(gif, 6), little16(gif, 8));
    const auto packed = static_cast<quint8>(gif[10]);
    int at = 13;
    if (packed & 0x80) {
        facts.globalColours = 2 << (packed & 0x07);
        at += 3 * facts.globalColours;
    }
    const auto skipSubBlocks = [&gif](int position) {
        while (position < gif.size() && gif[position] != 0)
            position += 1 + static_cast<quint8>(gif[position]);
        return position + 1;
    };
    while (at < gif.size()) {
        const auto block = static_cast<quint8>(gif[at]);
        if (block == 0x3B)
            break;
        if (block == 0x21) { // extension
            if (static_cast<quint8>(gif[at + 1]) == 0xF9 && (gif[at + 3] & 0x01))
                facts.transparency = true;
            at = skipSubBlocks(at + 2);
        } else if (block == 0x2C) { // image
            ++facts.frames;
            const auto imagePacked = static_cast<quint8>(gif[at + 9]);
            at += 10;
            if (imagePacked & 0x80)
                at += 3 * (2 << (imagePacked & 0x07));
            at = skipSubBlocks(at + 1); // after the LZW code size
        } else {
            break;
        }
    }
    return facts;
}

} // namespace

// The program's own pictures: formats and sizes, read from the files' headers.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void charts_data();
    void charts();
    void titleArtwork();
    void iconHasItsSizes();
};

void TestPictures::charts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("shades"); // greys from black to white the picture may use
    QTest::newRow("stemware") << "glassware-1.gif" << QSize(430, 413) << 32;
    QTest::newRow("tumblers") << "glassware-2.gif" << QSize(430, 419) << 32;
    QTest::newRow("measurements") << "measurements.gif" << QSize(539, 421) << 2;
}

void TestPictures::charts()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, shades);
    const QByteArray gif = resource(name);
    QVERIFY(!gif.isEmpty());
    const GifFacts facts = readGif(gif);
    QCOMPARE(facts.version, QByteArray("GIF89a"));
    QCOMPARE(facts.size, size);
    QCOMPARE(facts.globalColours, 256);
    QCOMPARE(facts.frames, 1);
    QVERIFY(!facts.transparency);

    // Every pixel is one of the allowed greys; the picture is not blank.
    const QImage picture = QImage::fromData(gif).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> used;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            used.insert(picture.pixel(x, y));
    QVERIFY2(used.size() > 1 && used.size() <= shades, qPrintable(QString::number(used.size())));
    for (const QRgb colour : used) {
        QVERIFY(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour));
        if (shades == 2)
            QVERIFY(qRed(colour) == 0 || qRed(colour) == 255);
    }
}

void TestPictures::titleArtwork()
{
    const QByteArray jpeg = resource(QStringLiteral("title.jpg"));
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    const QImage title = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(title.size(), QSize(677, 383));
    QVERIFY(!title.isGrayscale());
    // The strip where the controls sit is plain black (JPEG keeps it within a few levels).
    for (int y = 300; y < 383; y += 4)
        for (int x = 20; x < 400; x += 4)
            QVERIFY2(qGray(title.pixel(x, y)) < 8,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestPictures::iconHasItsSizes()
{
    const QByteArray ico = resource(QStringLiteral("tappolin.ico"));
    QCOMPARE(little16(ico, 2), quint16(1)); // an icon file
    QCOMPARE(little16(ico, 4), quint16(2)); // two images
    QSet<int> sizes;
    for (int entry = 0; entry < 2; ++entry) {
        const int at = 6 + 16 * entry;
        sizes.insert(static_cast<quint8>(ico[at]));
        QCOMPARE(static_cast<quint8>(ico[at + 2]), quint8(16)); // 16 colours
    }
    QCOMPARE(sizes, QSet<int>({16, 32}));
    QVERIFY(assets::programIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(assets::programIcon().availableSizes().contains(QSize(16, 16)));
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
