/*
 * Builds and recognises the SQLite layout of an examination database. Field lists describe the
 * columns, tableOf assigns a field to the tree, content or picture table, and the table and view
 * builders turn both into SQL, so that a field is placed by the same rule in the tables and in the
 * view. create expects an empty file and lays down the tables before the indexes on them.
 * hasExaminationShape compares the column names of a file with the same lists and changes nothing.
 */
#include "core/store/ExaminationSchema.h"

#include "core/store/KeywordIndex.h"
#include "core/store/SchemaAdditions.h"
#include "core/store/SqliteConnection.h"

#include <QSet>

using namespace Qt::StringLiterals;

const QString ExaminationSchema::treeTable = u"项目树"_s;
const QString ExaminationSchema::contentTable = u"检查内容"_s;
const QString ExaminationSchema::pictureTable = u"检查图象"_s;
const QString ExaminationSchema::recordView = u"超声记录"_s;
const QString ExaminationSchema::recordIdColumn = u"记录"_s;
const QString ExaminationSchema::gapTable = u"空位"_s;
const QString ExaminationSchema::recordIndex = u"项目树_记录"_s;

namespace
{

using Type = FieldDefinition::Type;

const QStringList treeFields{u"项目索引"_s,     u"父项索引"_s, u"图片索引"_s,
                             u"选中图片索引"_s, u"展开项目"_s, u"项目名称"_s};

// Numbers and texts default to 0 and the empty text, so a row inserted with only some columns, as
// for a year or month item, reads without nulls there. Time and picture may be null, which stands
// for none.
QString columnType(const FieldDefinition &field)
{
    switch (field.type) {
    case Type::Integer:
    case Type::Logical:
        return u"INTEGER NOT NULL DEFAULT 0"_s;
    case Type::Text:
    case Type::Memo:
        return u"TEXT NOT NULL DEFAULT ''"_s;
    case Type::DateTime:
        return u"TEXT"_s;
    case Type::Bytes:
        return u"BLOB"_s;
    }
    return {};
}

QString columnDefinition(const FieldDefinition &field)
{
    // In SQLite an INTEGER PRIMARY KEY is the rowid itself, so the tree table is stored in key
    // order and key ranges are read without another index.
    if (field.name == u"项目索引"_s)
        return ExaminationSchema::quoted(field.name) + u" INTEGER PRIMARY KEY"_s;
    return ExaminationSchema::quoted(field.name) + u' ' + columnType(field);
}

// The letters must match the aliases createView gives the tables in its FROM clause.
QString tableAlias(const QString &table)
{
    if (table == ExaminationSchema::treeTable)
        return u"t"_s;
    if (table == ExaminationSchema::pictureTable)
        return u"p"_s;
    return u"c"_s;
}

QString createTable(const QString &table, const QList<FieldDefinition> &fields)
{
    const QString id = ExaminationSchema::quoted(ExaminationSchema::recordIdColumn);
    QStringList columns;
    // The record id is the primary key of the content and picture tables; the tree table is keyed
    // by 项目索引 and gets the id as an ordinary column at its end.
    if (table != ExaminationSchema::treeTable)
        columns.append(id + u" INTEGER PRIMARY KEY"_s);
    for (const FieldDefinition &field : fields) {
        if (ExaminationSchema::tableOf(field.name) == table)
            columns.append(columnDefinition(field));
    }
    if (table == ExaminationSchema::treeTable)
        columns.append(id + u" INTEGER NOT NULL"_s);
    if (table == ExaminationSchema::contentTable) {
        for (const FieldDefinition &column : ExaminationSchema::worklistColumns())
            columns.append(columnDefinition(column));
    }
    return u"CREATE TABLE "_s + ExaminationSchema::quoted(table) + u" ("_s + columns.join(u", "_s) + u")"_s;
}

// A stored key less the keys removed below it: the item's position.
QString positionOf(const QString &key)
{
    // With the gaps 3 to 5 and 9 to 9, key 10 has four removed keys below it and gives position 6.
    // coalesce covers a file without gaps, where sum is null.
    return u"%1 - coalesce((SELECT sum(h.止 - h.起 + 1) FROM 空位 h WHERE h.止 < %1), 0)"_s.arg(key);
}

QString viewColumn(const FieldDefinition &field)
{
    if (field.name == u"项目索引"_s)
        return positionOf(u"t.项目索引"_s) + u" AS 项目索引"_s;
    // A negative parent marks a top-level item and is no key, so it is passed on unconverted.
    if (field.name == u"父项索引"_s)
        return u"CASE WHEN t.父项索引 < 0 THEN t.父项索引 ELSE "_s + positionOf(u"t.父项索引"_s) +
               u" END AS 父项索引"_s;
    return tableAlias(ExaminationSchema::tableOf(field.name)) + u'.' + ExaminationSchema::quoted(field.name);
}

// Content is joined strictly but pictures with LEFT JOIN: year and month items are stored without
// a picture row and would otherwise vanish from the view.
QString createView(const QList<FieldDefinition> &fields)
{
    QStringList columns;
    for (const FieldDefinition &field : fields)
        columns.append(viewColumn(field));
    const QString id = ExaminationSchema::quoted(ExaminationSchema::recordIdColumn);
    return u"CREATE VIEW "_s + ExaminationSchema::quoted(ExaminationSchema::recordView) + u" AS SELECT "_s +
           columns.join(u", "_s) + u" FROM "_s + ExaminationSchema::quoted(ExaminationSchema::treeTable) +
           u" t JOIN "_s + ExaminationSchema::quoted(ExaminationSchema::contentTable) + u" c ON c."_s + id +
           u" = t."_s + id + u" LEFT JOIN "_s + ExaminationSchema::quoted(ExaminationSchema::pictureTable) +
           u" p ON p."_s + id + u" = t."_s + id;
}

bool containsAll(const QStringList &columns, const QStringList &required)
{
    for (const QString &name : required) {
        if (!columns.contains(name))
            return false;
    }
    return true;
}

} // namespace

