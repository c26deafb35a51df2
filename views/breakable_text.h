#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace views {

// The text as it is, with an invisible break opportunity (a zero-width space) inside every
// long run that has none. Qt's line breaking searches a run without one to its end for each
// line it makes, so one unbroken 64 KiB note takes seconds to lay out; with these it takes
// milliseconds, and the text on screen is the same.
QString withBreakOpportunities(const QString& text);

// A text box for stored texts of any length: shows them with break opportunities, and copies
// or drags a selection without them, so that a long link pasted elsewhere still works.
class BreakableTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit BreakableTextBox(QWidget* parent);

    void showText(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace views
