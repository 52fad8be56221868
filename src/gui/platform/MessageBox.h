#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every message the user sees is a modal box; tests answer them instead of a hand.
// In test mode nothing is shown: messages are recorded and questions take the answer
// given beforehand.
namespace MessageBox
{

enum class Icon { None, Information };
// The button that Enter presses.
enum class Answer { Yes, No };

void show(QWidget *parent, const QString &title, const QString &text, Icon icon = Icon::Information);
// A yes/no question; true for yes.
bool ask(QWidget *parent, const QString &title, const QString &text, Answer byDefault = Answer::Yes);

// Test seams.
void setTestMode(bool on);
void setNextAnswer(bool yes);
QStringList shownMessages(); // "title|text", oldest first
void clearShownMessages();

} // namespace MessageBox
