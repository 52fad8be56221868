/*
 * Answers for the tree of examinations by SQL over one table, working out folders, counts and row
 * positions from exam_time. Readings pass through reading() and record changes through changing();
 * both need a connected link, so open() comes first, and both turn a PgError into the text in
 * m_error and an empty result. changing() adds the transaction and the announcement, while audit()
 * runs a transaction without one and setExpanded() writes only the station's flags. Deleting sets
 * deleted_at, which hides a row from the tree and its counts until restoreFromBin() clears it or
 * purgeBin() removes the row.
 */
#include "core/store/postgres/PostgresRecordStore.h"

#include "core/platform/Clock.h"
#include "core/search/RecordSearch.h"
#include "core/store/ItemNames.h"
#include "core/store/StoreTexts.h"
#include "core/store/postgres/FoldedSearchText.h"
#include "core/store/postgres/PgError.h"
#include "core/store/postgres/PgTransaction.h"
#include "core/store/postgres/PostgresAudit.h"
#include "core/store/postgres/PostgresExport.h"
#include "core/store/postgres/PostgresSearch.h"
#include "core/store/postgres/PostgresTexts.h"
#include "core/text/TextNormalise.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace
{

// The Qt and the SQL pattern describe the same text, such as 2018-06-16T09:30:00. Times are sent
// with the first and parsed back from the second, so changing one without the other makes parsed
// times invalid.
const QString timeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;
const char *const timeText = "to_char(exam_time, 'YYYY-MM-DD\"T\"HH24:MI:SS')";

// The examination as a save stores it: names and short fields without spaces.
Examination normalised(Examination e)
{
    e.name = withoutSpaces(e.name);
    e.age = withoutSpaces(e.age);
    e.address = withoutSpaces(e.address);
    e.department = withoutSpaces(e.department);
    e.referringPhysician = withoutSpaces(e.referringPhysician);
    e.examiningPhysician = withoutSpaces(e.examiningPhysician);
    // Cuts the time to whole seconds, the precision of timeFormat: 09:30:00.750 loses 750 ms and
    // becomes 09:30:00.
    e.time = e.time.addMSecs(-e.time.time().msec());
    return e;
}

// Inserts one examination; its id, or nothing when one of the same source and number is there.
std::optional<qint64> insert(PgConnection &connection, const Examination &examination,
                             const QString &sourceFile = {}, int sourceNumber = 0)
{
    // The columns, the search text and the word arrays are all built from the normalised copy, so
    // a search works on the same text the row holds.
    const Examination e = normalised(examination);
    PgParams params;
    // The order of these calls is the numbering of the SQL parameters: name is $1, the time $13,
    // the search text $20, the source $21 and $22, the two word arrays $23 and $24. A new column
    // must be added at the same place in the calls, the column list and the VALUES.
    params.add(e.name).add(e.sex).add(e.ageUnit).add(e.age).add(e.addressKind).add(e.address);
    params.add(e.department).add(e.findings).add(e.impression).add(e.remarks);
    params.add(e.referringPhysician).add(e.examiningPhysician).add(e.time.toString(timeFormat));
    params.addBytes(e.picture).add(e.worklist.patientId).add(e.worklist.birthDate);
    params.add(e.worklist.accessionNumber).add(e.worklist.studyInstanceUid).add(e.worklist.personName);
    const QString searchText = FoldedSearchText::of(e, ItemNames::examination(e.time.date(), e.name));
    params.add(searchText);
    // Without a source file both source columns are NULL and sourceNumber is ignored. Two nulls
    // are needed, or the word arrays after them would slip from $23 and $24.
    if (sourceFile.isEmpty())
        params.addNull().addNull();
    else
        params.add(sourceFile).add(sourceNumber);
    params.add(FoldedSearchText::words(searchText)).add(FoldedSearchText::words(e.name));
    const PgResult row = connection.exec(
        "INSERT INTO examination (name, sex, age_unit, age, address_kind, address, department, findings, "
        "impression, remarks, referring_physician, examining_physician, exam_time, picture, patient_id, "
        "birth_date, accession_number, study_instance_uid, person_name, search_text, source_file, "
        "source_number, words, name_words) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, "
        "$13::timestamp, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23::bigint[], $24::bigint[]) "
        "ON CONFLICT ON CONSTRAINT examination_source DO NOTHING RETURNING id",
        params);
    // DO NOTHING makes RETURNING yield no row on a conflict, so zero rows means the examination
    // was imported before. It is not an error, and the transaction stays usable for the rest of a
    // batch.
    if (row.rows() == 0)
        return std::nullopt;
    return row.integer64(0, 0);
}

// The days a year or month covers, [first, end).
struct Span {
    // A null first day marks the absence of a span; end is the first day no longer covered.
    QDate first;
    QDate end;
    bool isValid() const { return first.isValid(); }
};

// Gives the bounds that the queries compare exam_time with. The open end takes in the whole last
// day without naming its last moment: December 2018 is [2018-12-01, 2019-01-01). An examination's
// key, or a year or month that makes no valid date, such as month 13, gives an invalid span, which
// callers must test before using the days.
Span spanOf(const ItemKey &key)
{
    if (key.kind == ItemKey::Kind::Year && QDate(key.year, 1, 1).isValid())
        return {QDate(key.year, 1, 1), QDate(key.year + 1, 1, 1)};
    if (key.kind == ItemKey::Kind::Month && QDate(key.year, key.month, 1).isValid())
        return {QDate(key.year, key.month, 1), QDate(key.year, key.month, 1).addMonths(1)};
    return {};
}

// The tree positions of a year, of a month of it and of an examination of that month, counted
// from the examinations and the distinct years and months before each: the tree is derived,
// not stored.
struct Positions {
    int year = -1;
    int month = -1;
    int examination = -1;
};

// A position is the number of rows shown above, folders included, counted from 0. Take two
// examinations in May 2017, one in March 2018 and two in June 2018. The rows are 2017 at 0, May at
// 1, its examinations at 2 and 3, 2018 at 4, March at 5, its examination at 6, June at 7 and its
// examinations at 8 and 9.
Positions positionsOf(PgConnection &connection, const QDate &date, const QDateTime &time = {}, qint64 id = 0)
{
    const QDate yearStart(date.year(), 1, 1);
    const QDate monthStart(date.year(), date.month(), 1);
    PgParams params;
    params.add(yearStart).add(monthStart);
    // For a folder no time is given, so the month's start stands in and only the year and month
    // positions mean anything. For an examination the pair of time and id orders those of the same
    // second, as readTree() does.
    params.add(time.isValid() ? time.toString(timeFormat) : monthStart.toString(Qt::ISODate)).add(id);
    // One pass over the table gives all six counts. The WHERE drops rows later than $3, which no
    // filter could count, because the year's start, the month's start and $3 never decrease in
    // that order.
    const PgResult row =
        connection.exec("SELECT count(*) FILTER (WHERE exam_time < $1::date), "
                        "count(DISTINCT date_trunc('year', exam_time)) FILTER (WHERE exam_time < $1::date), "
                        "count(DISTINCT date_trunc('month', exam_time)) FILTER (WHERE exam_time < $1::date), "
                        "count(*) FILTER (WHERE exam_time < $2::date), "
                        "count(DISTINCT date_trunc('month', exam_time)) FILTER (WHERE exam_time < $2::date), "
                        "count(*) FILTER (WHERE (exam_time, id) < ($3::timestamp, $4::bigint)) "
                        "FROM examination WHERE deleted_at IS NULL AND exam_time <= $3::timestamp",
                        params);
    const auto n = [&row](int column) { return int(row.integer64(0, column)); };
    const int yearsBefore = n(1);
    Positions p;
    // For 2018 in the example: 2 examinations, 1 year and 2017's 1 month come before it, which
    // gives 4.
    p.year = n(0) + yearsBefore + n(2);
    // The added 1 is the month's own year row. June 2018: 3 examinations, 1 earlier year, its own
    // year and 2 earlier months give 7.
    p.month = n(3) + yearsBefore + 1 + n(4);
    // Both the year row and the month row stand above the examination, hence 1 twice. The second
    // one of June 2018: 4 + 1 + 1 + 2 + 1 = 9.
    p.examination = n(5) + yearsBefore + 1 + n(4) + 1;
    return p;
}

// Any value other than Male gets the female image; there is no third one for an unexpected number.
int examinationImage(int sex)
{
    return sex == Examination::Male ? ItemImage::male : ItemImage::female;
}

// A folder exists only through its examinations, so this is the test of whether a year or month is
// in the tree. The server sends a boolean as the text "t" or "f".
bool hasExaminations(PgConnection &connection, const Span &span)
{
    PgParams params;
    params.add(span.first).add(span.end);
    return connection
               .exec("SELECT EXISTS (SELECT 1 FROM examination WHERE deleted_at IS NULL "
                     "AND exam_time >= $1::date AND exam_time < $2::date)",
                     params)
               .text(0, 0) == u"t"_s;
}

} // namespace

