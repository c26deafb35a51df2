#pragma once

#include "db/connection.h"

#include <QString>
#include <QStringList>

// The user's own data, in an SQLite file of its own under $XDG_DATA_HOME/tappolin, apart
// from the drink database that updates replace: the bottles on the user's bar. Kept by
// name, never by the drink database's keys, so that it survives a drink-list update and a
// new vocabulary; and the choices the user made, such as the units a recipe shows. Every
// change is one transaction.
namespace user {

class UserStore
{
public:
    // "user-data.sqlite" in the user's data folder.
    static QString defaultPath();

    // Opens the file at path, made when missing. A file that cannot be used is renamed aside
    // (never overwritten) and an empty store begins; where nothing can be written, the store
    // lives in memory until the program ends. problem() then says what happened.
    explicit UserStore(const QString& path);

    // What the user should be told about the file; empty when all is well.
    const QString& problem() const { return problem_; }

    // The names of the ingredients on the bar, in no particular order.
    QStringList bar() const;
    // Puts an ingredient on the bar or takes it off; throws core::RuntimeError.
    void setOnBar(const QString& ingredient, bool owned);

    // A choice the user made ("units"), or fallback when none was stored.
    QString setting(const QString& name, const QString& fallback) const;
    // Throws core::RuntimeError.
    void setSetting(const QString& name, const QString& value);

private:
    // A store that lasts until the program ends, holding what a readable seed file holds.
    void openInMemory(const QString& seed);

    db::Connection connection_;
    QString problem_;
};

} // namespace user
