#pragma once

#include "core/store/FieldDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

class SqliteConnection;

// How the fields of an examination record lie in the SQLite file.
//
// Renumbering after a delete rewrites every later item, so the tree part of an item
// (position, parent, name, images, expand flag) lives in its own narrow table keyed by the
// position; the texts live in a second table and the picture in a third, both keyed by a
// stable record id that never changes. The view 超声记录 joins them back into the one
// record of 25 fields in their order, which is what "the fields of the database" means to
// field exists, rename field and the upgrade. The tree table stores keys that stay fixed
// when earlier items are deleted; the view turns them into positions (see PositionMap).
class ExaminationSchema final
{
public:
    static const QString treeTable;
    static const QString contentTable;
    static const QString pictureTable;
    static const QString recordView;
    // The key ranges deletes removed (see PositionMap).
    static const QString gapTable;
    // The column joining the three tables; not one of the 25 fields.
    static const QString recordIdColumn;

    // The 25 fields of the current layout, in order.
    static QList<FieldDefinition> fields();
    // The layout before the address kind existed: `科别` in place of `送检科室`, `住址` in
    // place of `地址`, no `地址标识`. Read only by the upgrade (and made by tests).
    static QList<FieldDefinition> olderLayoutFields();

    // Columns of the content table beyond the 25 fields, added to files made before them: the
    // worklist item an examination came from (see WorklistLink). Not part of the record view.
    static QList<FieldDefinition> worklistColumns();
    // Adds to the open file each of those columns it lacks, in the caller's transaction. Other
    // additions to the layout make their own checks: this one looks only at its own columns.
    static void addMissingColumns(SqliteConnection &connection);

    // The index that finds an item by its record id, the identity everything outside the store
    // names an examination by (see ItemKey): one step of the schema additions.
    static const QString recordIndex;
    static void addRecordIndex(SqliteConnection &connection);

    // Creates the tables, the index and the view for these fields in an empty file.
    static void create(SqliteConnection &connection, const QList<FieldDefinition> &fields);

    // Whether the file has the tables and view of an examination database, of the current
    // or the older layout. Reads nothing but the schema.
    static bool hasExaminationShape(const SqliteConnection &connection);

    // The table holding a field of that name, by the same rule create() uses.
    static QString tableOf(const QString &fieldName);

    static QString quoted(const QString &identifier);
};