PostgresRecordStore::PostgresRecordStore(const QString &stationFolder, QObject *parent)
    : RecordStore(parent), m_stationFolder(stationFolder)
{
    // The link's signals are passed on as the store's own, so users of a RecordStore need not know
    // of the link.
    connect(&m_link, &ServerLink::changedElsewhere, this, &RecordStore::changedElsewhere);
    connect(&m_link, &ServerLink::connectionLost, this, &RecordStore::connectionLost);
    connect(&m_link, &ServerLink::connectionRestored, this, &RecordStore::connectionRestored);
}

bool PostgresRecordStore::open(const QString &address, const QString &password)
{
    // The link answers with the error text, and an empty text means success. On failure the
    // audited address and the flags keep their earlier values.
    m_error = m_link.open(address, password);
    if (!m_error.isEmpty())
        return false;
    // A password written into the address never reaches the audit rows.
    QUrl url(address.trimmed());
    m_auditedAddress =
        url.isValid() && !url.scheme().isEmpty() ? url.toString(QUrl::RemovePassword) : address.trimmed();
    m_flags.load(m_stationFolder);
    return true;
}

void PostgresRecordStore::close()
{
    m_link.close();
}

bool PostgresRecordStore::isOpen() const
{
    return m_link.isOpen();
}

// Must come before any use of m_link.connection(). It also tells two failures apart for the user:
// an open store whose server is out of reach at the moment, and a store that is closed.
bool PostgresRecordStore::ready() const
{
    if (m_link.isConnected())
        return true;
    m_error = m_link.isOpen() ? PostgresTexts::notConnected : StoreTexts::databaseClosed;
    return false;
}

