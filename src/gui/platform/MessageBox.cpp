/*
 * Shows modal message boxes with Chinese button captions, or in test mode records them without
 * opening anything. The switch, the prepared answer and the recorded list are shared by the whole
 * process, so they carry over from one test to the next until set or cleared.
 */
#include "gui/platform/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace
{
bool testMode = false;
bool nextAnswer = true;
QStringList shown;

void record(const QString &title, const QString &text)
{
    shown.append(title + QLatin1Char('|') + text);
}
} // namespace

void MessageBox::show(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    if (testMode) {
        record(title, text);
        return;
    }
    QMessageBox box(icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(u"确定"_s);
    box.exec();
}

bool MessageBox::ask(QWidget *parent, const QString &title, const QString &text, Answer byDefault)
{
    if (testMode) {
        record(title, text);
        // The answer is not used up: it serves every later question until setNextAnswer() changes
        // it, and byDefault plays no part here.
        return nextAnswer;
    }
    // The questions carry no icon: the information icon or none are the only ones shown.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(u"是"_s);
    box.button(QMessageBox::No)->setText(u"否"_s);
    box.setDefaultButton(byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Any result other than Yes counts as no.
    return box.exec() == QMessageBox::Yes;
}

void MessageBox::setTestMode(bool on)
{
    testMode = on;
}

void MessageBox::setNextAnswer(bool yes)
{
    nextAnswer = yes;
}

QStringList MessageBox::shownMessages()
{
    return shown;
}

void MessageBox::clearShownMessages()
{
    shown.clear();
}
