#include "views/toasts_window.h"

#include "core/runtime_error.h"
#include "core/widgets.h"
#include "views/breakable_text.h"
#include "views/toasts_text.h"

#include <QLabel>
#include <utility>

namespace views {

ToastsWindow::ToastsWindow(const QString& caption, db::Recordset result)
    : toasts_(core::placed(new BreakableTextBox(this), "txtToasts", 0, 720, 8055, 5055)),
      caption_(
          core::placed(new QLabel(QStringLiteral("Toasts"), this), "lblTitle", 0, 120, 8055, 735))
{
    setObjectName(QStringLiteral("frmToasts"));
    resize(core::pixelSize(8085, 5805));
    core::useDesignedFace(*this);
    core::closeOnEscape(*this);
    core::centreOnScreen(*this);

    toasts_->setReadOnly(true);
    toasts_->setTabChangesFocus(true);
    toasts_->setFont(core::sansSerif(9.75));
    toasts_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toasts_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    toasts_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QTextOption centred = toasts_->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    toasts_->document()->setDefaultTextOption(centred);
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption_->setFont(core::sansSerif(24, QFont::Bold));
    caption_->setTextFormat(Qt::PlainText);
    // The title is created after the text box but sits behind it, as designed.
    caption_->lower();
    setTabOrder(toasts_, caption_);
    toasts_->setFocus();

    load(caption, std::move(result));
}

void ToastsWindow::load(const QString& caption, db::Recordset result)
{
    setWindowTitle(QStringLiteral("Toasts: ") + caption);
    caption_->setText(caption);
    toasts_->clear();
    if (result.isNothing())
        return; // the runner has shown the failure: the box stays empty
    try {
        // The box is filled in one go, once every row has been read.
        toasts_->showText(toastsText(result));
    } catch (const core::RuntimeError&) {
        // An unreadable result leaves the box empty, quietly.
    }
}

void ToastsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    // A window made smaller than the layout keeps the text box at zero size.
    toasts_->resize(core::outerSizeLess(size(), 150, 1155));
    caption_->resize(core::pixels(core::standardOuterTwips(size()).width()), caption_->height());
}

} // namespace views
