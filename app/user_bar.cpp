#include "app/user_bar.h"

#include "core/app_identity.h"
#include "core/message_box.h"
#include "ingredients/vocabulary.h"

namespace app {

UserBar::UserBar(const db::Connection& drinks) : drinks_(drinks) {}

const ingredients::RecipeIndex& UserBar::recipes()
{
    if (!recipes_)
        recipes_ =
            std::make_unique<ingredients::RecipeIndex>(drinks_, ingredients::Vocabulary::shipped());
    return *recipes_;
}

user::UserStore& UserBar::store()
{
    if (!store_) {
        store_ = std::make_unique<user::UserStore>(user::UserStore::defaultPath());
        if (!store_->problem().isEmpty())
            core::MessageBox::show({store_->problem(), QString::fromLatin1(core::kApplicationTitle),
                                    QMessageBox::Warning, QMessageBox::Ok});
    }
    return *store_;
}

QSet<int> UserBar::bottles()
{
    const ingredients::Vocabulary& vocabulary = ingredients::Vocabulary::shipped();
    QSet<int> found;
    for (const QString& name : store().bar()) {
        if (const int index = vocabulary.find(name); index >= 0)
            found.insert(index);
    }
    return found;
}

} // namespace app
