/*
 * Reacts to mouse presses on the header controls through one event filter, so that plain labels
 * can work like buttons. Left presses act at once on the sex box, the paper hint or Num Lock;
 * right presses open a menu whose entry becomes the caption of the label it belongs to. The filter
 * lets the events through, so the edit boxes keep their normal behaviour.
 */
#include "gui/diagnosis/PatientHeader.h"

#include "gui/diagnosis/PaperChoice.h"
#include "gui/platform/NumLock.h"
#include "ui_DiagnosisPage.h"

#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace
{
const QString male = u"男"_s;
const QString female = u"女"_s;
} // namespace

// makeMenu uses m_window as the parent, so that member must stay declared before the two menus,
// which are initialised by calling it.
PatientHeader::PatientHeader(QWidget *parent, Ui::DiagnosisPage &page, PaperChoice &paper)
    : QObject(parent), m_page(page), m_paper(paper), m_window(parent),
      m_ageUnits(makeMenu(u"年龄单位右键"_s, {u"岁"_s, u"月"_s, u"天"_s})),
      m_addressNames(makeMenu(u"地址标识右键"_s, {u"地址"_s, u"住院号"_s, u"门诊号"_s, u"床号"_s}))
{
    for (QAction *unit : m_ageUnits->actions())
        connect(unit, &QAction::triggered, this, [this, unit] { m_page.岁标签->setText(unit->text()); });
    for (QAction *name : m_addressNames->actions())
        connect(name, &QAction::triggered, this, [this, name] { setAddressIdentifier(name->text()); });
    for (QWidget *control :
         {static_cast<QWidget *>(m_page.姓名编辑框), static_cast<QWidget *>(m_page.性别标签),
          static_cast<QWidget *>(m_page.性别编辑框), static_cast<QWidget *>(m_page.年龄标签),
          static_cast<QWidget *>(m_page.年龄编辑框), static_cast<QWidget *>(m_page.岁标签),
          static_cast<QWidget *>(m_page.地址标签)})
        control->installEventFilter(this);
}

QMenu *PatientHeader::makeMenu(const QString &name, const QStringList &items)
{
    auto *menu = new QMenu(name, m_window);
    menu->setObjectName(name);
    for (const QString &item : items)
        menu->addAction(item);
    return menu;
}

void PatientHeader::setAddressIdentifier(const QString &caption)
{
    // The row has room for the longest caption: nothing moves.
    m_page.地址标签->setText(caption);
}

bool PatientHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_page.性别标签 || watched == m_page.性别编辑框)) {
        // A double click ends at 女 whatever stood there, because its first press has already
        // toggled: 男 goes to 女 and stays, 女 goes to 男 and is set back to 女.
        m_page.性别编辑框->setText(female);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // The cast holds because the event type was checked just above.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    return onPress(watched, mouse->button(), mouse->globalPosition().toPoint());
}

bool PatientHeader::onPress(QObject *watched, Qt::MouseButton button, QPoint globalPos)
{
    if (button == Qt::LeftButton) {
        if (watched == m_page.姓名编辑框)
            m_paper.showHint();
        else if (watched == m_page.性别标签 || watched == m_page.性别编辑框)
            toggleSex();
        else if (watched == m_page.年龄编辑框)
            NumLock::switchOn();
    } else if (button == Qt::RightButton) {
        if (watched == m_page.年龄标签 || watched == m_page.岁标签)
            m_ageUnits->popup(globalPos);
        else if (watched == m_page.地址标签)
            m_addressNames->popup(globalPos);
    }
    return false;
}

void PatientHeader::toggleSex()
{
    // Anything but 男 turns into 男, an empty box included, so the first press on a new form gives
    // 男.
    m_page.性别编辑框->setText(m_page.性别编辑框->text() == male ? female : male);
}
