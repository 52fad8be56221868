#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// Writes a header row and rows of cells as an .xlsx workbook at a chosen path. A cell is a text
// or a QDateTime, which becomes a date cell shown as the date text of the search. Each column is
// as wide as its widest line (up to a limit), a text with several lines or wider than that is
// wrapped, and the header row stays in view. The workbook is written into a new file beside
// that path and moved into place only when it is whole: a failed or cancelled export leaves no
// partial file, and an older file of that name stays as it was until the new one replaces it
// in one step.
class WorkbookExport final
{
public:
    enum class Outcome { Written, Cancelled, NotWritable, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString reason; // for NotWritable and Failed, in the user's words
    };

    // Told the rows written so far and the rows in all, now and then while writing; returns
    // false to cancel.
    using Progress = std::function<bool(int written, int total)>;

    static Result write(const QString &path, const QStringList &headers, const QList<QVariantList> &rows,
                        const Progress &progress = {});

    // How many rows are written between two reports of progress.
    static constexpr int progressStep = 200;
    // The widest a column is made, in characters of the default font (about 30 Chinese
    // characters); longer texts wrap.
    static constexpr int widestColumn = 60;
};
