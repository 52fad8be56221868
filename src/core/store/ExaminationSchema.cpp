#include "core/store/ExaminationSchema.h"

#include "core/store/SqliteConnection.h"

#include <QSet>

const QString ExaminationSchema::treeTable = QStringLiteral("项目树");
const QString ExaminationSchema::contentTable = QStringLiteral("检查内容");
const QString ExaminationSchema::pictureTable = QStringLiteral("检查图象");
const QString ExaminationSchema::recordView = QStringLiteral("超声记录");
const QString ExaminationSchema::recordIdColumn = QStringLiteral("记录");
const QString ExaminationSchema::gapTable = QStringLiteral("空位");

namespace
{

using Type = FieldDefinition::Type;

const QStringList treeFields{QStringLiteral("项目索引"), QStringLiteral("父项索引"),
                             QStringLiteral("图片索引"), QStringLiteral("选中图片索引"),
                             QStringLiteral("展开项目"), QStringLiteral("项目名称")};

QString columnType(const FieldDefinition &field)
{
    switch (field.type) {
    case Type::Integer:
    case Type::Logical:
        return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case Type::Text:
    case Type::Memo:
        return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case Type::DateTime:
        return QStringLiteral("TEXT");
    case Type::Bytes:
        return QStringLiteral("BLOB");
    }
    return {};
}

QString columnDefinition(const FieldDefinition &field)
{
    if (field.name == QStringLiteral("项目索引"))
        return ExaminationSchema::quoted(field.name) + QStringLiteral(" INTEGER PRIMARY KEY");
    return ExaminationSchema::quoted(field.name) + u' ' + columnType(field);
}

QString tableAlias(const QString &table)
{
    if (table == ExaminationSchema::treeTable)
        return QStringLiteral("t");
    if (table == ExaminationSchema::pictureTable)
        return QStringLiteral("p");
    return QStringLiteral("c");
}

QString createTable(const QString &table, const QList<FieldDefinition> &fields)
{
    const QString id = ExaminationSchema::quoted(ExaminationSchema::recordIdColumn);
    QStringList columns;
    if (table != ExaminationSchema::treeTable)
        columns.append(id + QStringLiteral(" INTEGER PRIMARY KEY"));
    for (const FieldDefinition &field : fields) {
        if (ExaminationSchema::tableOf(field.name) == table)
            columns.append(columnDefinition(field));
    }
    if (table == ExaminationSchema::treeTable)
        columns.append(id + QStringLiteral(" INTEGER NOT NULL"));
    return QStringLiteral("CREATE TABLE ") + ExaminationSchema::quoted(table) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// A stored key less the keys removed below it: the item's position.
QString positionOf(const QString &key)
{
    return QStringLiteral("%1 - coalesce((SELECT sum(h.止 - h.起 + 1) FROM 空位 h WHERE h.止 < %1), 0)")
        .arg(key);
}

QString viewColumn(const FieldDefinition &field)
{
    if (field.name == QStringLiteral("项目索引"))
        return positionOf(QStringLiteral("t.项目索引")) + QStringLiteral(" AS 项目索引");
    if (field.name == QStringLiteral("父项索引"))
        return QStringLiteral("CASE WHEN t.父项索引 < 0 THEN t.父项索引 ELSE ") +
               positionOf(QStringLiteral("t.父项索引")) + QStringLiteral(" END AS 父项索引");
    return tableAlias(ExaminationSchema::tableOf(field.name)) + u'.' + ExaminationSchema::quoted(field.name);
}

QString createView(const QList<FieldDefinition> &fields)
{
    QStringList columns;
    for (const FieldDefinition &field : fields)
        columns.append(viewColumn(field));
    const QString id = ExaminationSchema::quoted(ExaminationSchema::recordIdColumn);
    return QStringLiteral("CREATE VIEW ") + ExaminationSchema::quoted(ExaminationSchema::recordView) +
           QStringLiteral(" AS SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           ExaminationSchema::quoted(ExaminationSchema::treeTable) + QStringLiteral(" t JOIN ") +
           ExaminationSchema::quoted(ExaminationSchema::contentTable) + QStringLiteral(" c ON c.") + id +
           QStringLiteral(" = t.") + id + QStringLiteral(" LEFT JOIN ") +
           ExaminationSchema::quoted(ExaminationSchema::pictureTable) + QStringLiteral(" p ON p.") + id +
           QStringLiteral(" = t.") + id;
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

QList<FieldDefinition> ExaminationSchema::fields()
{
    return {
        {QStringLiteral("项目编号"), Type::Integer, 0},
        {QStringLiteral("项目索引"), Type::Integer, 0},
        {QStringLiteral("父项索引"), Type::Integer, 0},
        {QStringLiteral("图片索引"), Type::Integer, 0},
        {QStringLiteral("选中图片索引"), Type::Integer, 0},
        {QStringLiteral("展开项目"), Type::Logical, 0},
        {QStringLiteral("剪切项目"), Type::Logical, 0},
        {QStringLiteral("临时操作"), Type::Logical, 0},
        {QStringLiteral("复制索引"), Type::Text, 20},
        {QStringLiteral("复制父项"), Type::Text, 20},
        {QStringLiteral("项目名称"), Type::Text, 30},
        {QStringLiteral("姓名"), Type::Text, 30},
        {QStringLiteral("性别"), Type::Integer, 0},
        {QStringLiteral("年龄单位"), Type::Integer, 0},
        {QStringLiteral("年龄"), Type::Text, 20},
        {QStringLiteral("地址标识"), Type::Integer, 0},
        {QStringLiteral("地址"), Type::Text, 40},
        {QStringLiteral("送检科室"), Type::Text, 30},
        {QStringLiteral("描述"), Type::Memo, 0},
        {QStringLiteral("诊断"), Type::Memo, 0},
        {QStringLiteral("备注"), Type::Memo, 0},
        {QStringLiteral("送检医师"), Type::Text, 30},
        {QStringLiteral("检查医师"), Type::Text, 30},
        {QStringLiteral("时间"), Type::DateTime, 0},
        {QStringLiteral("图象"), Type::Bytes, 0},
    };
}

QList<FieldDefinition> ExaminationSchema::olderLayoutFields()
{
    QList<FieldDefinition> older;
    for (FieldDefinition field : fields()) {
        if (field.name == QStringLiteral("地址标识"))
            continue;
        if (field.name == QStringLiteral("地址"))
            field.name = QStringLiteral("住址");
        else if (field.name == QStringLiteral("送检科室"))
            field.name = QStringLiteral("科别");
        older.append(field);
    }
    return older;
}

void ExaminationSchema::create(SqliteConnection &connection, const QList<FieldDefinition> &fields)
{
    for (const QString &table : {treeTable, contentTable, pictureTable})
        connection.execute(createTable(table, fields));
    connection.execute(QStringLiteral("CREATE TABLE 空位 (起 INTEGER PRIMARY KEY, 止 INTEGER NOT NULL)"));
    connection.execute(QStringLiteral("CREATE INDEX ") + quoted(contentTable + QStringLiteral("_项目编号")) +
                       QStringLiteral(" ON ") + quoted(contentTable) + QStringLiteral(" (") +
                       quoted(QStringLiteral("项目编号")) + QStringLiteral(")"));
    // The name and physician criteria of the search read this index instead of the
    // whole content table.
    QStringList searched;
    for (const QString &name : {QStringLiteral("姓名"), QStringLiteral("送检医师"),
                                QStringLiteral("检查医师"), QStringLiteral("性别")})
        searched.append(quoted(name));
    connection.execute(QStringLiteral("CREATE INDEX ") + quoted(contentTable + QStringLiteral("_检索")) +
                       QStringLiteral(" ON ") + quoted(contentTable) + QStringLiteral(" (") +
                       searched.join(u',') + QStringLiteral(")"));
    connection.execute(createView(fields));
}

bool ExaminationSchema::hasExaminationShape(const SqliteConnection &connection)
{
    // Every field of the current layout except the three the older layout names or lacks.
    static const QSet<QString> layoutDependent{QStringLiteral("地址标识"), QStringLiteral("地址"),
                                               QStringLiteral("送检科室")};
    QStringList shared;
    for (const FieldDefinition &field : fields()) {
        if (!layoutDependent.contains(field.name))
            shared.append(field.name);
    }
    const QStringList view = connection.columns(recordView);
    const bool hasAddress = view.contains(QStringLiteral("地址")) || view.contains(QStringLiteral("住址"));
    const bool hasDepartment =
        view.contains(QStringLiteral("送检科室")) || view.contains(QStringLiteral("科别"));
    const QStringList tree = connection.columns(treeTable);
    return containsAll(view, shared) && hasAddress && hasDepartment && containsAll(tree, treeFields) &&
           tree.contains(recordIdColumn) && connection.columns(contentTable).contains(recordIdColumn) &&
           containsAll(connection.columns(pictureTable), {recordIdColumn, QStringLiteral("图象")}) &&
           containsAll(connection.columns(gapTable), {QStringLiteral("起"), QStringLiteral("止")});
}

QString ExaminationSchema::tableOf(const QString &fieldName)
{
    if (treeFields.contains(fieldName))
        return treeTable;
    if (fieldName == QStringLiteral("图象"))
        return pictureTable;
    return contentTable;
}

QString ExaminationSchema::quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}
