#pragma once

#include "user/own_data.h"

#include <QList>

namespace db {
class Connection;
}

// The user's own drinks in the drink list, as if the drink database held them: every
// statement on the connection finds them in their categories, by name and by ingredient,
// while the drink database's file is never written. Own drinks have keys below zero.
namespace user {

// Replaces the own drinks shown on the connection by these, each under the key -id; none
// takes the overlay away, so that a drink list without own drinks is read as it stands.
// Throws core::RuntimeError.
void showOwnDrinks(db::Connection& drinks, const QList<StoredOwnDrink>& ownDrinks);

// Own drinks' keys are below zero; the drink database's are not.
inline bool isOwnDrinkKey(qint32 key)
{
    return key < 0;
}

} // namespace user