// The link looks at the error first. When it takes it for a lost connection, the user reads that
// instead of the caller's text with the server's message.
void PostgresRecordStore::failed(const PgError &error, const QString &text) const
{
    m_error = m_link.noticeFailure(error) ? PostgresTexts::notConnected
                                          : PostgresTexts::withDetail(text, error.message());
}

// An empty result has two meanings: the reading failed and m_error says why, or the callback found
// nothing and m_error still holds whatever was there before. A caller that must tell them apart
// clears m_error first, as setExpanded() does.
template <typename T, typename Read> std::optional<T> PostgresRecordStore::reading(const Read &read) const
{
    if (!ready())
        return std::nullopt;
    try {
        std::optional<T> result = read(m_link.connection());
        m_link.readNotifications();
        return result;
    } catch (const PgError &error) {
        failed(error, PostgresTexts::notRead);
        return std::nullopt;
    }
}

template <typename T, typename Change> std::optional<T> PostgresRecordStore::changing(const Change &change)
{
    if (!ready())
        return std::nullopt;
    try {
        PgTransaction transaction(m_link.connection());
        std::optional<T> result = change(m_link.connection());
        // A callback that returns nothing leaves before the announcement and the commit. One that
        // changed no rows but returns a value, such as a count of 0, is still committed and
        // announced.
        if (!result)
            return std::nullopt;
        // Announced inside the transaction: PostgreSQL delivers a NOTIFY only at commit, so the
        // other stations hear of the change when they can already read it, and hear nothing if it
        // is rolled back.
        m_link.announceChange();
        transaction.commit();
        m_link.readNotifications();
        return result;
    } catch (const PgError &error) {
        failed(error, PostgresTexts::notWritten);
        return std::nullopt;
    }
}

