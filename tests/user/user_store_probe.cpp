// Opens the user's store at the path given, as the program would, and prints what it holds:
// the store test runs it as another user, for what root (who may write any file) never meets.
#include "user/user_store.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    user::UserStore store(QString::fromLocal8Bit(argv[1]));
    QStringList drinks;
    for (const user::OwnDrink& drink : store.ownDrinks())
        drinks << drink.name;
    std::printf("keeps changes: %d\nown drinks: %s\nfavourites: %s\n", store.keepsChanges(),
                qPrintable(drinks.join(u',')), qPrintable(store.favourites().join(u',')));
    for (const QString& drink : drinks)
        store.removeOwnDrink(drink);
    std::printf("own drinks once removed: %d\n", static_cast<int>(store.ownDrinks().size()));
    return 0;
}
