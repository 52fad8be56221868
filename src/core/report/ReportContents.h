#pragma once

#include <QDate>
#include <QImage>
#include <QSize>
#include <QString>

// Everything one report page shows, taken from the controls and the settings at the moment the
// physician asks for the print. Plain values only: a print worker draws from a copy of it.
struct ReportContents {
    enum Kind { DiagnosisReport, RecordReport };

    Kind kind = DiagnosisReport;
    QString title;
    bool paperA4 = false;
    QString name;
    QString sex;
    QString age;            // the number as typed
    QString ageUnit;        // 岁, 月 or 天
    QString addressCaption; // 地址, 住院号, 门诊号 or 床号
    QString address;
    QString department;
    QString findings;   // CR LF line ends
    QString impression; // CR LF line ends
    QString remarks;    // CR LF line ends
    QDate date;
    QString referringPhysician;
    QString examiningPhysician;
    QImage picture;                // null when there is none
    QSize pictureCanvas{472, 184}; // the on-screen size of the picture box, in pixels
    bool showLogo = true;
    QImage logo; // null when there is none
};