// The order by time and id brings the examinations of a month together, so one pass is enough: a
// folder row is added whenever the year or month differs from the row before. positionsOf() counts
// in this same order, and the two must stay alike or single rows would land in the wrong place.
std::optional<TreeRows> PostgresRecordStore::readTree() const
{
    return reading<TreeRows>([this](PgConnection &connection) -> std::optional<TreeRows> {
        const PgResult rows = connection.exec("SELECT id, exam_time, name, sex FROM examination "
                                              "WHERE deleted_at IS NULL ORDER BY exam_time, id");
        TreeRows tree;
        int year = -1, month = -1, yearPosition = -1, monthPosition = -1;
        // Returns the index of the row just added, which the rows below it use as their parent.
        // Folders carry record id 0, and a year has parent -1.
        const auto folder = [this, &tree](int parent, const QString &name, bool expanded) {
            const int image = expanded ? ItemImage::openFolder : ItemImage::closedFolder;
            tree.append(parent, name.toUtf8(), image, image + 1, expanded, 0);
            return tree.size() - 1;
        };
        for (int row = 0; row < rows.rows(); ++row) {
            // "2018-06-16 09:30:00"
            const QByteArrayView time = rows.raw(row, 1);
            // The slices rely on the fixed places of the ISO form: 0 to 3 for the year, 5 and 6
            // for the month, 8 and 9 for the day.
            const int y = time.first(4).toInt();
            const int m = time.sliced(5, 2).toInt();
            if (y != year) {
                year = y;
                // Without this reset, June 2018 directly after June 2017 would look like the same
                // month and its examinations would go under the 2017 folder.
                month = -1;
                yearPosition = folder(-1, ItemNames::yearName(y), m_flags.isExpanded(y));
            }
            if (m != month) {
                month = m;
                monthPosition = folder(yearPosition, ItemNames::monthName(m), m_flags.isExpanded(y, m));
            }
            // Going through a number drops the leading zero, so day 06 shows as 6. record() takes
            // the same label from ItemNames::examination(), so a change to the form of the label
            // concerns both places.
            QByteArray name = QByteArray::number(time.sliced(8, 2).toInt());
            name += QString(QChar(ItemNames::daySeparator)).toUtf8();
            name += rows.raw(row, 2);
            const int image = examinationImage(rows.integer(row, 3));
            tree.append(monthPosition, name, image, image + 1, false, rows.integer64(row, 0));
        }
        return tree;
    });
}

// Counts the rows readTree() would give, folders included: five examinations in two years and
// three months make 10. date_trunc('month') keeps the year, so June 2017 and June 2018 count as
// two. A failed reading also gives 0, with the reason in lastError().
int PostgresRecordStore::recordCount() const
{
    return reading<int>([](PgConnection &connection) {
               return std::optional(
                   int(connection
                           .exec("SELECT count(*) + count(DISTINCT date_trunc('year', exam_time)) + "
                                 "count(DISTINCT date_trunc('month', exam_time)) FROM examination "
                                 "WHERE deleted_at IS NULL")
                           .integer64(0, 0)));
           })
        .value_or(0);
}

std::optional<ItemRow> PostgresRecordStore::folderRow(PgConnection &connection, const ItemKey &key) const
{
    const Span span = spanOf(key);
    // Once the last examination of a month is in the bin, the folder is gone from the tree, though
    // its expand flag may still be stored.
    if (!span.isValid() || !hasExaminations(connection, span))
        return std::nullopt;
    const Positions p = positionsOf(connection, span.first);
    const bool isYear = key.kind == ItemKey::Kind::Year;
    // In the flags, month 0 stands for the year itself.
    const bool expanded = m_flags.isExpanded(key.year, isYear ? 0 : key.month);
    const int image = expanded ? ItemImage::openFolder : ItemImage::closedFolder;
    return ItemRow{isYear ? p.year : p.month,
                   isYear ? -1 : p.year,
                   isYear ? ItemNames::yearName(key.year) : ItemNames::monthName(key.month),
                   image,
                   image + 1,
                   expanded,
                   0};
}

