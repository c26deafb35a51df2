#pragma once

#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace core {

struct FileRequest
{
    QString caption;
    QString directory;
    QString filter; // in Qt's form, e.g. "*.mdb (*.mdb)"
};

// Every file dialog of the program goes through here, so that tests can answer it without a
// modal loop. Without a handler the real dialog is shown. An empty answer means Cancel.
class FileDialog
{
public:
    using Handler = std::function<QString(const FileRequest&)>;

    static QString getOpenFileName(QWidget* parent, const FileRequest& request);
    static QString getSaveFileName(QWidget* parent, const FileRequest& request);

    // The real dialog, as getOpenFileName shows it: in the detail view, at a size that shows
    // every column whole, within the screen.
    static std::unique_ptr<QFileDialog> openDialog(QWidget* parent, const FileRequest& request);

    // Answers every following dialog with the handler; an empty handler restores the real one.
    static void setHandler(Handler handler);
};

} // namespace core
