#include "views/breakable_text.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace views {

namespace {

// Longer than any word; short enough that a line never waits on more than this.
constexpr int kLongestRun = 64;
constexpr char16_t kZeroWidthSpace = 0x200B;

// Whether a break may go before character i without splitting what is drawn as one
// character: a surrogate pair, a base and its marks, a joined emoji sequence.
bool mayBreakBefore(const QString& text, qsizetype i)
{
    const QChar here = text.at(i);
    const QChar before = text.at(i - 1);
    if (here.isLowSurrogate() || here.unicode() == 0x200D || before.unicode() == 0x200D)
        return false;
    const auto category = here.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing)
        return false;
    // Emoji modifiers and variation selectors that are not marks.
    return !(here.isHighSurrogate() && i + 1 < text.size() &&
             QChar::category(QChar::surrogateToUcs4(here, text.at(i + 1))) ==
                 QChar::Symbol_Modifier);
}

} // namespace

QString withBreakOpportunities(const QString& text)
{
    if (text.size() <= kLongestRun)
        return text;
    QString out;
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character.isSpace() || character.unicode() == kZeroWidthSpace) {
            run = 0;
        } else if (run >= kLongestRun && mayBreakBefore(text, i)) {
            if (out.isEmpty())
                out = text.left(i);
            out += QChar(kZeroWidthSpace);
            run = 0;
        }
        if (!out.isEmpty())
            out += character;
        ++run;
    }
    return out.isEmpty() ? text : out;
}

BreakableTextBox::BreakableTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void BreakableTextBox::showText(const QString& text)
{
    setPlainText(withBreakOpportunities(text));
}

QMimeData* BreakableTextBox::createMimeDataFromSelection() const
{
    // Plain text only: the rich form would carry the break opportunities along. A zero-width
    // space the stored text held itself goes too; nobody can see or want one.
    auto* selection = new QMimeData;
    selection->setText(textCursor().selection().toPlainText().remove(QChar(kZeroWidthSpace)));
    return selection;
}

} // namespace views
