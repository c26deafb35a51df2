#include "db/query_runner.h"

#include "core/message_box.h"
#include "core/runtime_error.h"
#include "core/text.h"

namespace db {

namespace {

QString literal(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("NULL");
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
}

} // namespace

QString expandedStatement(const Query& query)
{
    const QString& statement = query.statement;
    QString expanded;
    expanded.reserve(statement.size());
    QChar quote; // the quote of the literal or name being read, if any
    for (qsizetype at = 0; at < statement.size(); ++at) {
        const QChar character = statement.at(at);
        if (!quote.isNull()) {
            // A doubled quote inside stays inside: it closes and opens again.
            if (character == quote)
                quote = QChar();
        } else if (character == QLatin1Char('\'') || character == QLatin1Char('"')) {
            quote = character;
        } else if (character == QLatin1Char('?')) {
            qsizetype end = at + 1;
            while (end < statement.size() && statement.at(end).isDigit())
                ++end;
            bool valid = false;
            const qsizetype number = statement.mid(at + 1, end - at - 1).toLongLong(&valid);
            if (valid && number >= 1 && number <= query.parameters.size()) {
                expanded += literal(query.parameters.at(number - 1));
                at = end - 1;
                continue;
            }
        }
        expanded += character;
    }
    return expanded;
}

Recordset runQuery(const Connection& connection, const Query& query)
{
    try {
        return Recordset::execute(connection, query.statement, query.parameters);
    } catch (const core::RuntimeError& failure) {
        const QString blankLine = QString(core::kLineBreak) + core::kLineBreak;
        core::MessageBox::show(
            {QStringLiteral("Error executing SQL Statement...") + blankLine +
                 expandedStatement(query),
             QStringLiteral("SQL Error %1 - %2").arg(failure.number()).arg(failure.description()),
             QMessageBox::Critical, QMessageBox::Ok});
        return {};
    }
}

} // namespace db
