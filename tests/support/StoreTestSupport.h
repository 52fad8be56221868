#pragma once

#include "core/store/Examination.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationSchema.h"
#include "core/store/ExaminationStore.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteStatement.h"
#include "core/store/TreeInvariants.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// An examination of that date and patient with every other field filled, so that a
// round trip shows a field that was lost.
inline Examination examinationOn(const QDate &date, const QString &name, int sex = Examination::Male)
{
    Examination e;
    e.name = name;
    e.sex = sex;
    e.ageUnit = Examination::Months;
    e.age = u"35"_s;
    e.addressKind = Examination::InPatientNumber;
    e.address = u"住院部三楼"_s;
    e.department = u"内科"_s;
    e.findings = u"肝脏大小形态正常，包膜光滑。\r\n胆囊不大。"_s;
    e.impression = u"1、肝胆未见明显异常"_s;
    e.remarks = u"仅供临床参考"_s;
    e.referringPhysician = u"李四"_s;
    e.examiningPhysician = u"王五"_s;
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
        m_path = m_dir.filePath(u"超声 数据.edb"_s);
        if (!ExaminationDatabase::create(m_path) ||
            database.open(m_path) != ExaminationDatabase::OpenResult::Opened)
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

// The identity of the item at a position of the file, as the records tree names it: tests that
// build or check the file's layout speak positions; the store is asked by identity.
inline ItemKey keyAt(const ExaminationStore &store, int position)
{
    const auto rows = store.readTree();
    return rows && rows->contains(position) ? rows->key(position) : ItemKey();
}

// The record of the item at a position: an examination's whole, a year's or month's item with
// its serial number.
inline std::optional<ExaminationRecord> recordAt(ExaminationDatabase &database, int position)
{
    const ExaminationStore store(database);
    const auto rows = store.readTree();
    if (!rows || !rows->contains(position))
        return std::nullopt;
    const ItemRow row = rows->at(position);
    if (row.isExamination())
        return store.record(ItemKey::ofExamination(row.record));
    SqliteStatement number(database.connection().handle(),
                           u"SELECT 项目编号 FROM 检查内容 WHERE 记录 = ?1"_s);
    number.bind(1, row.record);
    if (!number.step())
        return std::nullopt;
    return ExaminationRecord{number.integer(0), row, {}};
}

// The rows without their record ids, to compare with rows made by hand.
inline QList<ItemRow> withoutRecordIds(QList<ItemRow> rows)
{
    for (ItemRow &row : rows)
        row.record = 0;
    return rows;
}

inline QStringList treeViolations(const ExaminationStore &store)
{
    return TreeInvariants::violations(store.treeRows());
}

struct OlderRecord {
    int position;
    int parent;
    QString itemName;
    int image;
    QString name;
    QString department;
    QString address;
};

// A database of the layout before the address kind, written the way that version wrote it.
inline void createOlderLayout(const QString &path, const QList<OlderRecord> &records, bool withAddressKind)
{
    SqliteConnection connection;
    QVERIFY(connection.open(path, SqliteConnection::Mode::Create));
    QList<FieldDefinition> fields = ExaminationSchema::olderLayoutFields();
    if (withAddressKind)
        fields.insert(15, {u"地址标识"_s, FieldDefinition::Type::Integer, 0});
    connection.execute(u"BEGIN"_s);
    ExaminationSchema::create(connection, fields);
    int id = 100;
    for (const OlderRecord &r : records) {
        ++id;
        SqliteStatement content(connection.handle(),
                                u"INSERT INTO 检查内容 (记录, 项目编号, 姓名, 性别, 年龄, 科别, 住址, 描述, "
                                "诊断, 备注, 送检医师, 检查医师, 时间) VALUES (?1, ?2, ?3, ?4, '40', ?5, ?6, "
                                "'所见', '提示', '备注', '李四', '王五', '2016-03-08T00:00:00')"_s);
        content.bind(1, id).bind(2, r.position + 1).bind(3, r.name).bind(4, r.image < 4 ? 1 : 0);
        content.bind(5, r.department).bind(6, r.address).run();
        SqliteStatement tree(
            connection.handle(),
            u"INSERT INTO 项目树 (项目索引, 父项索引, 图片索引, 选中图片索引, 项目名称, 记录) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"_s);
        tree.bind(1, r.position).bind(2, r.parent).bind(3, r.image).bind(4, r.image + 1).bind(5, r.itemName);
        tree.bind(6, id).run();
        SqliteStatement picture(connection.handle(), u"INSERT INTO 检查图象 (记录, 图象) VALUES (?1, ?2)"_s);
        picture.bind(1, id).bindBlob(2, r.image < 4 ? QByteArray(5000, 'j') : QByteArray()).run();
    }
    connection.execute(u"COMMIT"_s);
}
