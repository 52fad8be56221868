/*
 * Exercises saving, closing and deleting on the 诊断 page against a real database file, checking
 * which questions are asked and what is stored after each answer. init creates an empty database,
 * logs in and opens the page, so each test begins with no records and no recorded messages. Tests
 * type through the focus widget, press buttons and then read the record count, the tree or the
 * disk. Answers are arranged before the action, either as a fixed yes or no or as the Enter key
 * pressed on the real question, which must come out as no.
 */
#include "GuiTestCase.h"
#include "Questions.h"
#include "TreeEntries.h"
#include "WindowInput.h"

#include "core/settings/Settings.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "gui/capture/CapturedImageList.h"
#include "gui/diagnosis/ExaminationSaving.h"
#include "gui/platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace
{
// Messages are recorded as title, bar and text. Where pressEnterOnNextQuestion hands back the text
// alone, the tests put the title in front before comparing.
const QString saveAgainQuestion = u"询问|当前检查已经记录过，是否再记录一次，作为另一个检查？"_s;
const QString noNameQuestion = u"询问|尚未填写姓名，是否仍然记录此检查？"_s;
const QString closeQuestion = u"询问|当前检查尚未记录，是否退出？"_s;
} // namespace

// The 诊断 page keeps a patient's data from being lost, replaced or filed wrongly: the keys after
// a disease list, the date of the next examination, the questions before a doubtful save, before
// closing the window and before deleting grabbed files. Logged in on an empty database.
class TestDiagnosisForm : public GuiTestCase
{
    Q_OBJECT

private:
    template <class Control> Control *page(const char *name) const
    {
        return control<Control>(*m_window, name);
    }
    QPushButton *saveButton() const { return page<QPushButton>("记录备案按钮"); }
    ExaminationSaving &saving() const { return m_window->diagnosisPage().saving(); }
    ExaminationStore store() const { return ExaminationStore(m_window->database()); }
    // Counts records, not patients. The first save in an empty database gives 3, matching the
    // year, month and patient entries of the tree; a further save in the same month adds only 1.
    int examinations() const { return store().recordCount(); }

    // Keys typed at the keyboard reach the window and go where its focus is.
    void typeKeys(const QString &latin) const
    {
        // Sent to the window rather than to a widget, so that Qt picks the receiver by focus. Only
        // Latin-1 characters work, as toLatin1 gives 0 for others; Chinese goes through commit.
        for (const QChar key : latin)
            QTest::keyClick(m_window->windowHandle(), key.toLatin1());
    }

    // Chinese arrives from the input method at the focus, one committed character at a time.
    static void commit(const QString &text)
    {
        // The focus object is asked for again at every character, as an event may move the focus.
        // There must be one, which typeInto checks before calling.
        for (const QChar character : text) {
            QInputMethodEvent event;
            event.setCommitString(character);
            QApplication::sendEvent(QApplication::focusObject(), &event);
        }
    }

    void typeInto(const char *box, const QString &text) const
    {
        // A window manager gives the activation back to the window after a message box.
        if (!m_window->isActiveWindow()) {
            m_window->activateWindow();
            // Activation arrives asynchronously. Without the wait the click could come too early
            // and leave no focus object for the text.
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        }
        // The click gives the box the focus, and commit then follows the focus, not the box name.
        clickAt(page<QWidget>(box));
        QVERIFY(QApplication::focusObject());
        commit(text);
    }

    // Writes each entry as its path from the root, such as 2025年 › 12月 › 30—张三, by walking up the
    // parents and prepending. One comparison thus covers the order, the nesting and the absence of
    // extra entries.
    QStringList treeLines() const
    {
        QStringList lines;
        for (const QModelIndex &entry : TreeEntries::all(page<QTreeView>("树型框1"))) {
            QStringList path;
            for (QModelIndex up = entry; up.isValid(); up = up.parent())
                path.prepend(up.data().toString());
            lines.append(path.join(u" › "_s));
        }
        return lines;
    }

