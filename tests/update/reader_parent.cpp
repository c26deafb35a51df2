// reader_parent READER: reads a file through the given reader program, as the program does,
// and waits for it. A test kills this process to see that the reader goes with it.

#include "update/import_failure.h"
#include "update/jet_reader.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    update::ReaderOptions options;
    options.program = QString::fromLocal8Bit(argv[1]);
    try {
        update::readJetFile(QStringLiteral("any.mdb"), QStringLiteral("any.sqlite"), options);
    } catch (const update::ImportFailure&) {
        return 1;
    }
    return 0;
}
