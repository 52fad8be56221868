/*
 * Drives the context menu 字体右键, shared by the three text boxes of the diagnosis page, and the
 * double click that empties a box through its caption. Since there is one menu for three boxes,
 * the tests fill the boxes with different texts, act on one and compare all three, so a command
 * that reaches the wrong box shows up. Input goes through real mouse and key events, apart from
 * one directly triggered action. They also cover undo after emptying and the overlap of captions
 * and boxes.
 */
#include "GuiTestCase.h"
#include "WindowInput.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

// The context menu "字体右键" of the three text boxes and the double click on their captions.
class TestTextBoxCommands : public GuiTestCase
{
    Q_OBJECT

private:
    // Gives null for an unknown name; the callers use the result unchecked, so the name has to
    // match an object name exactly.
    QPlainTextEdit *box(const QString &name) const { return m_window->findChild<QPlainTextEdit *>(name); }
    QMenu *menu() const { return control<QMenu>(*m_window, "字体右键"); }

    // Returns the texts in menu order and skips separators and hidden actions, so a comparison
    // also fixes the order.
    QStringList shownItems() const
    {
        QStringList items;
        for (QAction *action : menu()->actions()) {
            if (action->isVisible() && !action->isSeparator())
                items.append(action->text());
        }
        return items;
    }

    // Looks at shown actions only, so a hidden one with the same text is passed over. Whether the
    // menu is open does not matter. Returns null if nothing matches, which the callers do not
    // check.
    QAction *item(const QString &text) const
    {
        for (QAction *action : menu()->actions()) {
            if (action->isVisible() && action->text() == text)
                return action;
        }
        return nullptr;
    }

    // A right click on the box, then a click on the menu's item.
    void choose(const QString &boxName, const QString &itemText) const
    {
        // The click goes to the viewport, because that child of a QPlainTextEdit receives the
        // mouse events, not the edit itself.
        clickAt(box(boxName)->viewport(), Qt::RightButton);
        QVERIFY(menu()->isVisible());
        WindowInput::chooseMenuItem(menu(), itemText);
        // Waits until the menu has closed, so the next choose starts from a closed menu and its
        // visibility check means something.
        QTRY_VERIFY(!menu()->isVisible());
    }

    // Sends the keys to the native window and not to a certain box, so the focus decides who gets
    // them. The widget has to be a top-level window that has been shown, or windowHandle() is
    // null.
    static void keys(QWidget *window, const QKeySequence &sequence)
    {
        QTest::keySequence(window->windowHandle(), sequence);
    }

    // setPlainText also resets the undo history, so after fill there is nothing to undo in a box
    // until a test changes it.
    void fill(const QString &findings, const QString &impression, const QString &remarks) const
    {
        box(u"超声所见编辑框"_s)->setPlainText(findings);
        box(u"超声提示编辑框"_s)->setPlainText(impression);
        box(u"备注编辑框"_s)->setPlainText(remarks);
    }

    // Same order as in fill: findings, impression, remarks.
    QStringList texts() const
    {
        return {box(u"超声所见编辑框"_s)->toPlainText(), box(u"超声提示编辑框"_s)->toPlainText(),
                box(u"备注编辑框"_s)->toPlainText()};
    }

private slots:
    void init()
    {
        GuiTestCase::init();
        startOnPage(MainWindow::Diagnosis);
    }

