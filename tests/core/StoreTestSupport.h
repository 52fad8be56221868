#pragma once

#include "store/Examination.h"
#include "store/ExaminationDatabase.h"
#include "store/ExaminationStore.h"
#include "store/TreeInvariants.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

// An examination of that date and patient with every other field filled, so that a
// round trip shows a field that was lost.
inline Examination examinationOn(const QDate &date, const QString &name, int sex = Examination::Male)
{
    Examination e;
    e.name = name;
    e.sex = sex;
    e.ageUnit = Examination::Months;
    e.age = QStringLiteral("35");
    e.addressKind = Examination::InPatientNumber;
    e.address = QStringLiteral("住院部三楼");
    e.department = QStringLiteral("内科");
    e.findings = QStringLiteral("肝脏大小形态正常，包膜光滑。\r\n胆囊不大。");
    e.impression = QStringLiteral("1、肝胆未见明显异常");
    e.remarks = QStringLiteral("仅供临床参考");
    e.referringPhysician = QStringLiteral("李四");
    e.examiningPhysician = QStringLiteral("王五");
    e.time = QDateTime(date, QTime(9, 30));
    e.picture = QByteArray("\xff\xd8\xff\xe0 picture of ", 16) + name.toUtf8();
    return e;
}

// A fresh examination database in a scratch folder, open.
class ScratchDatabase
{
public:
    ScratchDatabase()
    {
        m_path = m_dir.filePath(QStringLiteral("超声 数据.edb"));
        if (!ExaminationDatabase::create(m_path) || database.open(m_path) != ExaminationDatabase::OpenResult::Opened)
            qFatal("cannot create the scratch database");
    }

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    // Declared first so that the folder outlives the open file.
    QTemporaryDir m_dir;
    QString m_path;

public:
    ExaminationDatabase database;
    ExaminationStore store{database};
};

inline QStringList treeViolations(const ExaminationStore &store)
{
    return TreeInvariants::violations(store.treeRows());
}
