#include "views/toasts_window.h"

#include "core/runtime_error.h"
#include "core/selection.h"
#include "core/widgets.h"
#include "views/breakable_text.h"
#include "views/toasts_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>

namespace views {

ToastsWindow::ToastsWindow(db::Recordset& rstToasts)
    : txtToasts(core::placed(new QPlainTextEdit(this), "txtToasts", 0, 720, 8055, 5055)),
      lblTitle(
          core::placed(new QLabel(QStringLiteral("Toasts"), this), "lblTitle", 0, 120, 8055, 735))
{
    setObjectName(QStringLiteral("frmToasts"));
    resize(core::pixelSize(8085, 5805));

    txtToasts->setReadOnly(true);
    txtToasts->setFont(core::sansSerif(9.75));
    txtToasts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtToasts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtToasts->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QTextOption centred = txtToasts->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    txtToasts->document()->setDefaultTextOption(centred);
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setFont(core::sansSerif(24, QFont::Bold));
    // The title is created after the text box but sits behind it, as designed.
    lblTitle->lower();
    setTabOrder(txtToasts, lblTitle);
    txtToasts->setFocus();

    load(rstToasts);
}

void ToastsWindow::load(db::Recordset& rstToasts)
{
    try {
        setWindowIcon(QGuiApplication::windowIcon());
        const QString& option = core::currentSelection().sOption;
        setWindowTitle(QStringLiteral("Toasts: ") + option);
        lblTitle->setText(option);
        txtToasts->clear();
        // The box is filled in one go, once every row has been read.
        txtToasts->setPlainText(withBreakOpportunities(toastsText(rstToasts)));
    } catch (const core::RuntimeError&) {
        // A missing or unreadable result leaves the box empty, quietly.
    }
}

void ToastsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    const QSize outer = core::standardOuterTwips(size());
    // A window made smaller than the layout keeps the text box at zero size.
    txtToasts->resize(core::pixelsOrZero(outer.width() - 150),
                      core::pixelsOrZero(outer.height() - 1155));
    lblTitle->resize(core::pixels(outer.width()), lblTitle->height());
}

} // namespace views