    void menuOffersClearingOnlyForItsOwnFilledBox_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        const QStringList sizeOnly{u"剪切"_s, u"复制"_s, u"粘贴"_s, u"全选"_s, u"字体大小"_s};
        const QStringList withClear = sizeOnly + QStringList{u"清空"_s};
        QTest::newRow("empty findings") << u"超声所见编辑框"_s << QString() << sizeOnly;
        // Ordinary spaces and the ideographic space U+3000 count as empty here, unlike the line
        // breaks and tabs in the rows below.
        QTest::newRow("findings of spaces") << u"超声所见编辑框"_s << u" \u3000 "_s << sizeOnly;
        // Blank lines and tabs are something to clear.
        QTest::newRow("findings of line breaks") << u"超声所见编辑框"_s << u"\n\n\n"_s << withClear;
        QTest::newRow("impression of tabs") << u"超声提示编辑框"_s << u"\t\t"_s << withClear;
        QTest::newRow("filled findings") << u"超声所见编辑框"_s << u"肝"_s << withClear;
        QTest::newRow("filled impression") << u"超声提示编辑框"_s << u"1、脂肪肝。"_s << withClear;
        QTest::newRow("filled remarks") << u"备注编辑框"_s << u"备注"_s << withClear;
    }

    void menuOffersClearingOnlyForItsOwnFilledBox()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        // All boxes are filled before one gets the row's text. In the rows without 清空 the other
        // two still hold text, so the offer must depend on the box that was clicked.
        fill(u"所见"_s, u"提示"_s, u"备注"_s);
        box(boxName)->setPlainText(text);

        clickAt(box(boxName)->viewport(), Qt::RightButton);

        QVERIFY(menu()->isVisible());
        QCOMPARE(shownItems(), items);
    }

    void clearEmptiesOnlyTheBoxTheMenuWasOpenedOn()
    {
        fill(u"所见"_s, u"提示"_s, u"备注"_s);
        clickAt(box(u"超声提示编辑框"_s)->viewport(), Qt::RightButton);
        // Picks the 清空 that is shown at this moment, since that choice depends on the box the menu
        // was opened on.
        const auto visible = [this] {
            for (QAction *action : menu()->actions()) {
                if (action->isVisible() && action->text() == u"清空"_s)
                    return action;
            }
            // The cast gives both returns the type QAction *; a bare nullptr would leave the
            // lambda with two different return types, which does not compile.
            return static_cast<QAction *>(nullptr);
        };
        QAction *clear = visible();
        QVERIFY(clear);
        clear->trigger();
        QCOMPARE(texts(), (QStringList{u"所见"_s, QString(), u"备注"_s}));
    }

    // This box differs from the findings box, which opens the menu already at the press. Press and
    // release are sent apart to tell the two.
    void remarksBoxOpensTheMenuOnRelease()
    {
        fill(QString(), QString(), u"备注"_s);
        WindowInput::press(box(u"备注编辑框"_s)->viewport(), Qt::RightButton);
        QVERIFY(!menu()->isVisible());
        WindowInput::release(box(u"备注编辑框"_s)->viewport(), Qt::RightButton);
        QVERIFY(menu()->isVisible());
    }

    void findingsBoxOpensTheMenuOnPress()
    {
        WindowInput::press(box(u"超声所见编辑框"_s)->viewport(), Qt::RightButton);
        QVERIFY(menu()->isVisible());
        // Ends the click, so the button does not stay pressed when the test is over.
        WindowInput::release(box(u"超声所见编辑框"_s)->viewport(), Qt::RightButton);
    }

    void doubleClickOnACaptionEmptiesItsBox_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("after");
        // The remarks hold two spaces in all rows. The menu offers no 清空 for such text, but the
        // double click on the caption removes it, as the last row expects.
        QTest::newRow("findings") << u"超声所见透明标签"_s << QStringList{QString(), u"提示"_s, u"  "_s};
        QTest::newRow("impression") << u"超声提示透明标签"_s << QStringList{u"所见"_s, QString(), u"  "_s};
        QTest::newRow("remarks of spaces")
            << u"备注透明标签"_s << QStringList{u"所见"_s, u"提示"_s, QString()};
    }

    void doubleClickOnACaptionEmptiesItsBox()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, after);
        fill(u"所见"_s, u"提示"_s, u"  "_s);
        WindowInput::doubleClick(m_window->findChild<QLabel *>(caption), QPoint(20, 6));
        QCOMPARE(texts(), after);
    }

    // Runs one chain in which each step uses what the one before left: select, copy, paste into
    // another box, then select and cut in the third. A right click opens the menu anew each time,
    // so it must not drop the selection made by 全选.
    void editingCommandsActOnTheBoxTheMenuWasOpenedOn()
    {
        fill(u"肝脏大小正常"_s, QString(), u"备注"_s);
        QCOMPARE(item(u"剪切"_s)->shortcut(), QKeySequence(QKeySequence::Cut));
        QCOMPARE(item(u"复制"_s)->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(item(u"粘贴"_s)->shortcut(), QKeySequence(QKeySequence::Paste));
        QCOMPARE(item(u"全选"_s)->shortcut(), QKeySequence(QKeySequence::SelectAll));

        // Nothing selected: nothing to cut or copy.
        clickAt(box(u"超声所见编辑框"_s)->viewport(), Qt::RightButton);
        QVERIFY(!item(u"剪切"_s)->isEnabled());
        QVERIFY(!item(u"复制"_s)->isEnabled());
        QVERIFY(item(u"全选"_s)->isEnabled());
        menu()->hide();

        choose(u"超声所见编辑框"_s, u"全选"_s);
        QCOMPARE(box(u"超声所见编辑框"_s)->textCursor().selectedText(), u"肝脏大小正常"_s);
        choose(u"超声所见编辑框"_s, u"复制"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"肝脏大小正常"_s);
        // The impression box is still empty here, so after pasting it holds exactly the copied
        // text.
        choose(u"超声提示编辑框"_s, u"粘贴"_s);
        QCOMPARE(texts(), (QStringList{u"肝脏大小正常"_s, u"肝脏大小正常"_s, u"备注"_s}));

        choose(u"备注编辑框"_s, u"全选"_s);
        choose(u"备注编辑框"_s, u"剪切"_s);
        QCOMPARE(texts(), (QStringList{u"肝脏大小正常"_s, u"肝脏大小正常"_s, QString()}));
        // The cut has replaced the text copied earlier, so the clipboard holds 备注.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"备注"_s);
    }

    // Emptied by the menu or by a double click on the caption, the text comes back with Ctrl+Z.
    void clearedTextComesBackWithUndo_data()
    {
        QTest::addColumn<bool>("byCaption");
        QTest::newRow("menu") << false;
        QTest::newRow("caption") << true;
    }

    void clearedTextComesBackWithUndo()
    {
        QFETCH(bool, byCaption);
        fill(u"所见"_s, u"提示"_s, u"备注"_s);
        // The physician was typing the remarks when the impression was emptied.
        clickAt(box(u"备注编辑框"_s)->viewport());
        if (byCaption)
            WindowInput::doubleClick(control<QLabel>(*m_window, "超声提示透明标签"), QPoint(20, 6));
        else
            choose(u"超声提示编辑框"_s, u"清空"_s);
        QCOMPARE(texts(), (QStringList{u"所见"_s, QString(), u"备注"_s}));

        // One undo must bring the whole text back and leave the other boxes alone. That works only
        // if the box is emptied by an edit that can be undone; setPlainText or clear would drop
        // the undo history.
        keys(m_window.get(), QKeySequence::Undo);
        QCOMPARE(texts(), (QStringList{u"所见"_s, u"提示"_s, u"备注"_s}));
    }

    // The captions reach a few pixels into the boxes above and below them.
    void boxesKeepTheirClicksWhereTheCaptionsOverlapThem_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("owner");
        QTest::newRow("findings top") << QPoint(200, 248) << u"超声所见编辑框"_s;
        QTest::newRow("findings bottom") << QPoint(200, 398) << u"超声所见编辑框"_s;
        QTest::newRow("impression top") << QPoint(200, 419) << u"超声提示编辑框"_s;
        QTest::newRow("impression bottom") << QPoint(200, 495) << u"超声提示编辑框"_s;
        QTest::newRow("remarks top") << QPoint(200, 516) << u"备注编辑框"_s;
        QTest::newRow("findings caption") << QPoint(30, 236) << u"超声所见透明标签"_s;
        QTest::newRow("impression caption") << QPoint(30, 407) << u"超声提示透明标签"_s;
        QTest::newRow("remarks caption") << QPoint(30, 504) << u"备注透明标签"_s;
    }

    void boxesKeepTheirClicksWhereTheCaptionsOverlapThem()
    {
        QFETCH(QPoint, place);
        QFETCH(QString, owner);
        // childAt gives the innermost visible child at the point. For a text box that is its
        // viewport, for a caption the label itself, so the check accepts the expected widget or a
        // descendant of it.
        QWidget *hit = control<QGroupBox>(*m_window, "诊断分组框")->childAt(place);
        QWidget *expected = m_window->findChild<QWidget *>(owner);
        QVERIFY(hit);
        QVERIFY2(hit == expected || expected->isAncestorOf(hit), qPrintable(hit->objectName()));
    }
};

GUI_TEST_MAIN(TestTextBoxCommands)
#include "tst_textboxcommands.moc"
