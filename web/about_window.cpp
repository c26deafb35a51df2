#include "web/about_window.h"

#include "core/app_identity.h"
#include "core/widgets.h"
#include "web/license_text.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace web {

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
    : txtLicense(core::placed(new QPlainTextEdit(this), "txtLicense", 120, 1320, 5415, 2415)),
      picIcon(core::placed(new QLabel(this), "picIcon", 240, 240, 480, 480)),
      cmdOK(core::placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 4245, 3840, 1260,
                         345)),
      lineShadow(line(core::placed(new QFrame(this), "Line1", 120, 1200, 5565, 15),
                      QColor(128, 128, 128))),
      lblTitle(core::placed(new QLabel(this), "lblTitle", 1050, 240, 4485, 480)),
      lineHighlight(line(core::placed(new QFrame(this), "Line1", 120, 1215, 5550, 15), Qt::white)),
      lblVersion(core::placed(new QLabel(this), "lblVersion", 1050, 780, 4605, 225))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(core::pixelSize(5730, 4290));

    lblTitle->setFont(core::sansSerif(13.5, QFont::Bold));
    lblVersion->setFont(core::sansSerif(8.25, QFont::Bold));
    txtLicense->setReadOnly(true);
    txtLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // OK is both the default button (Enter) and, as a dialog's Esc does, the way out.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(cmdOK, txtLicense);
    cmdOK->setFocus();

    const QString title = QString::fromLatin1(core::kApplicationTitle);
    setWindowTitle(QStringLiteral("About ") + title);
    picIcon->setPixmap(QGuiApplication::windowIcon().pixmap(32, 32));
    setWindowIcon(QGuiApplication::windowIcon());
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(core::kVersionMajor)
                            .arg(core::kVersionMinor)
                            .arg(core::kVersionRevision));
    lblTitle->setText(title);
    txtLicense->setPlainText(licenseText());
}

} // namespace web