std::optional<ItemRow> PostgresRecordStore::item(const ItemKey &key) const
{
    // An examination's row comes from the full record, picture included; a folder's row needs only
    // the counts.
    if (key.isExamination()) {
        const auto found = record(key);
        return found ? std::optional(found->item) : std::nullopt;
    }
    return reading<ItemRow>([&](PgConnection &connection) { return folderRow(connection, key); });
}

std::optional<ExaminationRecord> PostgresRecordStore::record(const ItemKey &key) const
{
    if (!key.isExamination())
        return std::nullopt;
    return reading<ExaminationRecord>([&](PgConnection &connection) -> std::optional<ExaminationRecord> {
        PgParams params;
        params.add(key.record);
        // The fields below are read by column number, 0 for the id to 19 for the person's name, so
        // a column added in the middle of this list shifts all that follow it.
        const PgResult row = connection.exec(
            (QByteArray("SELECT id, name, sex, age_unit, age, address_kind, address, department, findings, "
                        "impression, remarks, referring_physician, examining_physician, ") +
             timeText +
             ", picture, patient_id, birth_date::text, accession_number, study_instance_uid, person_name "
             "FROM examination WHERE id = $1 AND deleted_at IS NULL")
                .constData(),
            params);
        if (row.rows() == 0)
            return std::nullopt;
        ExaminationRecord record;
        record.number = int(row.integer64(0, 0));
        Examination &e = record.examination;
        e.name = row.text(0, 1);
        e.sex = row.integer(0, 2);
        e.ageUnit = row.integer(0, 3);
        e.age = row.text(0, 4);
        e.addressKind = row.integer(0, 5);
        e.address = row.text(0, 6);
        e.department = row.text(0, 7);
        e.findings = row.text(0, 8);
        e.impression = row.text(0, 9);
        e.remarks = row.text(0, 10);
        e.referringPhysician = row.text(0, 11);
        e.examiningPhysician = row.text(0, 12);
        e.time = QDateTime::fromString(row.text(0, 13), timeFormat);
        e.picture = row.bytes(0, 14);
        e.worklist.patientId = row.text(0, 15);
        e.worklist.birthDate = QDate::fromString(row.text(0, 16), Qt::ISODate);
        e.worklist.accessionNumber = row.text(0, 17);
        e.worklist.studyInstanceUid = row.text(0, 18);
        e.worklist.personName = row.text(0, 19);
        // The id goes along with the time, so that two examinations of the same second get
        // different positions.
        const Positions p = positionsOf(connection, e.time.date(), e.time, key.record);
        const int image = examinationImage(e.sex);
        record.item =
            ItemRow{p.examination, p.month,   ItemNames::examination(e.time.date(), e.name), image, image + 1,
                    false,         key.record};
        return record;
    });
}

std::optional<SaveResult> PostgresRecordStore::save(const Examination &examination, bool queueForPacs)
{
    // Refused before the transaction starts: without a time the examination would have no year,
    // month or position in the tree.
    if (!examination.time.isValid()) {
        m_error = PostgresTexts::noTime;
        return std::nullopt;
    }
    return changing<SaveResult>([&](PgConnection &connection) -> std::optional<SaveResult> {
        const auto id = insert(connection, examination);
        if (!id)
            return std::nullopt;
        // The audit row and the outbox entry are written in the transaction of the insert, so they
        // are kept or dropped together with it. A save is audited under the examining physician of
        // the examination, where the other changes use m_physician.
        PostgresAudit::append(connection, m_auditedAddress, withoutSpaces(examination.examiningPhysician),
                              AuditTrail::Action::save, {{int(*id), withoutSpaces(examination.name)}});
        if (queueForPacs)
            PostgresPacsQueue::queue(connection, *id, !examination.picture.isEmpty());
        return SaveResult{ItemKey::ofExamination(*id), {}};
    });
}

