#pragma once

#include "user/own_data.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

namespace views {

// The user's note and rating on one drink, edited in a small dialog of its own.
class DrinkNoteDialog : public QDialog
{
    Q_OBJECT

public:
    DrinkNoteDialog(const QString& drink, const user::DrinkNote& current, QWidget* parent);

    user::DrinkNote note() const;

private:
    void accept() override;

    QComboBox* rating_;
    QPlainTextEdit* text_;
};

// How the note shows below the recipe: set apart from the publisher's notes by a rule and
// its own heading.
QString shownNote(const user::DrinkNote& note);

} // namespace views
