#pragma once

#include <QString>

// Answers the next question with Enter on the real message box, as a hand at the keyboard
// would: Enter presses the box's default button. The text asked is kept in `asked`. Message
// boxes are back in their test mode once the box has been answered.
void pressEnterOnNextQuestion(QString *asked);
