#pragma once

#include "user/own_data.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace ingredients {
class Vocabulary;
}

namespace views {

// The user's own rule for the bar, made in a small dialog: "Count my [bottle] as
// [ingredient]", both chosen from the vocabulary by any part of their names.
class BarRuleDialog : public QDialog
{
    Q_OBJECT

public:
    // The bottle starts as the one given (the entry picked in the tree), or empty.
    BarRuleDialog(const ingredients::Vocabulary& vocabulary, const QString& bottle,
                  QWidget* parent);

    user::BarRule rule() const;

private:
    void onNamesEdited();

    const ingredients::Vocabulary& vocabulary_;
    QComboBox* bottle_;
    QComboBox* countsAs_;
    QPushButton* okButton_;
};

} // namespace views
