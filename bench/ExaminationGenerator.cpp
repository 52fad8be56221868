/*
 * Makes up ultrasound examinations from fixed word lists and fills a database with them for the
 * benchmarks. careerDatabase() reads the options and either reuses an existing file or has
 * generateCareerDatabase() create one, which draws batches from next() and saves them until the
 * requested count is reached. next() chooses the dates and leaves the rest to one(), which can
 * also be called directly with a time of the caller's choice. All random values come from one
 * seeded generator, so the same seed and the same sequence of calls give the same examinations; an
 * added or moved draw changes everything after it.
 */
#include "ExaminationGenerator.h"

#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace
{

// name() picks single UTF-16 units from this string and the next, so each character must fit in
// one unit; a rarer character stored as a surrogate pair would be torn apart.
const QString surnames =
    u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚"
    u"卢"
    "姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤"_s;
// Some characters, such as 秀, 英 and 兰, occur twice and are therefore drawn twice as often.
const QString givenNames = u"伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英玉兰萍毅浩宇轩"
                           "然子涵欣怡梓萱思远志华建国红梅春生海燕"_s;
const QStringList phrases{
    u"肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰，门静脉主干内径正常。"_s,
    u"胆囊大小正常，囊壁光滑，腔内未见明显异常回声。"_s,
    u"胆总管上段内径正常，管腔内未见异常回声。"_s,
    u"胰腺大小形态正常，实质回声均匀，主胰管未见扩张。"_s,
    u"脾脏大小形态正常，实质回声均匀，脾门处脾静脉未见扩张。"_s,
    u"双肾大小形态正常，皮质回声均匀，集合系统未见分离，未见明显结石声影。"_s,
    u"膀胱充盈良好，壁光滑，腔内未见异常回声。"_s,
    u"前列腺大小形态正常，内部回声均匀，包膜完整。"_s,
    u"子宫前位，大小形态正常，肌层回声均匀，内膜居中，厚约6mm。"_s,
    u"双侧附件区未见明显异常回声。"_s,
    u"甲状腺左右叶大小正常，实质回声均匀，CDFI：未见异常血流信号。"_s,
    u"肝内见一大小约12×10mm的高回声结节，边界清，形态规则，CDFI：其内未见明显血流信号。"_s,
    u"胆囊腔内见数个强回声光团，后伴声影，随体位改变而移动。"_s,
};
const QStringList impressions{
    u"1、肝胆胰脾双肾未见明显异常"_s,
    u"1、肝内高回声结节，考虑血管瘤可能\r\n2、胆囊结石"_s,
    u"1、脂肪肝（轻度）\r\n2、胆囊息肉样病变"_s,
    u"1、甲状腺未见明显异常"_s,
    u"1、子宫及双附件未见明显异常"_s,
};
const QStringList departments{u"内科"_s, u"外科"_s, u"妇产科"_s, u"儿科"_s, u"急诊科"_s, u"体检中心"_s};
const QStringList physicians{u"李明"_s, u"王芳"_s, u"赵建国"_s, u"陈静"_s, u"刘洋"_s};

// The variant shifts the grey pattern by 11 steps, so the sixteen pictures differ while their
// shape stays the same.
QByteArray jpegPicture(int variant)
{
    // A fan-shaped grey scan on black, like a reduced ultrasound picture: about 4 KB.
    QImage image(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int dx = x - 100;
            // The fan's tip is at the top centre and it widens by one pixel on each side per row:
            // row 50 is grey from x = 51 to 149. The first eleven rows stay black.
            const bool inFan = y > 10 && std::abs(dx) < y;
            // Grey stays between 80 and 199. For variant 1 at x = 100, y = 50 the sum is 150 + 11
            // + 0 = 161, which leaves 41 after the modulo and gives 121.
            const int grey = inFan ? (80 + (y * 3 + variant * 11 + (dx * dx) / 40) % 120) : 0;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 75);
    return bytes;
}

} // namespace

// The span ends on the last day of 2025: 15 years start on 1 January 2011 and cover 5479 days.
// m_days is computed from m_first, so m_first must stay declared before it in the class.
ExaminationGenerator::ExaminationGenerator(int count, int years, quint32 seed)
    : m_count(count), m_first(QDate(2026 - years, 1, 1)), m_days(m_first.daysTo(QDate(2026, 1, 1))),
      m_random(seed)
{
    // The pictures are encoded once here and then reused, so drawing an examination costs no JPEG
    // encoding.
    for (int variant = 0; variant < 16; ++variant)
        m_pictures.append(jpegPicture(variant));
}

