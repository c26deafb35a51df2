#include "core/file_dialog.h"

#include <QFileDialog>

namespace core {

namespace {
FileDialog::Handler& installedHandler()
{
    static FileDialog::Handler handler;
    return handler;
}
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const FileRequest& request)
{
    if (const auto& handler = installedHandler())
        return handler(request);
    return QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const FileRequest& request)
{
    if (const auto& handler = installedHandler())
        return handler(request);
    return QFileDialog::getSaveFileName(parent, request.caption, request.directory, request.filter);
}

void FileDialog::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

} // namespace core
