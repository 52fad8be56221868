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

// The text as the system's Mono CJK face draws it, one code per glyph. A PDF writer may name a
// glyph by any character that shares it (大 as the radical ⼤); the report's own face avoids that,
// and text that passed through other writers can still be compared through its glyphs.
QString glyphKey(const QString &text);