    // Makes a real picture file in the scratch machine's desktop folder and returns its path. The
    // folder is created first because saving an image does not create it; a second call finds it
    // there already.
    QString grabbedFile(const QString &name) const
    {
        const QString folder = m_machine->path(u"desktop/超声检查图片"_s);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        QImage image(458, 343, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path, "BMP");
        return path;
    }

private slots:
    void init()
    {
        GuiTestCase::init();
        const QString database = m_machine->path(u"documents/超声库.edb"_s);
        QVERIFY(ExaminationDatabase::create(database));
        // The path has to be in the settings before the window starts, so that the login opens
        // this new database.
        Settings(m_machine->runDir()).setText(Keys::databasePath, database);
        start();
        logIn();
        clickPage(*m_window, MainWindow::Diagnosis);
        // Drops whatever start and login have shown, as the tests compare the complete list of
        // messages.
        MessageBox::clearShownMessages();
    }

    void closingADiseaseListLeavesTheNameAlone()
    {
        typeInto("姓名编辑框", u"张秀英"_s);
        auto *gallbladder = page<QCheckBox>("胆囊选择框");
        // The right click opens the disease list of the organ; the box gets its tick only from the
        // confirmed choice checked below.
        clickAt(gallbladder, Qt::RightButton);
        QVERIFY(page<QFrame>("疾病选择外形框")->isVisible());
        auto *list = page<QListWidget>("疾病选择列表框");
        clickAt(list->viewport(), Qt::LeftButton, list->visualItemRect(list->item(4)).center());
        typeKeys(u" "_s); // the Space key ticks the chosen disease
        QCOMPARE(list->item(4)->checkState(), Qt::Checked);
        press("确认并退出按钮");
        QVERIFY(!page<QFrame>("疾病选择外形框")->isVisible());
        QVERIFY(gallbladder->isChecked());

        // A stray key after the list has closed. If the focus had fallen back to the name box, the
        // name would now end in x.
        typeKeys(u"x"_s);
        QCOMPARE(page<QLineEdit>("姓名编辑框")->text(), u"张秀英"_s);
        // The keys are back where they were when the list opened: on the organ box pressed.
        QCOMPARE(QApplication::focusWidget(), gallbladder);
    }

    void newExaminationIsDatedNow()
    {
        // A night shift: the page was built before midnight, the last patient dated by hand.
        QDateTime now(QDate(2026, 1, 5), QTime(0, 10));
        // The clock captures now by reference, so assigning a new value further down moves the
        // page's time without setting the clock again.
        saving().setClock([&now] { return now; });
        // The date set by hand lies in another month and year than the clock, so the tree shows
        // which of the two a save has used.
        page<QDateEdit>("检查日期框")->setDate(QDate(2025, 12, 30));
        typeInto("姓名编辑框", u"张三"_s);
        clickAt(saveButton());

        // 新建 must replace the hand-set 30 December with the clock's 5 January, or 李四 would be
        // filed under the previous patient's date.
        press("新建按钮");
        QCOMPARE(page<QDateEdit>("检查日期框")->date(), QDate(2026, 1, 5));
        typeInto("姓名编辑框", u"李四"_s);
        clickAt(saveButton());
        // Two saves give six lines, because each examination lies in a year and a month of its
        // own.
        QCOMPARE(treeLines(), (QStringList{u"2025年"_s, u"2025年 › 12月"_s, u"2025年 › 12月 › 30—张三"_s,
                                           u"2026年"_s, u"2026年 › 1月"_s, u"2026年 › 1月 › 5—李四"_s}));

        // A right press on 新建 begins the next examination too, with the video off.
        now = QDateTime(QDate(2026, 1, 6), QTime(0, 1));
        saving().setGrab([] { return QString(); });
        WindowInput::press(page<QPushButton>("新建按钮"), Qt::RightButton);
        WindowInput::release(page<QPushButton>("新建按钮"), Qt::RightButton);
        QCOMPARE(page<QDateEdit>("检查日期框")->date(), QDate(2026, 1, 6));
        // The form 新建 leaves holds nothing to lose: the window closes without a question.
        QVERIFY(WindowInput::requestClose(m_window.get()));
        // Nothing clears the messages during this test, so the empty list also shows that neither
        // save asked anything.
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }

