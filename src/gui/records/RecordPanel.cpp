#include "gui/records/RecordPanel.h"

#include "core/report/RecordReport.h"
#include "ui_RecordsPage.h"

#include <QPixmap>

using namespace Qt::StringLiterals;

namespace
{

QList<QLineEdit *> lineBoxes(Ui::RecordsPage &form)
{
    return {form.姓名记录编辑框, form.性别记录编辑框,     form.年龄记录编辑框,    form.地址记录编辑框,
            form.科室记录编辑框, form.送检医师记录编辑框, form.检查医师记录编辑框};
}

QList<QPlainTextEdit *> textBoxes(Ui::RecordsPage &form)
{
    return {form.描述记录编辑框, form.结论记录编辑框, form.备注记录编辑框};
}

// Stored texts end their lines with CR LF; the boxes with LF.
QString forBox(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s);
}

} // namespace

RecordPanel::RecordPanel(Ui::RecordsPage &form) : m_form(form)
{
    // The earliest date the box can hold stands for a record without a date: it shows blank.
    m_form.记录日期框->setSpecialValueText(u" "_s);
    // The box shows a stored time: without a calendar or spin button its date and time show whole.
    m_form.记录日期框->setCalendarPopup(false);
    m_form.记录日期框->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The panel shows what is stored: an edit there would be dropped at the next choice, or
    // printed as if it were the record. Its texts can still be selected and copied.
    for (QLineEdit *box : lineBoxes(m_form))
        box->setReadOnly(true);
    for (QPlainTextEdit *box : textBoxes(m_form)) {
        box->setReadOnly(true);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    m_form.记录日期框->setReadOnly(true);
}

void RecordPanel::show(const ExaminationRecord &record)
{
    if (record.item.isExamination())
        showExamination(record);
    else
        clear();
}

void RecordPanel::showExamination(const ExaminationRecord &record)
{
    m_shownNumber = record.number;
    m_shownName = record.item.name;
    m_shownPicture = record.examination.picture;
    m_shownRecord = record;
    m_showsExamination = true;
    const Examination &examination = record.examination;
    m_form.姓名记录编辑框->setText(examination.name);
    m_form.性别记录编辑框->setText(RecordReport::sexText(examination.sex));
    m_form.年龄记录编辑框->setText(examination.age);
    m_form.岁记录标签->setText(RecordReport::ageUnitText(examination.ageUnit));
    m_form.地址记录标签->setText(RecordReport::addressCaption(examination.addressKind));
    m_form.地址记录编辑框->setText(examination.address);
    m_form.科室记录标签->setText(u"科室"_s);
    m_form.科室记录编辑框->setText(examination.department);
    m_form.描述记录编辑框->setPlainText(forBox(examination.findings));
    m_form.结论记录编辑框->setPlainText(forBox(examination.impression));
    m_form.备注记录编辑框->setPlainText(forBox(examination.remarks));
    m_form.记录日期框->setDateTime(examination.time.isValid() ? examination.time
                                                              : m_form.记录日期框->minimumDateTime());
    m_form.送检医师记录编辑框->setText(examination.referringPhysician);
    m_form.检查医师记录编辑框->setText(examination.examiningPhysician);
    showWorklistLink(examination.worklist);
    QPixmap picture;
    if (picture.loadFromData(examination.picture))
        m_form.记录画板->setPixmap(
            picture.scaled(m_form.记录画板->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        m_form.记录画板->clear();
}

void RecordPanel::clear()
{
    for (QLineEdit *box : lineBoxes(m_form))
        box->clear();
    for (QPlainTextEdit *box : textBoxes(m_form))
        box->clear();
    m_form.记录日期框->setDateTime(QDateTime::currentDateTime());
    m_form.记录画板->clear();
    showWorklistLink({});
    m_shownPicture.clear();
    m_shownRecord = {};
    m_showsExamination = false;
}

void RecordPanel::showGone(const QString &why)
{
    clear();
    m_form.描述记录编辑框->setPlainText(why);
}

void RecordPanel::showWorklistLink(const WorklistLink &link)
{
    QStringList parts;
    if (!link.patientId.isEmpty())
        parts.append(u"患者编号 "_s + link.patientId);
    if (!link.accessionNumber.isEmpty())
        parts.append(u"检查号 "_s + link.accessionNumber);
    if (link.birthDate.isValid())
        parts.append(u"出生日期 "_s + link.birthDate.toString(u"yyyy-MM-dd"_s));
    const QString ids = parts.join(u"　"_s);
    const QString study =
        link.studyInstanceUid.isEmpty() ? QString() : u"检查实例 "_s + link.studyInstanceUid;
    for (const auto &[label, text] :
         {std::pair{m_form.工作列表记录标签, ids}, std::pair{m_form.检查实例记录标签, study}}) {
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
        label->setToolTip(text);
    }
}