// The order here is the order of the view's columns. The lengths do not reach the SQL, as
// columnType looks at the type alone.
QList<FieldDefinition> ExaminationSchema::fields()
{
    return {
        {u"项目编号"_s, Type::Integer, 0},
        {u"项目索引"_s, Type::Integer, 0},
        {u"父项索引"_s, Type::Integer, 0},
        {u"图片索引"_s, Type::Integer, 0},
        {u"选中图片索引"_s, Type::Integer, 0},
        {u"展开项目"_s, Type::Logical, 0},
        {u"剪切项目"_s, Type::Logical, 0},
        {u"临时操作"_s, Type::Logical, 0},
        {u"复制索引"_s, Type::Text, 20},
        {u"复制父项"_s, Type::Text, 20},
        {u"项目名称"_s, Type::Text, 30},
        {u"姓名"_s, Type::Text, 30},
        {u"性别"_s, Type::Integer, 0},
        {u"年龄单位"_s, Type::Integer, 0},
        {u"年龄"_s, Type::Text, 20},
        {u"地址标识"_s, Type::Integer, 0},
        {u"地址"_s, Type::Text, 40},
        {u"送检科室"_s, Type::Text, 30},
        {u"描述"_s, Type::Memo, 0},
        {u"诊断"_s, Type::Memo, 0},
        {u"备注"_s, Type::Memo, 0},
        {u"送检医师"_s, Type::Text, 30},
        {u"检查医师"_s, Type::Text, 30},
        {u"时间"_s, Type::DateTime, 0},
        {u"图象"_s, Type::Bytes, 0},
    };
}

QList<FieldDefinition> ExaminationSchema::worklistColumns()
{
    return {
        {u"患者编号"_s, Type::Text, 64},   {u"出生日期"_s, Type::Text, 10}, {u"检查号"_s, Type::Text, 16},
        {u"检查实例号"_s, Type::Text, 64}, {u"原始姓名"_s, Type::Text, 0},
    };
}

void ExaminationSchema::addMissingColumns(SqliteConnection &connection)
{
    const QStringList present = connection.columns(contentTable);
    for (const FieldDefinition &column : worklistColumns()) {
        // Adding a column with a constant default rewrites nothing: the file grows by its schema.
        if (!present.contains(column.name))
            connection.execute(u"ALTER TABLE "_s + quoted(contentTable) + u" ADD COLUMN "_s +
                               columnDefinition(column));
    }
}

