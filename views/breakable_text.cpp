#include "views/breakable_text.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocumentFragment>

namespace views {

namespace {

// Longer than any word; short enough that a line never waits on more than this.
constexpr int kLongestRun = 64;
constexpr char16_t kZeroWidthSpace = 0x200B;
// Short enough that scrolling and the other windows stay smooth while the rest is laid out.
constexpr qint64 kLayoutSliceMs = 8;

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

BreakableTextBox::BreakableTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    idleLayout_.setSingleShot(true);
    connect(&idleLayout_, &QTimer::timeout, this, &BreakableTextBox::layOutSomeMore);
    connect(document(), &QTextDocument::contentsChanged, this, &BreakableTextBox::layOutAgain);
}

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

bool BreakableTextBox::viewportEvent(QEvent* event)
{
    const bool handled = QPlainTextEdit::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        // A new width lays the text out anew, and Qt counts its paragraphs as single lines
        // again: when the window is resized, and when a scroll bar comes or goes.
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            layOutAgain();
    } else if (event->type() == QEvent::Paint && layoutWaits_) {
        // What is on screen comes first; the rest follows once it is shown.
        layoutWaits_ = false;
        idleLayout_.start();
    }
    return handled;
}

void BreakableTextBox::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutAgain();
}

void BreakableTextBox::layOutAgain()
{
    idleLayout_.stop();
    nextParagraph_ = 0;
    layoutWaits_ = true;
}

void BreakableTextBox::layOutSomeMore()
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    QElapsedTimer slice;
    slice.start();
    QTextBlock paragraph = document()->findBlockByNumber(nextParagraph_);
    while (paragraph.isValid() && !slice.hasExpired(kLayoutSliceMs)) {
        layout->ensureBlockLayout(paragraph);
        paragraph = paragraph.next();
    }
    if (paragraph.isValid()) {
        nextParagraph_ = paragraph.blockNumber();
        idleLayout_.start();
    }
}

} // namespace views
