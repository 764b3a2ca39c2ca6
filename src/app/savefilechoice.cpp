#include "savefilechoice.h"

#include "recentfiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace Lore {

namespace {

// The suffix a file type's first pattern names ("png" of "PNG image (*.png)"),
// or none for a type such as "All files (*)".
QString suffixOfFilter(const QString &filter)
{
    const int open = filter.lastIndexOf(QLatin1String("(*."));
    if (open < 0)
        return QString();
    const QString patterns = filter.mid(open + 3);
    const int end = patterns.indexOf(QRegularExpression(QStringLiteral("[ )]")));
    const QString suffix = patterns.left(end);
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

// A save dialog whose default suffix follows the chosen file type, checked
// once more as it accepts: choosing a type in code tells no one.
class SuffixFollowingDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void followTypes()
    {
        following = true;
        setDefaultSuffix(suffixOfFilter(selectedNameFilter()));
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString &filter) { setDefaultSuffix(suffixOfFilter(filter)); });
    }

    void accept() override
    {
        if (following)
            setDefaultSuffix(suffixOfFilter(selectedNameFilter()));
        QFileDialog::accept();
    }

private:
    bool following = false;
};

bool confirmReplace(QWidget *window, const QString &caption, const QString &path)
{
    const QString question = QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                                 .arg(QDir::toNativeSeparators(path));
    return QMessageBox::question(window, caption, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

SaveFileChoice SaveFileChoice::ask(QWidget *window, const QString &caption,
                                   const QStringList &filters, const QString &defaultSuffix,
                                   RecentFiles *recent)
{
    SuffixFollowingDialog dialog(window, caption + QStringLiteral("..."));
    if (recent)
        dialog.setDirectory(recent->lastFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The dialog adds the suffix before it asks about replacing a file, so
    // without a default it must be the one of the type chosen at the time.
    if (defaultSuffix.isEmpty())
        dialog.followTypes();
    else
        dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    // The dialog adds no suffix where a dot stands anywhere in the path (a
    // folder named "my.pictures"): the name is completed here, and a file it
    // then names is replaced only when the user agrees.
    const QString suffix = dialog.defaultSuffix();
    if (!suffix.isEmpty() && QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir()) {
        path += QLatin1Char('.') + suffix;
        if (QFileInfo::exists(path) && !confirmReplace(window, caption, path))
            return {};
    }
    if (recent)
        recent->rememberFolderOf(path);
    return {path, dialog.selectedNameFilter()};
}

} // namespace Lore