std::optional<int> PostgresRecordStore::importBatch(const QString &sourceFile,
                                                    const QList<ImportedExamination> &batch)
{
    // Every time is checked before the first insert, so one examination without a time refuses the
    // whole batch and nothing of it is written.
    for (const ImportedExamination &imported : batch) {
        if (!imported.examination.time.isValid()) {
            m_error = PostgresTexts::noTime;
            return std::nullopt;
        }
    }
    return changing<int>([&](PgConnection &connection) {
        int inserted = 0;
        for (const ImportedExamination &imported : batch) {
            // An examination already there is passed over without being counted: a batch of 100
            // with 40 imported earlier returns 60. Repeating a batch therefore returns 0, which is
            // a success.
            if (insert(connection, imported.examination, sourceFile, imported.sourceNumber))
                ++inserted;
        }
        return std::optional(inserted);
    });
}

std::optional<qint64> PostgresRecordStore::importedCount(const QString &sourceFile) const
{
    return reading<qint64>([&](PgConnection &connection) {
        PgParams params;
        params.add(sourceFile);
        return std::optional(
            connection
                .exec("SELECT count(*) FROM examination WHERE source_file = $1 AND deleted_at IS NULL",
                      params)
                .integer64(0, 0));
    });
}

std::optional<DeleteResult> PostgresRecordStore::deleteItem(const ItemKey &key)
{
    const auto result = changing<DeleteResult>([&](PgConnection &connection) -> std::optional<DeleteResult> {
        PgParams params;
        params.add(Clock::now().toString(timeFormat));
        // An empty result, to be filled by whichever of the two updates runs.
        PgResult changed(nullptr);
        if (key.isExamination()) {
            params.add(key.record);
            changed = connection.exec("UPDATE examination SET deleted_at = $1::timestamp "
                                      "WHERE id = $2 AND deleted_at IS NULL RETURNING id, name",
                                      params);
        } else {
            const Span span = spanOf(key);
            // A key that names no valid year or month is reported as gone with nothing deleted,
            // not as a failure.
            if (!span.isValid())
                return DeleteResult{0, true};
            params.add(span.first).add(span.end);
            changed =
                connection.exec("UPDATE examination SET deleted_at = $1::timestamp WHERE deleted_at IS NULL "
                                "AND exam_time >= $2::date AND exam_time < $3::date RETURNING id, name",
                                params);
        }
        // RETURNING lists exactly the rows this statement changed, so examinations already in the
        // bin are not audited again.
        PostgresAudit::append(connection, m_auditedAddress, m_physician, AuditTrail::Action::remove,
                              PostgresAudit::subjectsOf(changed));
        // Gone means that no row was left to delete, for instance because another station was
        // faster. A month with 12 examinations gives 12 and not gone.
        return DeleteResult{changed.affected(), changed.affected() == 0};
    });
    // What held the deleted item goes back to closed, as in the room's file; this station's own
    // choice, written after the change is in.
    if (result && !result->gone && key.kind == ItemKey::Kind::Year)
        m_flags.closeYear(key.year);
    else if (result && !result->gone && key.kind == ItemKey::Kind::Month) {
        // Deleting June 2018 closes both the flag of (2018, 6) and that of the year, (2018, 0). If
        // examinations come back to that month, its folder appears closed.
        m_flags.set(key.year, key.month, false);
        m_flags.set(key.year, 0, false);
    }
    return result;
}

std::optional<QList<BinEntry>> PostgresRecordStore::binEntries() const
{
    return reading<QList<BinEntry>>([](PgConnection &connection) {
        // Latest deletions first. Examinations deleted together with their month or year share one
        // deleted_at, and the id gives them a fixed order.
        const PgResult rows = connection.exec(
            (QByteArray("SELECT id, to_char(deleted_at, 'YYYY-MM-DD\"T\"HH24:MI:SS'), name, ") + timeText +
             " FROM examination WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC, id")
                .constData());
        QList<BinEntry> entries;
        for (int row = 0; row < rows.rows(); ++row) {
            BinEntry entry;
            entry.id = rows.integer64(row, 0);
            entry.deletedAt = QDateTime::fromString(rows.text(row, 1), timeFormat);
            entry.number = int(entry.id);
            entry.name = rows.text(row, 2);
            entry.time = QDateTime::fromString(rows.text(row, 3), timeFormat);
            entry.itemName = ItemNames::examination(entry.time.date(), entry.name);
            entries.append(entry);
        }
        return std::optional(entries);
    });
}

