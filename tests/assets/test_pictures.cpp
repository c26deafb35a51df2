#include "assets/assets.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray resource(const QString& name)
{
    return fileBytes(QStringLiteral(":/assets/") + name);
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

// The pictures the windows load, each with the size it is laid out at.
struct Loader
{
    const char* name;
    QPixmap (*load)(qreal devicePixelRatio);
    QSize size;
};

const Loader kLoaders[] = {
    {"title", assets::titlePicture, QSize(677, 383)},
    {"stemware", assets::glasswareStemware, QSize(430, 413)},
    {"tumblers", assets::glasswareTumblers, QSize(430, 419)},
    {"measurements", assets::measurementsChart, QSize(539, 421)},
};

bool isDark(const QImage& picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 128;
}

} // namespace

// The program's own pictures: formats and sizes, read from the files' headers.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void charts_data();
    void charts();
    void measurementsChartIsNeat_data();
    void measurementsChartIsNeat();
    void titleArtwork_data();
    void titleArtwork();
    void everyPictureHasATwinOfTwiceItsSize();
    void loadersPickThePictureForTheScreen_data();
    void loadersPickThePictureForTheScreen();
    void iconHasItsSizes();
};

void TestPictures::charts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mostColours"); // greys from black to white
    QTest::newRow("stemware") << "glassware-1.gif" << QSize(430, 413) << 32;
    QTest::newRow("stemware @2x") << "glassware-1@2x.gif" << QSize(860, 826) << 32;
    QTest::newRow("tumblers") << "glassware-2.gif" << QSize(430, 419) << 32;
    QTest::newRow("tumblers @2x") << "glassware-2@2x.gif" << QSize(860, 838) << 32;
    QTest::newRow("measurements") << "measurements.gif" << QSize(539, 421) << 2;
    QTest::newRow("measurements @2x") << "measurements@2x.gif" << QSize(1078, 842) << 2;
}

void TestPictures::charts()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, mostColours);
    const QByteArray gif = resource(name);
    QVERIFY(!gif.isEmpty());
    const GifFacts facts = readGif(gif);
    QCOMPARE(facts.version, QByteArray("GIF89a"));
    QCOMPARE(facts.size, size);
    QCOMPARE(facts.globalColours, 256);
    QCOMPARE(facts.frames, 1);
    QVERIFY(!facts.transparency);

    // Greys only: the glassware sheets' 32, the measurements chart's black and white.
    const QImage picture = QImage::fromData(gif).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> used;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            used.insert(picture.pixel(x, y));
    QVERIFY2(used.size() >= 2 && used.size() <= mostColours,
             qPrintable(QString::number(used.size())));
    for (const QRgb colour : used)
        QVERIFY(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour));
}

void TestPictures::measurementsChartIsNeat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << "measurements.gif" << 1;
    QTest::newRow("2x") << "measurements@2x.gif" << 2;
}

void TestPictures::measurementsChartIsNeat()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage chart = QImage::fromData(resource(name)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!chart.isNull());

    // The table's rules are the rows dark across most of the width.
    QList<int> rules;
    int rulesEnd = -1;
    for (int y = 0; y < chart.height(); ++y) {
        int dark = 0;
        int last = -1;
        for (int x = 0; x < chart.width(); ++x) {
            if (isDark(chart, x, y)) {
                ++dark;
                last = x;
            }
        }
        if (dark > chart.width() * 4 / 5) {
            rules << y;
            rulesEnd = qMax(rulesEnd, last);
        }
    }
    QVERIFY2(rules.size() >= 2, qPrintable(QString::number(rules.size())));

    // Between them, every bar ends short of the rules' end.
    for (int y = rules.first(); y < rules.last(); ++y) {
        if (rules.contains(y))
            continue;
        for (int x = rulesEnd - 4 * scale; x < chart.width(); ++x)
            QVERIFY2(!isDark(chart, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

void TestPictures::titleArtwork_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << "title.jpg" << 1;
    QTest::newRow("2x") << "title@2x.jpg" << 2;
}

void TestPictures::titleArtwork()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QByteArray jpeg = resource(name);
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    const QImage title = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(title.size(), QSize(677, 383) * scale);
    QVERIFY(!title.isGrayscale());
    // The strip where the controls sit is plain black (JPEG keeps it within a few levels).
    for (int y = 300 * scale; y < 383 * scale; y += 4)
        for (int x = 20 * scale; x < 400 * scale; x += 4)
            QVERIFY2(qGray(title.pixel(x, y)) < 8,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestPictures::everyPictureHasATwinOfTwiceItsSize()
{
    const QDir folder(QStringLiteral(":/assets"));
    QStringList designed;
    for (const QString& name : folder.entryList({"*.gif", "*.jpg"}, QDir::Files)) {
        if (!name.contains(QLatin1Char('@')))
            designed << name;
    }
    QVERIFY2(designed.size() >= 4, qPrintable(designed.join(u' ')));
    for (const QString& name : designed) {
        const QString twin = qt_findAtNxFile(folder.filePath(name), 2.0);
        QVERIFY2(twin.contains(QStringLiteral("@2x.")), qPrintable(name));
        QCOMPARE(QImageReader(twin).size(), QImageReader(folder.filePath(name)).size() * 2);
    }
}

void TestPictures::loadersPickThePictureForTheScreen_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<qreal>("ratio");
    for (int picture = 0; picture < int(std::size(kLoaders)); ++picture) {
        for (const qreal ratio : {1.0, 2.0})
            QTest::addRow("%s at %g", kLoaders[picture].name, ratio) << picture << ratio;
    }
}

void TestPictures::loadersPickThePictureForTheScreen()
{
    QFETCH(int, picture);
    QFETCH(qreal, ratio);
    const Loader& loader = kLoaders[picture];
    const QPixmap loaded = loader.load(ratio);
    // Sharp on the screen, and laid out at the designed size.
    QCOMPARE(loaded.devicePixelRatio(), ratio);
    QCOMPARE(loaded.size(), loader.size * ratio);
    QCOMPARE(loaded.deviceIndependentSize(), QSizeF(loader.size));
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
    const QIcon icon = assets::programIcon();
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    // Each size the windows use has a picture of twice as many pixels, not one scaled up.
    for (const int size : {16, 32, 48}) {
        const QPixmap dense = icon.pixmap(QSize(size, size), 2.0);
        QCOMPARE(dense.size(), QSize(size, size) * 2);
        QCOMPARE(dense.devicePixelRatio(), 2.0);
    }
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
