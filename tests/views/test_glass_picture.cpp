#include "core/runtime_error.h"
#include "views/glass_picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool writePicture(const QString& path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path, "PNG");
}

} // namespace

// Which file a glass picture is loaded from: the designed picture or its @2x twin, and only
// a twin that the folder's rule lets through.
class TestGlassPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void twinServesTheDenseScreen_data();
    void twinServesTheDenseScreen();
    void brokenTwinIsReportedByName();

private:
    [[nodiscard]] QString glassFolder() const { return program_->filePath("images/glasses"); }

    std::unique_ptr<QTemporaryDir> program_;
};

void TestGlassPicture::init()
{
    program_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(program_->path()).mkpath(QStringLiteral("images/glasses")));
    QVERIFY(
        writePicture(QDir(glassFolder()).filePath(QStringLiteral("cocktail.png")), QSize(40, 60)));
}

void TestGlassPicture::twinServesTheDenseScreen_data()
{
    QTest::addColumn<QString>("twin"); // what lies at cocktail@2x.png
    QTest::addColumn<qreal>("screenRatio");
    QTest::addColumn<qreal>("shownRatio"); // the ratio of what is loaded: 2 from the twin

    QTest::newRow("twin on a dense screen") << "picture" << 2.0 << 2.0;
    QTest::newRow("twin between densities") << "picture" << 1.5 << 2.0;
    QTest::newRow("twin on a plain screen") << "picture" << 1.0 << 1.0;
    QTest::newRow("no twin") << "" << 2.0 << 1.0;
    QTest::newRow("twin is a folder") << "folder" << 2.0 << 1.0;
    QTest::newRow("twin links out of the folder") << "link out" << 2.0 << 1.0;
    QTest::newRow("twin links within the folder") << "link in" << 2.0 << 2.0;
}

void TestGlassPicture::twinServesTheDenseScreen()
{
    QFETCH(QString, twin);
    QFETCH(qreal, screenRatio);
    QFETCH(qreal, shownRatio);
    const QDir folder(glassFolder());
    const QString twinPath = folder.filePath(QStringLiteral("cocktail@2x.png"));
    const QString outside = QDir(program_->path()).filePath(QStringLiteral("outside.png"));
    const QString inside = folder.filePath(QStringLiteral("other@2x.png"));
    QVERIFY(writePicture(outside, QSize(80, 120)));
    QVERIFY(writePicture(inside, QSize(80, 120)));
    if (twin == QLatin1String("picture"))
        QVERIFY(writePicture(twinPath, QSize(80, 120)));
    else if (twin == QLatin1String("folder"))
        QVERIFY(folder.mkdir(QStringLiteral("cocktail@2x.png")));
    else if (twin == QLatin1String("link out"))
        QVERIFY(QFile::link(outside, twinPath));
    else if (twin == QLatin1String("link in"))
        QVERIFY(QFile::link(inside, twinPath));

    const QPixmap picture =
        views::loadGlassPicture(program_->path(), QStringLiteral("cocktail.png"), screenRatio);
    QCOMPARE(picture.devicePixelRatio(), shownRatio);
    QCOMPARE(picture.size(), QSize(40, 60) * shownRatio);
    // Whichever file it came from, the window lays it out at the designed size.
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(40, 60));
}

void TestGlassPicture::brokenTwinIsReportedByName()
{
    QFile twin(QDir(glassFolder()).filePath(QStringLiteral("cocktail@2x.png")));
    QVERIFY(twin.open(QIODevice::WriteOnly));
    twin.write("this is not a picture");
    twin.close();
    try {
        views::loadGlassPicture(program_->path(), QStringLiteral("cocktail.png"), 2.0);
        QFAIL("a broken twin loaded");
    } catch (const core::RuntimeError& failure) {
        QVERIFY2(failure.description().contains(QStringLiteral("cocktail@2x.png")),
                 qPrintable(failure.description()));
    }
    // The designed picture still serves a plain screen.
    QCOMPARE(views::loadGlassPicture(program_->path(), QStringLiteral("cocktail.png"), 1.0).size(),
             QSize(40, 60));
}

QTEST_MAIN(TestGlassPicture)
#include "test_glass_picture.moc"
