#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <vector>

// The values bound to a statement's $1, $2, … in order: texts and numbers in the text format,
// a picture as raw bytes in the binary format. Nothing is ever pasted into the SQL.
class PgParams final
{
public:
    PgParams &add(const QString &text)
    {
        m_values.append(text.toUtf8());
        m_null.push_back(false);
        m_binary.push_back(0);
        return *this;
    }
    PgParams &add(qint64 number) { return add(QString::number(number)); }
    PgParams &add(int number) { return add(QString::number(number)); }
    // A date, or NULL when it is not valid.
    PgParams &add(const QDate &date) { return date.isValid() ? add(date.toString(Qt::ISODate)) : addNull(); }
    PgParams &addBytes(const QByteArray &bytes)
    {
        m_values.append(bytes);
        m_null.push_back(false);
        m_binary.push_back(1);
        return *this;
    }
    PgParams &addNull()
    {
        m_values.append(QByteArray());
        m_null.push_back(true);
        m_binary.push_back(0);
        return *this;
    }

    int size() const { return int(m_values.size()); }
    // The arrays PQexecParams takes; valid while this object lives unchanged.
    std::vector<const char *> values() const
    {
        std::vector<const char *> v;
        for (int i = 0; i < size(); ++i)
            v.push_back(m_null[i] ? nullptr : m_values.at(i).constData());
        return v;
    }
    std::vector<int> lengths() const
    {
        std::vector<int> l;
        for (const QByteArray &value : m_values)
            l.push_back(int(value.size()));
        return l;
    }
    const int *formats() const { return m_binary.data(); }

private:
    QList<QByteArray> m_values;
    std::vector<bool> m_null;
    std::vector<int> m_binary;
};
