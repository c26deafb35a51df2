#include "app/command_line.h"

#include "core/app_identity.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace app {

std::optional<int> answerInformationRequest(int argc, char* argv[])
{
    // A plain start pays nothing for the parser.
    if (argc < 2)
        return std::nullopt;
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("%1: an offline reference for mixing drinks.")
                                         .arg(QString::fromLatin1(core::kApplicationTitle)));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Options meant for Qt itself are not errors here.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("tappolin %d.%d.%d\n", core::kVersionMajor, core::kVersionMinor,
                    core::kVersionRevision);
        return 0;
    }
    return std::nullopt;
}

} // namespace app
