#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The drinks of one drink database with their ingredient lines understood, made on the
// first use of a feature that needs them (never at start-up) and kept while the database
// is open.
namespace ingredients {

class Vocabulary;

struct DrinkRecipe
{
    qint32 key = 0;
    QString name;
    // The required lines (not garnish, not optional), each as its alternatives; a line with
    // an unknown alternative holds -1 there.
    QList<QList<int>> required;
};

class RecipeIndex
{
public:
    // Reads every drink of the database; throws core::RuntimeError when it cannot.
    RecipeIndex(const db::Connection& drinks, const Vocabulary& vocabulary);

    const Vocabulary& vocabulary() const { return vocabulary_; }
    const QList<DrinkRecipe>& drinks() const { return drinks_; }

private:
    const Vocabulary& vocabulary_;
    QList<DrinkRecipe> drinks_;
};

// The lines of a stored ingredients or notes text (lines joined by CR LF).
QStringList storedLines(const QString& text);

} // namespace ingredients
