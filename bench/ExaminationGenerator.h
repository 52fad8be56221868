#pragma once

#include "core/store/Examination.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QString>

class QCommandLineParser;
class QCoreApplication;
class QTemporaryDir;

// Examinations as a busy ultrasound room produces them: Chinese names, findings of about
// 300 characters, impressions of about 40, a small JPEG picture each, dated in order over
// the years.
class ExaminationGenerator final
{
public:
    ExaminationGenerator(int count, int years, quint32 seed = 20180616);

    bool atEnd() const { return m_made >= m_count; }
    QList<Examination> next(int batch);
    Examination one(const QDateTime &time);

private:
    QString name();
    QString findings();
    QString impression();

    int m_count;
    int m_made = 0;
    QDate m_first;
    qint64 m_days;
    QRandomGenerator m_random;
    QList<QByteArray> m_pictures;
};

// Creates the database at `path` filled with `records` generated examinations over `years`
// years, in batches, showing the count on standard error as it grows.
void generateCareerDatabase(const QString &path, int records, int years);

// The options of every benchmark on the career database: --file, --records and --years.
void addCareerDatabaseOptions(QCommandLineParser &parser);
// The database the options name (in `scratch` without --file), generated first when missing.
QString careerDatabase(const QCommandLineParser &parser, const QTemporaryDir &scratch);
// The same for a benchmark whose only options are those: reads the program's command line.
QString careerDatabase(const QCoreApplication &app, const QTemporaryDir &scratch);
