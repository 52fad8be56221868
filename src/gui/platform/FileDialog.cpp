#include "platform/FileDialog.h"

#include <QFileDialog>

namespace {
bool testMode = false;
QString nextFileName;

QString takeNextFileName()
{
    return std::exchange(nextFileName, QString());
}
} // namespace

QString FileDialog::saveFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    if (testMode)
        return takeNextFileName();
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

QString FileDialog::openFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    if (testMode)
        return takeNextFileName();
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

void FileDialog::setTestMode(bool on)
{
    testMode = on;
}

void FileDialog::setNextFileName(const QString &path)
{
    nextFileName = path;
}

QString FileDialog::saveFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                                 const QString &defaultSuffix)
{
    if (testMode)
        return takeNextFileName();
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