std::optional<int> PostgresRecordStore::restoreFromBin(const QList<qint64> &entries)
{
    return changing<int>([&](PgConnection &connection) {
        QStringList ids;
        for (const qint64 id : entries)
            ids.append(QString::number(id));
        PgParams params;
        // The ids travel as one array parameter in PostgreSQL's text form, such as {4,17,23}. An
        // empty list becomes {}, which matches no row.
        params.add(u'{' + ids.join(u',') + u'}');
        // The test of deleted_at leaves out entries that another station has restored or purged
        // meanwhile, so three ids of which one is already back return 2. Clearing the column is
        // enough to put an examination back, as its place follows from its time.
        const PgResult restored = connection.exec("UPDATE examination SET deleted_at = NULL "
                                                  "WHERE id = ANY ($1::bigint[]) AND deleted_at IS NOT NULL "
                                                  "RETURNING id, name",
                                                  params);
        PostgresAudit::append(connection, m_auditedAddress, m_physician, AuditTrail::Action::restoreFromBin,
                              PostgresAudit::subjectsOf(restored));
        return std::optional(restored.affected());
    });
}

std::optional<int> PostgresRecordStore::purgeBin(const QDateTime &before)
{
    return changing<int>([&](PgConnection &connection) {
        PgParams params;
        params.add(before.toString(timeFormat));
        // Comparing NULL with a time is never true, so examinations that are not in the bin cannot
        // match. One deleted at exactly the given time stays. RETURNING hands over the names for
        // the audit, which can no longer be read once the rows are deleted.
        const PgResult purged = connection.exec(
            "DELETE FROM examination WHERE deleted_at < $1::timestamp RETURNING id, name", params);
        PostgresAudit::append(connection, m_auditedAddress, m_physician, AuditTrail::Action::purge,
                              PostgresAudit::subjectsOf(purged));
        return std::optional(purged.affected());
    });
}

std::optional<ItemRow> PostgresRecordStore::setExpanded(const ItemKey &key, bool expanded)
{
    // An older error text left here would be taken below for the reason why item() found nothing.
    m_error.clear();
    if (key.isExamination() || !item(key)) {
        // Gone, unless the reading itself failed and said why.
        if (m_error.isEmpty())
            m_error = StoreTexts::examinationGone;
        return std::nullopt;
    }
    // The flag goes to this station's own storage, outside any transaction, and the other stations
    // are not told.
    if (!m_flags.set(key.year, key.kind == ItemKey::Kind::Year ? 0 : key.month, expanded)) {
        m_error = PostgresTexts::stationNotWritten;
        return std::nullopt;
    }
    // Read again after the flag is set, so the row returned carries the new folder image.
    return item(key);
}

// Counts the examinations of the same calendar day, the given one included: for 2018-06-16 09:30
// all from midnight up to, but not including, midnight of the 17th. If the examination is deleted
// or missing, the join is empty and the 0 becomes countFailed.
int PostgresRecordStore::dayCount(const ItemKey &examination) const
{
    if (!examination.isExamination())
        return countFailed;
    return reading<int>([&](PgConnection &connection) -> std::optional<int> {
               PgParams params;
               params.add(examination.record);
               const PgResult row = connection.exec(
                   "SELECT count(*) FROM examination e, examination d WHERE d.id = $1 AND d.deleted_at IS "
                   "NULL "
                   "AND e.deleted_at IS NULL AND e.exam_time >= date_trunc('day', d.exam_time) "
                   "AND e.exam_time < date_trunc('day', d.exam_time) + interval '1 day'",
                   params);
               const int count = int(row.integer64(0, 0));
               return count > 0 ? count : countFailed;
           })
        .value_or(countFailed);
}