// Works on copies of the current fields, so order and types stay the same. The two older names are
// unknown to tableOf and thus land in the content table, like their successors.
QList<FieldDefinition> ExaminationSchema::olderLayoutFields()
{
    QList<FieldDefinition> older;
    for (FieldDefinition field : fields()) {
        if (field.name == u"地址标识"_s)
            continue;
        if (field.name == u"地址"_s)
            field.name = u"住址"_s;
        else if (field.name == u"送检科室"_s)
            field.name = u"科别"_s;
        older.append(field);
    }
    return older;
}

void ExaminationSchema::create(SqliteConnection &connection, const QList<FieldDefinition> &fields)
{
    // Either layout can be passed: the indexes below use only names that both share.
    for (const QString &table : {treeTable, contentTable, pictureTable})
        connection.execute(createTable(table, fields));
    // One row per removed key range, first and last key included.
    connection.execute(u"CREATE TABLE 空位 (起 INTEGER PRIMARY KEY, 止 INTEGER NOT NULL)"_s);
    connection.execute(u"CREATE INDEX "_s + quoted(contentTable + u"_项目编号"_s) + u" ON "_s +
                       quoted(contentTable) + u" ("_s + quoted(u"项目编号"_s) + u")"_s);
    // The name and physician criteria of the search read this index instead of the
    // whole content table.
    QStringList searched;
    for (const QString &name : {u"姓名"_s, u"送检医师"_s, u"检查医师"_s, u"性别"_s})
        searched.append(quoted(name));
    connection.execute(u"CREATE INDEX "_s + quoted(contentTable + u"_检索"_s) + u" ON "_s +
                       quoted(contentTable) + u" ("_s + searched.join(u',') + u")"_s);
    connection.execute(createView(fields));
    SchemaAdditions::add(connection);
    KeywordIndex::create(connection);
}

void ExaminationSchema::addRecordIndex(SqliteConnection &connection)
{
    connection.execute(u"CREATE INDEX IF NOT EXISTS "_s + quoted(recordIndex) + u" ON "_s +
                       quoted(treeTable) + u" ("_s + quoted(recordIdColumn) + u")"_s);
}

bool ExaminationSchema::hasExaminationShape(const SqliteConnection &connection)
{
    // Every field of the current layout except the three the older layout names or lacks.
    static const QSet<QString> layoutDependent{u"地址标识"_s, u"地址"_s, u"送检科室"_s};
    QStringList shared;
    for (const FieldDefinition &field : fields()) {
        if (!layoutDependent.contains(field.name))
            shared.append(field.name);
    }
    const QStringList view = connection.columns(recordView);
    // Address and department count under either name, and the worklist columns are not asked for,
    // so files made before them pass.
    const bool hasAddress = view.contains(u"地址"_s) || view.contains(u"住址"_s);
    const bool hasDepartment = view.contains(u"送检科室"_s) || view.contains(u"科别"_s);
    const QStringList tree = connection.columns(treeTable);
    // The view does not show the record id, so it is looked for in the three tables that are
    // joined on it.
    return containsAll(view, shared) && hasAddress && hasDepartment && containsAll(tree, treeFields) &&
           tree.contains(recordIdColumn) && connection.columns(contentTable).contains(recordIdColumn) &&
           containsAll(connection.columns(pictureTable), {recordIdColumn, u"图象"_s}) &&
           containsAll(connection.columns(gapTable), {u"起"_s, u"止"_s});
}

// A name that is neither in the tree list nor the picture column falls to the content table,
// without a check that the field exists.
QString ExaminationSchema::tableOf(const QString &fieldName)
{
    if (treeFields.contains(fieldName))
        return treeTable;
    if (fieldName == u"图象"_s)
        return pictureTable;
    return contentTable;
}

QString ExaminationSchema::quoted(const QString &identifier)
{
    QString escaped = identifier;
    // A quote inside a name is doubled, as SQL wants: a"b becomes "a""b".
    escaped.replace(u'"', u"\"\""_s);
    return u'"' + escaped + u'"';
}
