#include "GuiTestCase.h"
#include "TreeEntries.h"

#include "core/settings/Settings.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The immutable attribute makes a file read-only for root as well.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// A small file system of its own, full once a filler file has taken its free space.
class SmallFileSystem final
{
public:
    explicit SmallFileSystem(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = ::geteuid() == 0 &&
                    QProcess::execute(u"mount"_s,
                                      {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=2m"_s, u"tmpfs"_s, folder}) == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted && QProcess::execute(u"umount"_s, {u"-l"_s, m_folder}) != 0)
            qWarning("the small file system stays mounted at %s", qPrintable(m_folder));
    }
    bool mounted() const { return m_mounted; }

    void fill()
    {
        QFile filler(QDir(m_folder).filePath(u"filler"_s));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    void makeRoom() { QFile::remove(QDir(m_folder).filePath(u"filler"_s)); }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

// A save that cannot complete shows "记录失败！" and leaves the database file as it was.
class TestSaveFailures : public GuiTestCase
{
    Q_OBJECT

private:
    QString m_database;
    QByteArray m_before;

    // A database holding one examination, chosen in the settings; its bytes are kept.
    void makeDatabase(const QString &folder)
    {
        m_database = QDir(folder).filePath(u"超声库.edb"_s);
        QVERIFY(ExaminationDatabase::create(m_database));
        ExaminationDatabase database;
        QCOMPARE(database.open(m_database), ExaminationDatabase::OpenResult::Opened);
        Examination first;
        first.name = u"张一"_s;
        first.sex = Examination::Male;
        first.time = QDateTime(QDate(2018, 6, 1), QTime(0, 0));
        QVERIFY(ExaminationStore(database).save(first));
        database.close();
        Settings(m_machine->runDir()).setText(Keys::databasePath, m_database);
        m_before = bytesOf(m_database);
        QVERIFY(!m_before.isEmpty());
    }

    void logInOnDiagnosis()
    {
        start();
        logIn();
        clickPage(*m_window, MainWindow::Diagnosis);
        QCOMPARE(tree()->model()->rowCount(), 1);
        control<QLineEdit>(*m_window, "姓名编辑框")->setText(u"张三"_s); // as an input method enters it
    }

    QTreeView *tree() const { return control<QTreeView>(*m_window, "树型框1"); }

    void saveFails()
    {
        auto *save = control<QPushButton>(*m_window, "记录备案按钮");
        clickAt(save);
        QCOMPARE(save->text(), u"记录失败！"_s);
        QCOMPARE(tree()->model()->rowCount(), 1);
        QCOMPARE(tree()->model()->rowCount(TreeEntries::at(tree(), {0, 0})), 1);
        // Nothing learned either.
        QVERIFY(Settings(m_machine->runDir()).text(Keys::physicians).isEmpty());
    }

    // After the program has closed the file, it holds the same bytes as before.
    void verifyUnchanged()
    {
        m_window.reset();
        QCOMPARE(bytesOf(m_database), m_before);
        ExaminationDatabase database;
        QCOMPARE(database.open(m_database), ExaminationDatabase::OpenResult::Opened);
        QCOMPARE(ExaminationStore(database).recordCount(), 3);
    }

private slots:
    void fullFileSystem()
    {
        SmallFileSystem disk(m_machine->path(u"small"_s));
        if (!disk.mounted())
            QSKIP("mounting a small file system needs root");
        makeDatabase(m_machine->path(u"small"_s));
        logInOnDiagnosis();
        disk.fill();
        saveFails();
        disk.makeRoom();
        verifyUnchanged();
        m_window.reset();
    }

    void readOnlyFile()
    {
        makeDatabase(m_machine->path(u"documents"_s));
        QFile::setPermissions(m_database, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const bool immutable = ::geteuid() == 0 && setImmutable(m_database, true);
        if (::geteuid() == 0 && !immutable)
            QSKIP("this file system keeps no immutable attribute, and root writes any file");
        // The scratch folder can be removed afterwards only when the attribute is gone.
        const std::unique_ptr<const QString, void (*)(const QString *)> restore(
            immutable ? &m_database : nullptr, [](const QString *path) { setImmutable(*path, false); });
        logInOnDiagnosis();
        saveFails();
        verifyUnchanged();
    }

    // A backup copied over the open file in place (the same inode) is not written into: the
    // save is refused with a message, the file stays the copied one to the byte, and a new login
    // opens it again for the next save.
    void backupCopiedOverTheOpenFile()
    {
        makeDatabase(m_machine->path(u"documents"_s));
        const QString older = m_machine->path(u"documents/older.edb"_s);
        QVERIFY(QFile::copy(m_database, older));
        logInOnDiagnosis();
        auto *save = control<QPushButton>(*m_window, "记录备案按钮");
        clickAt(save);
        QCOMPARE(save->text(), u"记录成功！"_s);
        const auto inode = [](const QString &path) {
            struct stat status {
            };
            return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
        };
        const auto before = inode(m_database);
        QCOMPARE(QProcess::execute(u"cp"_s, {older, m_database}), 0);
        QCOMPARE(inode(m_database), before);
        MessageBox::clearShownMessages();

        control<QLineEdit>(*m_window, "姓名编辑框")->setText(u"李四"_s);
        clickAt(save);
        QCOMPARE(save->text(), u"记录失败！"_s);
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|"_s + StoreTexts::changedOutside});
        QCOMPARE(bytesOf(m_database), m_before);

        // Logging in again opens the file as it now is; the next save goes into it.
        clickPage(*m_window, MainWindow::Login);
        press("确定登录按钮");
        QVERIFY(loggedIn(*m_window));
        QCOMPARE(tree()->model()->rowCount(), 1);
        clickPage(*m_window, MainWindow::Diagnosis);
        clickAt(save);
        QCOMPARE(save->text(), u"记录成功！"_s);
        m_window.reset();
        ExaminationDatabase database;
        QCOMPARE(database.open(m_database), ExaminationDatabase::OpenResult::Opened);
        QCOMPARE(ExaminationStore(database).recordCount(), 6);
        QCOMPARE(ExaminationStore(database).lastRecord()->examination.name, u"李四"_s);
        SqliteStatement check(database.connection().handle(), u"PRAGMA integrity_check"_s);
        QVERIFY(check.step());
        QCOMPARE(check.text(0), u"ok"_s);
    }

    void fileRemovedUnderTheProgram()
    {
        makeDatabase(m_machine->path(u"documents"_s));
        logInOnDiagnosis();
        QVERIFY(QFile::remove(m_database));
        saveFails();
        m_window.reset();
        QVERIFY(!QFile::exists(m_database));
    }
};

GUI_TEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
