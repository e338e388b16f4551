/*
 * Moves answers between PracticeRecords and an exchange file on disk. Export serialises every
 * answer with writeExchange and writes it through QSaveFile. Import checks the path, reads at most
 * one byte past the size limit, parses with readExchange and hands the answers to
 * PracticeRecords::merge. Failures come back as one line, as a string from export and inside an
 * ImportOutcome from import, which describe() turns into the window's message. Only merge is given
 * the records to change, so a refusal before it leaves them as they were.
 */
#include "records_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "answers_file.h"

namespace pelworth {

QString exportAnswers(const PracticeRecords& records, const QString& path) {
    const std::optional<std::vector<RecordedAnswer>> answers = records.answers();
    // When the records cannot list their answers, their own error is the message and no file is
    // touched.
    if (!answers) return records.error();
    const ExchangeWrite written = writeExchange(*answers);
    const std::string& bytes = written.bytes;
    // QSaveFile writes to a temporary file and replaces `path` only on commit(), so a failed open,
    // a short write or a failed commit leaves any earlier file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        return QStringLiteral("記録を書き出せません: %1").arg(file.errorString().simplified());
    }
    // The others are in the file; those that the records file cannot carry are said.
    if (written.leftOut > 0) {
        return QStringLiteral("記録を書き出しましたが、%1 件の答えは書き出せません: %2")
            .arg(written.leftOut)
            .arg(QString::fromStdString(written.firstLeftOut));
    }
    return {};
}

ImportOutcome importAnswers(PracticeRecords& records, const QString& path,
                            const std::function<bool(int checked, int total)>& goOn) {
    // Every read failure appends its reason to this prefix, which names only the file's name,
    // passed through isolated().
    const QString reading = QStringLiteral("記録のファイル %1 を読めません: ")
                                .arg(isolated(QFileInfo(path).fileName()));
    ImportOutcome outcome;
    // A FIFO or a device would never end; a huge file is no records of a pupil.
    const QFileInfo info(path);
    if (!info.exists()) {
        outcome.error = reading + QStringLiteral("ファイルがありません");
        return outcome;
    }
    if (!info.isFile()) {
        outcome.error = reading + QStringLiteral("ふつうのファイルではありません");
        return outcome;
    }
    if (static_cast<std::size_t>(info.size()) > kExchangeMaxBytes) {
        outcome.error = reading + QStringLiteral("ファイルが大きすぎます（64 MB まで）");
        return outcome;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.error = reading + file.errorString().simplified();
        return outcome;
    }
    // The read stops one byte past the limit even if the file grew after the size check, so
    // readExchange never gets more than kExchangeMaxBytes + 1 bytes.
    const QByteArray bytes = file.read(static_cast<qint64>(kExchangeMaxBytes) + 1);
    const ExchangeRead read =
        readExchange(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!read.ok()) {
        outcome.error = reading + QString::fromStdString(read.error);
        return outcome;
    }
    // This counts every answer in the file, including those the merge will skip as already
    // present.
    outcome.read = static_cast<int>(read.answers.size());
    // The merge may stop early, through goOn or an error, and its counts say how far it got.
    const PracticeRecords::Merged merged = records.merge(read.answers, goOn);
    outcome.checked = merged.checked;
    outcome.added = merged.added;
    outcome.cancelled = merged.cancelled;
    outcome.error = merged.error;
    return outcome;
}

// Example: an error after 40 checked and 12 added gives the error followed by 40 and 12 in
// brackets, and with none checked only the error; a finished import of 50 answers adding 12
// reports 38 as already there.
QString describe(const ImportOutcome& outcome) {
    // What a merge that stopped had added stays, and is said.
    const QString sofar = QStringLiteral("（それまでの %1 件のうち %2 件は加えました）")
                              .arg(outcome.checked)
                              .arg(outcome.added);
    if (!outcome.error.isEmpty()) {
        return outcome.checked > 0 ? outcome.error + sofar : outcome.error;
    }
    if (outcome.cancelled) {
        return QStringLiteral(
                   "記録の読み込みをやめました: %1 件のうち %2 件を見て、%3 件を加えました")
            .arg(outcome.read)
            .arg(outcome.checked)
            .arg(outcome.added);
    }
    return QStringLiteral(
               "記録を読み込みました: %1 件のうち %2 件を加えました（%3 件はもうありました）")
        .arg(outcome.read)
        .arg(outcome.added)
        .arg(outcome.read - outcome.added);
}

}  // namespace pelworth
