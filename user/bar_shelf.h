#pragma once

#include "ingredients/makeable.h"

namespace ingredients {
class Vocabulary;
}

namespace user {

class UserStore;

// The user's bar as the vocabulary knows it: the bottles on it and the user's own rules.
// Names the vocabulary no longer knows stay in the store but are left out here.
ingredients::ShelfCover shelfOf(const UserStore& store, const ingredients::Vocabulary& vocabulary);

} // namespace user
