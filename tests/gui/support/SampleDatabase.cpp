/*
 * Builds a database file with six fixed examinations and makes it the one named in the machine's
 * settings. examination() fills the fields that all records share; makeSampleDatabase() creates,
 * opens, fills and closes the file, then stores its path. A failure to create, open or save ends
 * the run through qFatal().
 */
#include "SampleDatabase.h"

#include "GuiTest.h"
#include "core/settings/Settings.h"
#include "core/store/Examination.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"

using namespace Qt::StringLiterals;

namespace
{

Examination examination(const char *name, int sex, QDate day, const char *referrer, const char *examiner)
{
    Examination e;
    e.name = QString::fromUtf8(name);
    e.sex = sex;
    e.age = u"40"_s;
    e.time = QDateTime(day, QTime(9, 30));
    e.findings = u"肝脏大小正常。\r\n胆囊未见异常。"_s;
    e.referringPhysician = QString::fromUtf8(referrer);
    e.examiningPhysician = QString::fromUtf8(examiner);
    return e;
}

} // namespace

QString makeSampleDatabase(const ScratchMachine &machine)
{
    const QString path = machine.path(u"documents/records.edb"_s);
    if (!ExaminationDatabase::create(path))
        qFatal("cannot create the sample database");
    ExaminationDatabase database;
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened)
        qFatal("cannot open the sample database");
    ExaminationStore store(database);
    Examination first = examination("张一", Examination::Male, QDate(2018, 3, 1), "刘医生", "陈医生");
    first.addressKind = Examination::InPatientNumber;
    first.address = u"A1024"_s;
    // Only this record has an address and an impression. The percent sign and the underscore are
    // wildcards in an SQL LIKE pattern, so a search for them finds this record alone only when
    // they are taken literally.
    first.impression = u"脂肪肝 50%_a"_s;
    const QList<Examination> all = {
        first,
        examination("王十", Examination::Female, QDate(2018, 3, 10), "刘医生", "陈医生"),
        examination("李十六", Examination::Female, QDate(2018, 3, 16), "周医生", "陈医生"),
        examination("赵甲", Examination::Male, QDate(2018, 4, 2), "周医生", "吴医生"),
        examination("钱乙", Examination::Male, QDate(2018, 4, 2), "刘医生", "吴医生"),
        examination("孙丙", Examination::Female, QDate(2019, 1, 5), "刘医生", "吴医生")};
    for (const Examination &e : all) {
        if (!store.save(e))
            qFatal("cannot fill the sample database");
    }
    database.close();
    // The path is stored only once the database is complete and closed.
    Settings(machine.runDir()).setText(Keys::databasePath, path);
    return path;
}