    void savingAnUnchangedFormAgainAsks()
    {
        typeInto("姓名编辑框", u"张三"_s);
        clickAt(saveButton());
        QCOMPARE(examinations(), 3);
        QCOMPARE(MessageBox::shownMessages(), QStringList{});

        MessageBox::setNextAnswer(false);
        clickAt(saveButton());
        // Answering no stores nothing and leaves the button's success text, since the form is
        // still the one that was saved.
        QCOMPARE(MessageBox::shownMessages(), QStringList{saveAgainQuestion});
        QCOMPARE(examinations(), 3);
        QCOMPARE(saveButton()->text(), u"记录成功！"_s);

        QString asked;
        // Has to be set up before the click, because the question is shown and answered inside it.
        // The text asked is written to the variable, and Enter must choose no, so the count stays
        // at 3.
        pressEnterOnNextQuestion(&asked);
        clickAt(saveButton());
        QCOMPARE(u"询问|"_s + asked, saveAgainQuestion);
        QCOMPARE(examinations(), 3);

        // 是 stores a second examination, as asked.
        MessageBox::setNextAnswer(true);
        clickAt(saveButton());
        // The year and month records exist already, so the second examination adds one record: 3
        // becomes 4.
        QCOMPARE(examinations(), 4);

        // A form changed since its save is saved without a question.
        MessageBox::clearShownMessages();
        // One changed box is enough to make the form count as new, so the next save goes through
        // unasked and brings the count to 5.
        typeInto("超声提示编辑框", u"脂肪肝"_s);
        clickAt(saveButton());
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
        QCOMPARE(examinations(), 5);
    }

    void savingWithoutANameAsks()
    {
        // An age without a name gives the form some content while the name is still missing.
        typeInto("年龄编辑框", u"45"_s);
        MessageBox::setNextAnswer(false);
        clickAt(saveButton());
        QCOMPARE(MessageBox::shownMessages(), QStringList{noNameQuestion});
        QCOMPARE(examinations(), 0);
        // After a refused save the button keeps its first caption, so the form does not look
        // recorded.
        QCOMPARE(saveButton()->text(), u"记录备案"_s);

        QString asked;
        pressEnterOnNextQuestion(&asked);
        clickAt(saveButton());
        QCOMPARE(u"询问|"_s + asked, noNameQuestion);
        QCOMPARE(examinations(), 0);

        MessageBox::setNextAnswer(true);
        clickAt(saveButton());
        // Yes stores the nameless examination, and its year and month with it, hence 3.
        QCOMPARE(examinations(), 3);
    }

    void anEmptySexStaysUnknown()
    {
        typeInto("姓名编辑框", u"张三"_s);
        QVERIFY(page<QLineEdit>("性别编辑框")->text().isEmpty());
        clickAt(saveButton());
        // The empty box must be stored as NoSex and not fall back to one of the two sexes.
        // lastRecord is dereferenced directly, which relies on the save before it.
        QCOMPARE(store().lastRecord()->examination.sex, int(Examination::NoSex));
        clickPage(*m_window, MainWindow::Records);
        QCOMPARE(page<QLineEdit>("姓名记录编辑框")->text(), u"张三"_s);
        // Read back on the 记录 page, the unknown sex is an empty text again.
        QCOMPARE(page<QLineEdit>("性别记录编辑框")->text(), QString());
    }

