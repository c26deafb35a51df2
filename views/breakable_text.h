#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTimer>

namespace views {

// The text as it is, with an invisible break opportunity (a zero-width space) inside every
// long run that has none. Qt's line breaking searches a run without one to its end for each
// line it makes, so one unbroken 64 KiB note takes seconds to lay out; with these it takes
// milliseconds, and the text on screen is the same.
QString withBreakOpportunities(const QString& text);

// A text box for stored texts of any length: shows them with break opportunities, and copies
// or drags a selection without them, so that a long link pasted elsewhere still works.
//
// Its scroll bar tells the text's length from the start: Qt lays out only the paragraphs on
// screen and counts every other one as a single line, so a text of many-line paragraphs would
// show a thumb far too large, shrinking as the user scrolls. Once what is on screen has been
// painted, the box lays out the rest while the program is idle, a slice at a time, and again
// whenever the text, its width or its font changes.
class BreakableTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit BreakableTextBox(QWidget* parent);

    void showText(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOutAgain();
    void layOutSomeMore();

    QTimer idleLayout_;
    int nextParagraph_ = 0;
    bool layoutWaits_ = false; // for the next paint
};

} // namespace views
