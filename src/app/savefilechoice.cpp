#include "savefilechoice.h"

#include "commandtexts.h"

#include "recentfiles.h"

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

bool confirmReplace(QWidget *parent, const QString &caption, const QString &path,
                    const LocalizationNode *fileDialogs)
{
    return QMessageBox::question(parent, caption, replaceQuestionText(path, fileDialogs),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// A save dialog whose default suffix follows the chosen file type, checked
// once more as it accepts: choosing a type in code tells no one. It asks
// itself before a file is replaced, in the program's language, where Qt
// would ask in words of its own; "No" keeps it open for another name.
class SaveDialog : public QFileDialog
{
public:
    SaveDialog(QWidget *parent, const QString &caption, const LocalizationNode *fileDialogs)
        : QFileDialog(parent, caption + QStringLiteral("..."))
        , caption(caption)
        , fileDialogs(fileDialogs)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void followTypes()
    {
        following = true;
        setDefaultSuffix(suffixOfFilter(selectedNameFilter()));
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString &filter) { setDefaultSuffix(suffixOfFilter(filter)); });
    }

    // The file chosen, with the default suffix where its name has none. The
    // dialog adds none where a dot stands anywhere in the path (a folder
    // named "my.pictures") under Qt 5, so it is added here.
    QString chosenPath() const
    {
        const QString path = selectedFiles().value(0);
        const QFileInfo file(path);
        if (path.isEmpty() || defaultSuffix().isEmpty() || !file.suffix().isEmpty()
            || file.isDir())
            return path;
        return path + QLatin1Char('.') + defaultSuffix();
    }

    void accept() override
    {
        if (following)
            setDefaultSuffix(suffixOfFilter(selectedNameFilter()));
        const QFileInfo chosen(chosenPath());
        if (chosen.exists() && !chosen.isDir()
            && !confirmReplace(this, caption, chosen.filePath(), fileDialogs))
            return;
        QFileDialog::accept();
    }

private:
    QString caption;
    const LocalizationNode *fileDialogs;
    bool following = false;
};

} // namespace

SaveFileChoice SaveFileChoice::ask(QWidget *window, const QString &caption,
                                   const QStringList &filters, const QString &defaultSuffix,
                                   const LocalizationNode *fileDialogs, RecentFiles *recent)
{
    SaveDialog dialog(window, caption, fileDialogs);
    if (recent)
        dialog.setDirectory(recent->lastFolder());
    dialog.setNameFilters(filters);
    // The dialog adds the suffix before it asks about replacing a file, so
    // without a default it must be the one of the type chosen at the time.
    if (defaultSuffix.isEmpty())
        dialog.followTypes();
    else
        dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return {};
    if (recent)
        recent->rememberFolderOf(dialog.chosenPath());
    return {dialog.chosenPath(), dialog.selectedNameFilter()};
}

} // namespace Lore