int PostgresRecordStore::countIn(const ItemKey &key) const
{
    const Span span = spanOf(key);
    if (!span.isValid())
        return countFailed;
    return reading<int>([&](PgConnection &connection) -> std::optional<int> {
               PgParams params;
               params.add(span.first).add(span.end);
               const int count = int(connection
                                         .exec("SELECT count(*) FROM examination WHERE deleted_at IS NULL "
                                               "AND exam_time >= $1::date AND exam_time < $2::date",
                                               params)
                                         .integer64(0, 0));
               // A year or month without examinations is not in the tree, so 0 is answered like a
               // failure.
               return count > 0 ? count : countFailed;
           })
        .value_or(countFailed);
}

int PostgresRecordStore::monthCount(const ItemKey &month) const
{
    // countIn() would count a year's key as well, so the kind is checked here to keep a year's
    // total from passing for a month's.
    return month.kind == ItemKey::Kind::Month ? countIn(month) : countFailed;
}

int PostgresRecordStore::yearCount(const ItemKey &year) const
{
    return year.kind == ItemKey::Kind::Year ? countIn(year) : countFailed;
}

std::optional<QList<SearchResult>> PostgresRecordStore::search(const SearchCriteria &criteria) const
{
    const SearchCriteria c = criteria.normalised();
    // Empty criteria find nothing instead of everything, and need no connection. They are judged
    // after normalising.
    if (c.isEmpty())
        return QList<SearchResult>();
    // The file's search refuses such a keyword; the server's answers alike.
    if (RecordSearch::isKeywordTooLong(c)) {
        m_error = RecordSearch::keywordTooLong;
        return std::nullopt;
    }
    return reading<QList<SearchResult>>(
        [&](PgConnection &connection) { return std::optional(PostgresSearch::find(connection, c)); });
}

std::optional<QList<QVariantList>> PostgresRecordStore::exportRows(const ExportFilter &filter,
                                                                   QList<AuditSubject> *exported) const
{
    // Both ends of the period are required; an invalid date is refused before the server is asked.
    if (!filter.first.isValid() || !filter.last.isValid()) {
        m_error = PostgresTexts::notRead;
        return std::nullopt;
    }
    return reading<QList<QVariantList>>([&](PgConnection &connection) {
        QList<AuditSubject> subjects;
        auto rows = PostgresExport::rows(connection, filter, exported ? &subjects : nullptr);
        // The caller's list is extended only after the rows have been read, so a failed export
        // leaves it as it was. Without a list, no subjects are collected.
        if (exported)
            exported->append(subjects);
        return std::optional(rows);
    });
}

bool PostgresRecordStore::audit(const QString &action, const QList<AuditSubject> &subjects)
{
    // Rows of this station only: nothing for the other stations' trees to read again.
    if (!ready())
        return false;
    try {
        PgTransaction transaction(m_link.connection());
        PostgresAudit::append(m_link.connection(), m_auditedAddress, m_physician, action, subjects);
        transaction.commit();
        return true;
    } catch (const PgError &error) {
        failed(error, PostgresTexts::notWritten);
        return false;
    }
}

std::optional<QList<AuditRow>> PostgresRecordStore::auditRows(const QDate &from, const QDate &to) const
{
    return reading<QList<AuditRow>>(
        [&](PgConnection &connection) { return std::optional(PostgresAudit::rows(connection, from, to)); });
}

std::optional<std::optional<AuditBreak>> PostgresRecordStore::checkAudit() const
{
    // The outer optional says whether the check could run, the inner one whether it found a break.
    // An outer value holding an empty inner one means the check ran and found none.
    return reading<std::optional<AuditBreak>>([](PgConnection &connection) {
        // The type is spelled out because std::optional(x) on an optional copies it instead of
        // wrapping it, and finding no break would then look like a failed reading.
        return std::optional<std::optional<AuditBreak>>(PostgresAudit::check(connection));
    });
}
