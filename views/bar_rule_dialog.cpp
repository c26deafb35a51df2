#include "views/bar_rule_dialog.h"

#include "core/widgets.h"
#include "ingredients/vocabulary.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace views {

namespace {

// An editable box of every ingredient's name that completes on any part of a name.
void offerNames(QComboBox& box, const QStringList& names)
{
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.addItems(names);
    box.setCurrentIndex(-1);
    box.completer()->setFilterMode(Qt::MatchContains);
    box.completer()->setCompletionMode(QCompleter::PopupCompletion);
}

} // namespace

BarRuleDialog::BarRuleDialog(const ingredients::Vocabulary& vocabulary, const QString& bottle,
                             QWidget* parent)
    : QDialog(parent), vocabulary_(vocabulary), bottle_(new QComboBox(this)),
      countsAs_(new QComboBox(this))
{
    setObjectName(QStringLiteral("frmBarRule"));
    setWindowTitle(QStringLiteral("Count a Bottle As Another"));
    core::useDesignedFace(*this);
    QStringList names;
    for (int index = 0; index < vocabulary.size(); ++index)
        names << vocabulary.at(index).name;
    names.sort(Qt::CaseInsensitive);
    bottle_->setObjectName(QStringLiteral("cmbBottle"));
    bottle_->setAccessibleName(QStringLiteral("Your bottle"));
    offerNames(*bottle_, names);
    bottle_->setCurrentText(bottle);
    countsAs_->setObjectName(QStringLiteral("cmbCountsAs"));
    countsAs_->setAccessibleName(QStringLiteral("Counts as"));
    offerNames(*countsAs_, names);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(bottle_, &QComboBox::currentTextChanged, this, &BarRuleDialog::onNamesEdited);
    connect(countsAs_, &QComboBox::currentTextChanged, this, &BarRuleDialog::onNamesEdited);

    auto* explanation = new QLabel(
        QStringLiteral("What Can I Make, One Bottle Away and Buy next will count your bottle "
                       "wherever a recipe asks for the other ingredient."),
        this);
    explanation->setWordWrap(true);
    auto* layout = new QFormLayout(this);
    layout->addRow(explanation);
    layout->addRow(QStringLiteral("Count &my:"), bottle_);
    layout->addRow(QStringLiteral("&As:"), countsAs_);
    layout->addRow(buttons);
    resize(420, 160);
    onNamesEdited();
    (bottle.isEmpty() ? bottle_ : countsAs_)->setFocus();
}

user::BarRule BarRuleDialog::rule() const
{
    // Kept by the vocabulary's own names: "Campari" is the bitter red aperitif.
    const auto named = [this](const QComboBox& box) {
        const int index = vocabulary_.find(box.currentText().trimmed());
        return index >= 0 ? vocabulary_.at(index).name : QString();
    };
    return {named(*bottle_), named(*countsAs_)};
}

void BarRuleDialog::onNamesEdited()
{
    // Only names the vocabulary knows make a rule, and never a bottle counted as itself.
    const user::BarRule made = rule();
    okButton_->setEnabled(!made.bottle.isEmpty() && !made.countsAs.isEmpty() &&
                          made.bottle != made.countsAs);
}

} // namespace views
