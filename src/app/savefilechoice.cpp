#include "savefilechoice.h"

#include <QFileDialog>

namespace Lore {

SaveFileChoice SaveFileChoice::ask(QWidget *window, const QString &caption,
                                   const QStringList &filters, const QString &defaultSuffix)
{
    QFileDialog dialog(window, caption + QStringLiteral("..."));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

} // namespace Lore
