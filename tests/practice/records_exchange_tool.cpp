// The desktop's side of the records' file for the browser tests: the practice window's own
// import and export (records_file.h) on an SQLite records file, without the window.
//
//   records_exchange_tool RECORDS.sqlite import FILE   → "read added" on stdout
//   records_exchange_tool RECORDS.sqlite export FILE
//   records_exchange_tool RECORDS.sqlite count         → the rows in the records

#include <QCoreApplication>
#include <cstdio>

#include "records_file.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3) {
        std::fputs("usage: records_exchange_tool RECORDS import|export|count [FILE]\n", stderr);
        return 2;
    }
    pelworth::PracticeRecords records(args[1]);
    if (!records.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(records.error()));
        return 1;
    }
    if (args[2] == QLatin1String("import") && args.size() == 4) {
        const pelworth::ImportOutcome outcome = pelworth::importAnswers(records, args[3]);
        if (!outcome.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.error));
            return 1;
        }
        std::printf("%d %d\n", outcome.read, outcome.added);
        return 0;
    }
    if (args[2] == QLatin1String("export") && args.size() == 4) {
        const QString error = pelworth::exportAnswers(records, args[3]);
        if (!error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(error));
        return error.isEmpty() ? 0 : 1;
    }
    if (args[2] == QLatin1String("count")) {
        const auto answers = records.answers();
        if (!answers) return 1;
        std::printf("%zu\n", answers->size());
        return 0;
    }
    std::fputs("usage: records_exchange_tool RECORDS import|export|count [FILE]\n", stderr);
    return 2;
}
