#pragma once

#include "ingredients/makeable.h"
#include "ingredients/recipe_index.h"
#include "user/user_store.h"

#include <QSet>
#include <memory>

namespace db {
class Connection;
}

namespace app {

// The user's bar and the drinks it is matched against: the vocabulary, the drinks' lines
// understood and the user's store are made on the first use of a bar command, never at
// start-up, and kept while the drink database is open.
class UserBar
{
public:
    explicit UserBar(const db::Connection& drinks);

    // Throws core::RuntimeError when the drinks cannot be read.
    const ingredients::RecipeIndex& recipes();
    // Tells the user, once, when their file could not be used as it was.
    user::UserStore& store();
    // The bottles on the bar, as entries of the vocabulary; names it no longer knows are kept
    // in the store but left out here.
    QSet<int> bottles();

private:
    const db::Connection& drinks_;
    std::unique_ptr<ingredients::RecipeIndex> recipes_;
    std::unique_ptr<user::UserStore> store_;
};

} // namespace app
