#include "app/command_line.h"

#include "app/data_commands.h"
#include "app/terminal_text.h"
#include "core/app_identity.h"

#include <QByteArrayView>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

constexpr const char* kProgramName = "tappolin";

QCommandLineOption exportOption()
{
    return {QStringLiteral("export"),
            QStringLiteral("Write your own drinks, favourites, notes and bar to <file>, then end."),
            QStringLiteral("file")};
}

QCommandLineOption importOption()
{
    return {QStringLiteral("import"),
            QStringLiteral("Add the drinks, favourites, notes and bar in <file> to your own, "
                           "keeping yours where names clash, then end."),
            QStringLiteral("file")};
}

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("%1: an offline reference for mixing drinks.")
                                         .arg(QString::fromLatin1(core::kApplicationTitle)));
    parser.addOptions({exportOption(), importOption()});
}

int refuse(const QCommandLineParser& parser, const QString& error)
{
    std::fprintf(stderr, "%s: %s\n\n%s", kProgramName, terminalText(error).constData(),
                 qPrintable(parser.helpText()));
    return EXIT_FAILURE;
}

// Whether every argument reads as text and back to the same bytes: a file name that is not
// valid UTF-8 would otherwise name another file, with U+FFFD in its place.
bool argumentsReadAsGiven(int argc, char* argv[])
{
    for (int index = 1; index < argc; ++index) {
        if (QFile::encodeName(QFile::decodeName(argv[index])) != QByteArray(argv[index]))
            return false;
    }
    return true;
}

// Why the arguments of an export or import cannot be carried out as given; empty when they
// can. Nothing is guessed: an option the parser does not know, a second file, both commands
// at once, or a name that is not text would each leave the user unsure which file was
// written.
QString problemWithDataCommand(const QCommandLineParser& parser, bool parsed, bool readAsGiven)
{
    if (!parsed)
        return parser.errorText();
    if (!readAsGiven)
        return QStringLiteral("A file name is not valid UTF-8; rename the file, or give "
                              "another name.");
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'.")
            .arg(parser.positionalArguments().first());
    if (parser.isSet(exportOption()) && parser.isSet(importOption()))
        return QStringLiteral("--export and --import cannot be given together.");
    for (const QCommandLineOption& option : {exportOption(), importOption()}) {
        if (parser.values(option).size() > 1)
            return QStringLiteral("--%1 may be given once.").arg(option.names().first());
    }
    return {};
}

// The platform Qt will use: the -platform option, else QT_QPA_PLATFORM; empty for the default.
QByteArray chosenPlatform(int argc, char* argv[])
{
    for (int index = 1; index < argc; ++index) {
        const QByteArrayView argument(argv[index]);
        if ((argument == "-platform" || argument == "--platform") && index + 1 < argc)
            return QByteArray(argv[index + 1]);
        for (const char* prefix : {"-platform=", "--platform="}) {
            if (argument.startsWith(prefix))
                return argument.sliced(static_cast<qsizetype>(qstrlen(prefix))).toByteArray();
        }
    }
    return qgetenv("QT_QPA_PLATFORM");
}

bool watchingDisplayOpening = false;
QtMessageHandler qtHandler = nullptr;

void reportDisplayFailure(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg || !watchingDisplayOpening) {
        if (qtHandler != nullptr)
            qtHandler(type, context, text);
        return;
    }
    const QByteArray display = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                   ? "DISPLAY=" + qgetenv("DISPLAY")
                                   : "WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "%s: could not open the graphical display (%s)\n", kProgramName,
                 display.constData());
    std::fflush(stderr);
    // Nothing of the application stands yet that would need tidying.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

std::optional<int> runWithoutWindows(int argc, char* argv[])
{
    // A plain start pays nothing for the parser.
    if (argc < 2)
        return std::nullopt;
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Options meant for Qt itself are not errors here; the rest are, once Qt has had its own.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %d.%d.%d\n", kProgramName, core::kVersionMajor, core::kVersionMinor,
                    core::kVersionRevision);
        return 0;
    }
    const bool dataCommand = parser.isSet(exportOption()) || parser.isSet(importOption());
    if (!dataCommand)
        return std::nullopt;
    if (const QString problem =
            problemWithDataCommand(parser, parsed, argumentsReadAsGiven(argc, argv));
        !problem.isEmpty())
        return refuse(parser, problem);
    try {
        return parser.isSet(exportOption()) ? exportFromCommandLine(parser.value(exportOption()))
                                            : importFromCommandLine(parser.value(importOption()));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", kProgramName,
                     terminalText(QString::fromLocal8Bit(failure.what())).constData());
        return EXIT_FAILURE;
    }
}

std::optional<int> refuseWithoutDisplay(int argc, char* argv[])
{
    // Only the desktop platforms need a display; offscreen, vnc and the like do not.
    const QByteArray platform = chosenPlatform(argc, argv);
    const bool desktop =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (!desktop || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    std::fprintf(stderr, "%s: needs a graphical display: set DISPLAY or WAYLAND_DISPLAY\n",
                 kProgramName);
    return EXIT_FAILURE;
}

void watchDisplayOpening(bool watching)
{
    watchingDisplayOpening = watching;
    if (watching)
        qtHandler = qInstallMessageHandler(reportDisplayFailure);
    else
        qInstallMessageHandler(qtHandler);
}

std::optional<int> refuseUnknownArguments()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return std::nullopt;
    QCommandLineParser parser;
    describe(parser);
    parser.addHelpOption();
    parser.addVersionOption();
    if (!parser.parse(arguments))
        return refuse(parser, parser.errorText());
    // A file handed over by a file manager, say: the program opens none, and starts as usual.
    for (const QString& ignored : parser.positionalArguments())
        std::fprintf(stderr,
                     "%s: the argument '%s' is ignored: the program opens no file given "
                     "to it\n",
                     kProgramName, terminalText(ignored).constData());
    return std::nullopt;
}

} // namespace app
