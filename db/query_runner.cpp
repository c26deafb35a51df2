#include "db/query_runner.h"

#include "core/message_box.h"
#include "core/runtime_error.h"

namespace modADODB {

std::unique_ptr<db::Connection> cnDrinks;

db::Recordset RunQuery(const QString& statement, const QStringList& parameters)
{
    try {
        if (!cnDrinks)
            throw core::RuntimeError::connectionClosed();
        return db::Recordset::execute(*cnDrinks, statement, parameters);
    } catch (const core::RuntimeError& failure) {
        core::MessageBox::show(
            {QStringLiteral("Error executing SQL Statement...\r\n\r\n") + statement,
             QStringLiteral("SQL Error %1 - %2").arg(failure.number()).arg(failure.description()),
             QMessageBox::Critical, QMessageBox::Ok});
        return {};
    }
}

void CloseDatabase()
{
    if (cnDrinks)
        cnDrinks->close();
}

} // namespace modADODB
