#include "core/store/KeywordIndex.h"

#include "core/search/DateText.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

const QString timeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;

// The texts of a record in the order the select lists below give them, after the record id:
// the item name and the text fields, then the numbers (the search tries them only for keywords
// of digits), then the date text.
constexpr int firstText = 1;
constexpr int firstNumber = 11;
constexpr int dateText = 14;

QString textColumns(const QString &itemName)
{
    return itemName +
           u", c.姓名, c.年龄, c.地址, c.送检科室, c.描述, c.诊断, c.备注, c.送检医师, c.检查医师, "
           "CAST(c.性别 AS TEXT), CAST(c.年龄单位 AS TEXT), CAST(c.地址标识 AS TEXT), "_s +
           DateText::sqlExpression(u"c.时间"_s);
}

QString liveRecords(const QString &condition)
{
    return u"SELECT t.记录, "_s + textColumns(u"t.项目名称"_s) +
           u" FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 WHERE "_s + condition;
}

QString binnedRecords(const QString &condition)
{
    return u"SELECT b.原记录, "_s + textColumns(u"b.项目名称"_s) +
           u" FROM 回收站 b JOIN 回收站内容 c ON c.序号 = b.序号 WHERE "_s + condition;
}

// A word of the index as a number: a character below 2^21, a pair with the top bit set.
using Word = quint64;
constexpr Word pairBit = Word(1) << 63;

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The words of one text. In a number only its digits count, as only keywords of digits are
// looked for there.
void collectWords(QStringView text, bool digitsOnly, std::vector<Word> &words)
{
    bool havePrevious = false;
    char32_t previous = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (digitsOnly && !isDigit(c)) {
            havePrevious = false;
            continue;
        }
        const char32_t folded = QChar::toCaseFolded(c);
        words.push_back(folded);
        if (havePrevious)
            words.push_back(pairBit | (Word(previous) << 21) | folded);
        previous = folded;
        havePrevious = true;
    }
}

// Writes the word's text at `out`, returns the end: a few characters, made without allocating,
// as a build writes some hundred million of them.
char *writeWord(char *out, Word word)
{
    static constexpr char digits[] = "0123456789abcdef";
    const auto hex = [&out](Word value) {
        char reversed[8];
        int length = 0;
        do {
            reversed[length++] = digits[value & 0xf];
            value >>= 4;
        } while (value != 0);
        while (length > 0)
            *out++ = reversed[--length];
    };
    if (word & pairBit) {
        *out++ = 'p';
        hex((word >> 21) & 0x1fffff);
        *out++ = 'x';
        hex(word & 0x1fffff);
    } else {
        *out++ = 'c';
        hex(word);
    }
    return out;
}

QByteArray wordText(Word word)
{
    char text[24];
    return QByteArray(text, writeWord(text, word) - text);
}

// The row of the index for a record read by one of the selects above.
QByteArray documentOf(const SqliteStatement &row)
{
    std::vector<Word> words;
    for (int column = firstText; column <= dateText; ++column) {
        if (!row.isNull(column))
            collectWords(row.text(column), column >= firstNumber && column < dateText, words);
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // At most 1 + 6 + 1 + 6 characters and a space a word.
    QByteArray document(qsizetype(words.size()) * 15, Qt::Uninitialized);
    char *end = document.data();
    for (const Word word : words) {
        end = writeWord(end, word);
        *end++ = ' ';
    }
    document.truncate(end - document.data());
    return document;
}

// Adds or removes (an FTS5 'delete' with the words the row was added with) each record read.
void writeRows(sqlite3 *db, SqliteStatement &records, bool remove)
{
    SqliteStatement write(db, remove ? u"INSERT INTO 检索词 (检索词, rowid, 词) VALUES ('delete', ?1, ?2)"_s
                                     : u"INSERT INTO 检索词 (rowid, 词) VALUES (?1, ?2)"_s);
    while (records.step()) {
        write.reset();
        write.bind(1, records.integer64(0)).bindUtf8(2, documentOf(records)).run();
    }
}

qint64 count(sqlite3 *db, const QString &sql)
{
    SqliteStatement query(db, sql);
    return query.step() ? query.integer64(0) : 0;
}

bool tableExists(sqlite3 *db, const QString &name)
{
    SqliteStatement query(db, u"SELECT 1 FROM sqlite_master WHERE name = ?1"_s);
    query.bind(1, name);
    return query.step();
}

qint64 binnedCount(sqlite3 *db)
{
    return tableExists(db, u"回收站"_s) ? count(db, u"SELECT count(*) FROM 回收站"_s) : 0;
}

} // namespace

