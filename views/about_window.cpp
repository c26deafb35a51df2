#include "views/about_window.h"

#include "core/app_identity.h"
#include "core/widgets.h"
#include "views/license_text.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace views {

namespace {

// One half of the etched line under the title block.
QFrame* line(QFrame* frame, const QColor& colour)
{
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
    return frame;
}

} // namespace

AboutWindow::AboutWindow()
    : licence_(core::placed(new QPlainTextEdit(this), "txtLicense", 120, 1320, 5415, 2415)),
      icon_(core::placed(new QLabel(this), "picIcon", 240, 240, 480, 480)),
      okButton_(core::placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 4245, 3840, 1260,
                             345)),
      lineShadow_(line(core::placed(new QFrame(this), "Line1", 120, 1200, 5565, 15),
                       QColor(128, 128, 128))),
      title_(core::placed(new QLabel(this), "lblTitle", 1050, 240, 4485, 480)),
      lineHighlight_(line(core::placed(new QFrame(this), "Line1", 120, 1215, 5550, 15), Qt::white)),
      version_(core::placed(new QLabel(this), "lblVersion", 1050, 780, 4605, 225))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(core::pixelSize(5730, 4290));
    core::useDesignedFace(*this);

    title_->setFont(core::sansSerif(13.5, QFont::Bold));
    version_->setFont(core::sansSerif(8.25, QFont::Bold));
    licence_->setReadOnly(true);
    licence_->setTabChangesFocus(true);
    licence_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // OK is both the default button (Enter) and, as a dialog's Esc does, the way out.
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(okButton_, licence_);
    okButton_->setFocus();

    const QString title = QString::fromLatin1(core::kApplicationTitle);
    setWindowTitle(QStringLiteral("About ") + title);
    icon_->setPixmap(QGuiApplication::windowIcon().pixmap(32, 32));
    version_->setText(QStringLiteral("Version %1.%2.%3")
                          .arg(core::kVersionMajor)
                          .arg(core::kVersionMinor)
                          .arg(core::kVersionRevision));
    title_->setText(title);
    licence_->setPlainText(licenseText());
}

} // namespace views
