#pragma once

#include <QList>
#include <QString>

// One word as `pdftotext -bbox` finds it, in millimetres from the paper corner.
struct PdfWord {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    int page = 1; // the sheet, from 1
};

QList<PdfWord> pdfWords(const QString &pdfFile);
QString pdfText(const QString &pdfFile);
QString pdfInfo(const QString &pdfFile);

// The text as the report's face draws it, one code per glyph. A PDF maps a glyph back to one of
// the characters that share it (大 may come back as the radical ⼤), so printed and expected
// text are compared through their glyphs.
QString glyphKey(const QString &text);