namespace KeywordIndex
{

std::optional<Match> matchFor(const QString &keyword)
{
    for (qsizetype i = 0; i < keyword.size(); ++i) {
        const QChar c = keyword.at(i);
        if (c.isHighSurrogate() && i + 1 < keyword.size() && keyword.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return std::nullopt;
    }
    const QList<uint> points = keyword.toUcs4();
    if (points.isEmpty())
        return std::nullopt;
    std::vector<Word> words;
    if (points.size() == 1)
        words.push_back(QChar::toCaseFolded(points.first()));
    else
        collectWords(keyword, false, words);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    QStringList terms;
    for (const Word word : words) {
        if (points.size() == 1 || (word & pairBit))
            terms.append(u'"' + QString::fromLatin1(wordText(word)) + u'"');
    }
    // The texts are indexed in their case folding, as the search compares them.
    return Match{terms.join(u' '), points.size() <= 2};
}

bool exists(sqlite3 *db)
{
    return tableExists(db, table);
}

void create(SqliteConnection &connection)
{
    // The words of a record are made here, so the plain ascii tokenizer only splits them; with
    // no content and no positions kept, the index is about a twentieth of the file.
    connection.execute(u"CREATE VIRTUAL TABLE 检索词 USING fts5(词, content='', detail=none, "
                       "tokenize='ascii')"_s);
    // The records found by the index are reached in the tree through their record id; a result
    // list's fields are read from the second index, not from the record's texts.
    connection.execute(u"CREATE INDEX IF NOT EXISTS 项目树_记录 ON 项目树 (记录)"_s);
    connection.execute(u"CREATE INDEX IF NOT EXISTS 检查内容_结果 ON 检查内容 (记录, 性别, 姓名)"_s);
}

bool isComplete(sqlite3 *db)
{
    if (!exists(db) || !tableExists(db, u"项目树_记录"_s) || !tableExists(db, u"检查内容_结果"_s))
        return false;
    const qint64 indexed = count(db, u"SELECT count(*) FROM 检索词_docsize"_s);
    return indexed == count(db, u"SELECT count(*) FROM 检查内容"_s) + binnedCount(db);
}

void rebuild(SqliteConnection &connection, const Progress &progress)
{
    sqlite3 *db = connection.handle();
    if (exists(db))
        connection.execute(u"DROP TABLE 检索词"_s);
    create(connection);
    const qint64 total = count(db, u"SELECT count(*) FROM 检查内容"_s) + binnedCount(db);
    qint64 done = 0;
    const auto tell = [&] {
        if (progress && !progress(done, total))
            throw SqliteError(SQLITE_INTERRUPT, u"the keyword index was not finished"_s);
    };
    const auto step = [&] {
        if (++done % 1000 == 0)
            tell();
    };
    tell();
    SqliteStatement write(db, u"INSERT INTO 检索词 (rowid, 词) VALUES (?1, ?2)"_s);
    const auto addAll = [&](SqliteStatement &records) {
        while (records.step()) {
            write.reset();
            write.bind(1, records.integer64(0)).bindUtf8(2, documentOf(records)).run();
            step();
        }
    };
    // In record id order, as FTS5 writes its lists.
    SqliteStatement live(db, liveRecords(u"1 ORDER BY t.记录"_s));
    addAll(live);
    if (tableExists(db, u"回收站"_s)) {
        SqliteStatement binned(db, binnedRecords(u"1 ORDER BY b.原记录"_s));
        addAll(binned);
    }
    // One segment at the end (a few seconds): left as written, the segments would be merged
    // by the saves that follow, one of them waiting for a large merge.
    connection.execute(u"INSERT INTO 检索词 (检索词) VALUES ('optimize')"_s);
    if (progress)
        progress(total, total);
}

bool isDamaged(SqliteConnection &connection)
{
    try {
        if (!exists(connection.handle()))
            return false;
        connection.execute(u"BEGIN"_s);
    } catch (const SqliteError &) {
        return false;
    }
    bool damaged = false;
    try {
        connection.execute(u"INSERT INTO 检索词 (检索词) VALUES ('integrity-check')"_s);
    } catch (const SqliteError &error) {
        damaged = (error.code() & 0xff) == SQLITE_CORRUPT;
    }
    try {
        connection.execute(u"ROLLBACK"_s);
    } catch (const SqliteError &) {
    }
    return damaged;
}

void addRecord(sqlite3 *db, qint64 record)
{
    if (!exists(db))
        return;
    SqliteStatement records(db, liveRecords(u"t.记录 = ?1"_s));
    records.bind(1, record);
    writeRows(db, records, false);
}

void removeGroupingItems(sqlite3 *db, int firstKey, int lastKey)
{
    if (!exists(db))
        return;
    SqliteStatement records(db, liveRecords(u"t.项目索引 BETWEEN ?1 AND ?2 AND t.图片索引 >= 4"_s));
    records.bind(1, firstKey).bind(2, lastKey);
    writeRows(db, records, true);
}

void removeBinned(sqlite3 *db, const QDateTime &before)
{
    if (!exists(db) || !tableExists(db, u"回收站"_s))
        return;
    SqliteStatement records(db, binnedRecords(u"b.删除时间 < ?1"_s));
    records.bind(1, before.toString(timeFormat));
    writeRows(db, records, true);
}

} // namespace KeywordIndex