QList<Examination> ExaminationGenerator::next(int batch)
{
    QList<Examination> examinations;
    // m_made keeps its value between calls, so each batch continues where the last ended and the
    // final one may be shorter. With 200000 records over 5479 days, record 100000 falls on day
    // 2739.
    for (int i = 0; i < batch && !atEnd(); ++i, ++m_made) {
        // Evenly spread in date order, as they are saved day after day.
        const QDate date = m_first.addDays(m_days * m_made / m_count);
        // Between 08:00 and 17:59. The time is random, so examinations follow each other by day
        // but not by time within a day.
        const QTime time(8 + m_random.bounded(10), m_random.bounded(60));
        examinations.append(one(QDateTime(date, time)));
    }
    return examinations;
}

// Does not advance m_made, so direct calls neither use up the requested count nor move the dates
// of next().
Examination ExaminationGenerator::one(const QDateTime &time)
{
    Examination e;
    e.name = name();
    e.sex = 1 + m_random.bounded(2);
    e.ageUnit = Examination::Years;
    e.age = QString::number(1 + m_random.bounded(90));
    e.addressKind = m_random.bounded(4);
    // Kind 0 gets a street address; kinds 1 to 3 get a six-digit number from 100000 to 999999.
    e.address = e.addressKind == 0 ? u"市区人民路%1号"_s.arg(m_random.bounded(500))
                                   : QString::number(100000 + m_random.bounded(900000));
    e.department = departments.at(m_random.bounded(int(departments.size())));
    e.findings = findings();
    e.impression = impression();
    e.remarks = u"本报告仅供临床参考"_s;
    e.referringPhysician = physicians.at(m_random.bounded(int(physicians.size())));
    e.examiningPhysician = physicians.at(m_random.bounded(int(physicians.size())));
    e.time = time;
    e.picture = m_pictures.at(m_random.bounded(int(m_pictures.size())));
    return e;
}

QString ExaminationGenerator::name()
{
    QString name = surnames.at(m_random.bounded(int(surnames.size())));
    // One or two given-name characters follow the surname, so a name has two or three in all.
    const int length = 1 + m_random.bounded(2);
    for (int i = 0; i < length; ++i)
        name += givenNames.at(m_random.bounded(int(givenNames.size())));
    return name;
}

QString ExaminationGenerator::findings()
{
    QString text;
    // Whole phrases are added until the text has at least 280 characters, so it runs over by less
    // than one phrase. The same phrase may come up more than once.
    while (text.size() < 280)
        text += phrases.at(m_random.bounded(int(phrases.size()))) + u"\r\n"_s;
    return text;
}

QString ExaminationGenerator::impression()
{
    return impressions.at(m_random.bounded(int(impressions.size())));
}

void generateCareerDatabase(const QString &path, int records, int years)
{
    ExaminationDatabase::create(path);
    ExaminationDatabase database;
    database.open(path);
    ExaminationStore store(database);
    ExaminationGenerator generator(records, years);
    while (!generator.atEnd()) {
        // Saving in batches keeps at most 5000 examinations in memory: 200000 records take 40
        // rounds. A batch that fails ends the program, so no benchmark runs on a partly filled
        // file.
        if (!store.saveAll(generator.next(5000)))
            qFatal("generation failed");
        // The carriage return overwrites the same line, and standard error keeps the progress out
        // of the figures on standard output.
        std::fprintf(stderr, "\rgenerated %d records", store.recordCount());
    }
    std::fprintf(stderr, "\n");
    // Closed before returning because the callers then read the file's size and open it
    // themselves.
    database.close();
}

void addCareerDatabaseOptions(QCommandLineParser &parser)
{
    parser.addOption({u"records"_s, u"Examinations to generate."_s, u"n"_s, u"200000"_s});
    parser.addOption({u"years"_s, u"Years they span."_s, u"n"_s, u"15"_s});
    parser.addOption({u"file"_s, u"Database to use; generated when missing."_s, u"path"_s});
}

QString careerDatabase(const QCommandLineParser &parser, const QTemporaryDir &scratch)
{
    const QString path = parser.isSet(u"file"_s) ? parser.value(u"file"_s) : scratch.filePath(u"bench.edb"_s);
    // An existing file is taken as it is: --records and --years have no effect on it.
    if (QFileInfo::exists(path))
        return path;
    const int records = parser.value(u"records"_s).toInt();
    const int years = parser.value(u"years"_s).toInt();
    QElapsedTimer timer;
    timer.start();
    generateCareerDatabase(path, records, years);
    std::printf("generated %d examinations over %d years in %.1f s: %s, %.0f MB\n", records, years,
                timer.elapsed() / 1000.0, qPrintable(path), QFileInfo(path).size() / 1e6);
    std::fflush(stdout);
    return path;
}

QString careerDatabase(const QCoreApplication &app, const QTemporaryDir &scratch)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    addCareerDatabaseOptions(parser);
    // process() ends the program itself on --help or an unknown option, so the code after it sees
    // only valid option names.
    parser.process(app);
    return careerDatabase(parser, scratch);
}
