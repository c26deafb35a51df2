#include "db/query_runner.h"

#include "core/message_box.h"
#include "core/runtime_error.h"
#include "core/text.h"

namespace db {

Recordset runQuery(const Connection& connection, const Query& query)
{
    try {
        return Recordset::execute(connection, query.statement, query.parameters);
    } catch (const core::RuntimeError& failure) {
        const QString blankLine = QString(core::kLineBreak) + core::kLineBreak;
        core::MessageBox::show(
            {QStringLiteral("Error executing SQL Statement...") + blankLine + query.statement,
             QStringLiteral("SQL Error %1 - %2").arg(failure.number()).arg(failure.description()),
             QMessageBox::Critical, QMessageBox::Ok});
        return {};
    }
}

} // namespace db
