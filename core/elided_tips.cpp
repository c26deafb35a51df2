#include "core/elided_tips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

namespace core {

namespace {

class ElidedTips : public QObject
{
public:
    explicit ElidedTips(QAbstractItemView& view) : QObject(&view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex entry = view_.indexAt(help->pos());
        // An entry with a tip of its own keeps it.
        if (!entry.isValid() || !entry.data(Qt::ToolTipRole).toString().isEmpty())
            return QObject::eventFilter(watched, event);
        const QRect shown = view_.visualRect(entry).intersected(view_.viewport()->rect());
        if (view_.sizeHintForIndex(entry).width() > shown.width())
            QToolTip::showText(help->globalPos(), entry.data(Qt::DisplayRole).toString(),
                               view_.viewport(), shown);
        else
            QToolTip::hideText();
        return true;
    }

private:
    QAbstractItemView& view_;
};

} // namespace

void tipElidedEntries(QAbstractItemView& view)
{
    view.viewport()->installEventFilter(new ElidedTips(view));
}

} // namespace core
