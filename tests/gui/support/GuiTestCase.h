#pragma once

#include "GuiTest.h"

#include <QObject>
#include <QTest>

#include <memory>

// The base of the tests of the main window. Message boxes and file dialogs are in their test
// modes; every test function gets a scratch machine of its own (`m_machine`) and starts its
// main window (`m_window`) on it when it has prepared the machine. After each test function
// the window and the machine are gone, and so are the messages recorded, the answers given
// beforehand and the answers still waiting for a dialog (a dialog that never opened fails
// the test). A test case that needs more in init() or cleanup() calls these first.
//
// Run with GUI_TEST_MAIN: a failed lookup of a control then ends the test function at once.
class GuiTestCase : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ScratchMachine> m_machine;
    std::unique_ptr<MainWindow> m_window;

    // Starts the main window on the scratch machine, with `settings` written into set.dll first.
    MainWindow *start(const QString &settings = {});
    // Starts the main window with its pages unlocked, as after a login, and shows `page`.
    MainWindow *startOnPage(int page, const QString &settings = {});

    // A login as the physician makes it on the 登录 page: `password` typed into its box (when
    // there is one), then 确定登录 clicked. Ends the test function unless the login succeeds.
    void logIn(const QString &password = {});

    // A click on a button of the main window by its name.
    void press(const char *button) const;

    // Chooses `item` of the window's context menu `menu` (the menu closes), as a click on the
    // item would; ends the test function when either is missing.
    void trigger(const char *menu, const QString &item) const;

protected slots:
    void initTestCase();
    void init();
    void cleanup();
};

// The test object Qt Test runs for `Test`: its test functions run under runStoppable(), so that
// a failed lookup ends the test function and not the whole run.
template <class Test> class StoppableTest final : public Test
{
public:
    const QMetaObject *metaObject() const override { return &stoppableMetaObject(); }

private:
    static void call(QObject *object, QMetaObject::Call kind, int index, void **arguments)
    {
        runStoppable([&] { Test::staticMetaObject.d.static_metacall(object, kind, index, arguments); });
    }

    // Test's own description, calling its functions through call().
    static const QMetaObject &stoppableMetaObject()
    {
        static const QMetaObject described = [] {
            QMetaObject copy = Test::staticMetaObject;
            copy.d.static_metacall = &StoppableTest::call;
            return copy;
        }();
        return described;
    }
};

#define GUI_TEST_MAIN(Test) QTEST_MAIN(StoppableTest<Test>)
