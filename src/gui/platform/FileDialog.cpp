#include "gui/platform/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace
{
bool inTestMode = false;
QString nextFileName;
QString lastStartPath;

QString takeNextFileName()
{
    return std::exchange(nextFileName, QString());
}

// A save dialog that gives a typed name its required extension before it checks the
// name, so that its own question about replacing a file asks about the real file.
class SuffixSaveDialog final : public QFileDialog
{
public:
    SuffixSaveDialog(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                     const QString &suffix)
        : QFileDialog(parent, title, folder, filter), m_suffix(suffix)
    {
        setAcceptMode(AcceptSave);
        if (!suffix.isEmpty())
            setDefaultSuffix(suffix);
    }

    void accept() override
    {
        auto *nameBox = findChild<QLineEdit *>(u"fileNameEdit"_s);
        const QString typed = nameBox ? nameBox->text().trimmed() : QString();
        const QString ending = u'.' + m_suffix;
        // "2018.01" has an extension of its own for the toolkit, but not the database's.
        if (!m_suffix.isEmpty() && !typed.isEmpty() && !typed.endsWith(ending, Qt::CaseInsensitive) &&
            !QFileInfo(directory().absoluteFilePath(typed)).isDir())
            nameBox->setText(typed + ending);
        QFileDialog::accept();
    }

private:
    QString m_suffix;
};

// The toolkit's own dialog everywhere, so that the filter shows its text alone and the
// replace question sees the name with its extension.
QString run(QFileDialog &dialog, const QString &filter)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

QString FileDialog::saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter, const QString &suffix)
{
    lastStartPath = folder;
    if (inTestMode)
        return takeNextFileName();
    SuffixSaveDialog dialog(parent, title, folder, filter, suffix);
    return run(dialog, filter);
}

QString FileDialog::openFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter)
{
    lastStartPath = folder;
    if (inTestMode)
        return takeNextFileName();
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, filter);
}

void FileDialog::setTestMode(bool on)
{
    inTestMode = on;
}

void FileDialog::setNextFileName(const QString &path)
{
    nextFileName = path;
}

QString FileDialog::lastStart()
{
    return lastStartPath;
}
