#include "GuiTestCase.h"
#include "WindowInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

// The context menu "字体右键" of the three text boxes and the double click on their captions.
class TestTextBoxCommands : public GuiTestCase
{
    Q_OBJECT

private:
    QPlainTextEdit *box(const QString &name) const { return m_window->findChild<QPlainTextEdit *>(name); }
    QMenu *menu() const { return control<QMenu>(*m_window, "字体右键"); }

    QStringList shownItems() const
    {
        QStringList items;
        for (QAction *action : menu()->actions()) {
            if (action->isVisible())
                items.append(action->text());
        }
        return items;
    }

    void fill(const QString &findings, const QString &impression, const QString &remarks) const
    {
        box(u"超声所见编辑框"_s)->setPlainText(findings);
        box(u"超声提示编辑框"_s)->setPlainText(impression);
        box(u"备注编辑框"_s)->setPlainText(remarks);
    }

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
        const QStringList sizeOnly{u"字体大小"_s};
        const QStringList withClear{u"字体大小"_s, u"清空"_s};
        QTest::newRow("empty findings") << u"超声所见编辑框"_s << QString() << sizeOnly;
        QTest::newRow("findings of spaces") << u"超声所见编辑框"_s << u"   "_s << sizeOnly;
        QTest::newRow("filled findings") << u"超声所见编辑框"_s << u"肝"_s << withClear;
        QTest::newRow("filled impression") << u"超声提示编辑框"_s << u"1、脂肪肝。"_s << withClear;
        QTest::newRow("filled remarks") << u"备注编辑框"_s << u"备注"_s << withClear;
    }

    void menuOffersClearingOnlyForItsOwnFilledBox()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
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
        const auto visible = [this] {
            for (QAction *action : menu()->actions()) {
                if (action->isVisible() && action->text() == u"清空"_s)
                    return action;
            }
            return static_cast<QAction *>(nullptr);
        };
        QAction *clear = visible();
        QVERIFY(clear);
        clear->trigger();
        QCOMPARE(texts(), (QStringList{u"所见"_s, QString(), u"备注"_s}));
    }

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
        WindowInput::release(box(u"超声所见编辑框"_s)->viewport(), Qt::RightButton);
    }

    void doubleClickOnACaptionEmptiesItsBox_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("after");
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
        QWidget *hit = control<QGroupBox>(*m_window, "诊断分组框")->childAt(place);
        QWidget *expected = m_window->findChild<QWidget *>(owner);
        QVERIFY(hit);
        QVERIFY2(hit == expected || expected->isAncestorOf(hit), qPrintable(hit->objectName()));
    }
};

GUI_TEST_MAIN(TestTextBoxCommands)
#include "tst_textboxcommands.moc"