    // The last column tells how a later press behaves: 快速描述 and 快速结论 add to the text, 快速备注
    // replaces it. Names are byte arrays because page takes a plain character pointer.
    void doubleClickOnATemplateButtonWritesOnce_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<bool>("appends");
        QTest::newRow("快速描述") << QByteArray("快速描述按钮") << QByteArray("超声所见编辑框") << true;
        QTest::newRow("快速结论") << QByteArray("快速结论按钮") << QByteArray("超声提示编辑框") << true;
        QTest::newRow("快速备注") << QByteArray("快速备注按钮") << QByteArray("备注编辑框") << false;
    }

    void doubleClickOnATemplateButtonWritesOnce()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, box);
        QFETCH(bool, appends);
        // An organ has to be ticked for the templates to have something to write.
        clickAt(page<QCheckBox>("肝脏选择框"));
        auto *text = page<QPlainTextEdit>(box.constData());
        clickAt(page<QPushButton>(button.constData()));
        // The text of a single press serves as the reference, so the test does not depend on the
        // template's wording.
        const QString once = text->toPlainText();
        QVERIFY(!once.isEmpty());
        text->clear();

        // The box was emptied, so a double click handled as two presses would show as the text
        // written twice for the appending buttons.
        WindowInput::doubleClick(page<QPushButton>(button.constData()));
        QCOMPARE(text->toPlainText(), once);
        // A later press writes again.
        clickAt(page<QPushButton>(button.constData()));
        QCOMPARE(text->toPlainText(), appends ? once + once : once);
    }

    void closingWithAnUnsavedExaminationAsks()
    {
        typeInto("超声所见编辑框", u"肝脏大小正常。"_s);
        MessageBox::setNextAnswer(false);
        // False means the window refused to close; it stays usable for the following steps.
        QVERIFY(!WindowInput::requestClose(m_window.get()));
        QCOMPARE(MessageBox::shownMessages(), QStringList{closeQuestion});

        QString asked;
        pressEnterOnNextQuestion(&asked);
        QVERIFY(!WindowInput::requestClose(m_window.get()));
        QCOMPARE(u"询问|"_s + asked, closeQuestion);

        // Saved: nothing to ask until the form changes again.
        typeInto("姓名编辑框", u"张三"_s);
        // The name was filled in first, so this save does not run into the question about a
        // missing name.
        clickAt(saveButton());
        MessageBox::clearShownMessages();
        // Changing one box after the save makes the examination unsaved again, and closing has to
        // ask as before.
        typeInto("地址编辑框", u"东街"_s);
        QVERIFY(!WindowInput::requestClose(m_window.get()));
        QCOMPARE(MessageBox::shownMessages(), QStringList{closeQuestion});

        // Saved as it stands: the window closes without a question.
        MessageBox::clearShownMessages();
        clickAt(saveButton());
        QVERIFY(WindowInput::requestClose(m_window.get()));
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }

    void closingAfterYesLeavesTheExamination()
    {
        const QString picture = grabbedFile(u"2018-6-16 9-5-7.bmp"_s);
        // A dropped picture alone, with every text box empty, already counts as an unsaved
        // examination.
        WindowInput::dropFiles(page<QWidget>("诊断画板"), {picture}, QPoint(100, 90));
        MessageBox::setNextAnswer(true);
        QVERIFY(WindowInput::requestClose(m_window.get()));
        QCOMPARE(MessageBox::shownMessages(), QStringList{closeQuestion});
    }

    void clearingAndDeletingPicturesAsks()
    {
        const QString first = grabbedFile(u"2018-6-16 9-5-7.bmp"_s);
        const QString second = grabbedFile(u"2018-6-16 9-5-9.bmp"_s);
        CapturedImageList &list = m_window->diagnosisPage().imageList();
        // The first file is listed twice: three entries, but only two files on disk, and the
        // question has to name 2.
        for (const QString &file : {first, second, first})
            list.addPicture(file);
        const QString question = u"询问|此操作将会从磁盘上删除图片列表中的2张图片，请问是否继续？"_s;

        MessageBox::setNextAnswer(false);
        press("清空且删除按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{question});
        QString asked;
        pressEnterOnNextQuestion(&asked);
        press("清空且删除按钮");
        QCOMPARE(u"询问|"_s + asked, question);
        // Both refusals, the arranged no and the Enter key, must leave the files as well as the
        // three list entries.
        QVERIFY(QFile::exists(first) && QFile::exists(second));
        QCOMPARE(page<QListWidget>("截图超级列表框")->count(), 3);

        MessageBox::setNextAnswer(true);
        press("清空且删除按钮");
        // Yes removes the files and empties the list; the entry listed twice must not get in the
        // way of the second file.
        QVERIFY(!QFile::exists(first) && !QFile::exists(second));
        QCOMPARE(page<QListWidget>("截图超级列表框")->count(), 0);

        // An empty list has nothing to delete and nothing to ask.
        MessageBox::clearShownMessages();
        press("清空且删除按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }
};

GUI_TEST_MAIN(TestDiagnosisForm)
#include "tst_diagnosisform.moc"
