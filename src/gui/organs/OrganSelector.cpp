/*
 * Connects the organ boxes and the disease list of a page to m_selection, which holds the whole
 * state. A click, a tick or a button changes m_selection first, and redraw() then sets the widgets
 * from it, so no widget decides anything by itself. A right click on an organ box opens its
 * disease list. While the code sets ticks in the list, m_drawing keeps them from being taken for
 * the user's.
 */
#include "gui/organs/OrganSelector.h"

#include "gui/organs/OrganCheckBox.h"
#include "gui/organs/ReportColour.h"
#include "ui_DiagnosisPage.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace
{
// The number comes from the form's "tag" property; a box without one gives 0.
int organNumber(const QObject *box)
{
    return box->property("tag").toInt();
}
} // namespace

OrganSelector::OrganSelector(QObject *parent, Ui::DiagnosisPage &page) : QObject(parent), m_page(page)
{
    // The boxes are found by type, so one added to the form needs only its own tag: two with the
    // same number would share one entry in m_boxes.
    for (OrganCheckBox *box : m_page.器官高级选择夹->findChildren<OrganCheckBox *>())
        connectOrganBox(box);
    connect(m_page.疾病选择列表框, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        onItemChanged(m_page.疾病选择列表框->row(item), item->checkState() == Qt::Checked);
    });
    connect(m_page.清空所有项按钮, &QPushButton::clicked, this, [this] {
        m_selection.clearAllItems();
        redraw();
    });
    connect(m_page.确认并退出按钮, &QPushButton::clicked, this, [this] {
        m_selection.confirmAndClose();
        redraw();
    });
    connect(m_page.清空选择按钮, &QPushButton::clicked, this, &OrganSelector::resetOrgans);
    connect(m_page.图形按钮1, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(m_page.图形按钮2, &QToolButton::clicked, this, [this] { showPage(0); });
    redraw();
}

void OrganSelector::resetOrgans()
{
    m_selection.reset();
    redraw();
}

void OrganSelector::connectOrganBox(OrganCheckBox *box)
{
    const int organ = organNumber(box);
    m_boxes.insert(organ, box);
    // clicked is the physician's click only; ticks set from the state do not raise it.
    connect(box, &QCheckBox::clicked, this, [this, organ](bool tickedNow) {
        m_selection.organClicked(organ, tickedNow);
        redraw();
    });
    box->installEventFilter(this);
}

bool OrganSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The filter sits on the organ boxes only, and the event is passed on to the box in either
        // case.
        if (auto *box = qobject_cast<OrganCheckBox *>(watched))
            openDiseaseList(box);
    }
    return false;
}

void OrganSelector::openDiseaseList(OrganCheckBox *box)
{
    // A refusal leaves the page as it was.
    if (!m_selection.openDiseaseList(organNumber(box)))
        return;
    QFrame *diseaseBox = m_page.疾病选择外形框;
    diseaseBox->move(OrganSelection::diseaseBoxPosition(
        m_page.快捷分组框->pos(), m_page.器官高级选择夹->pos(), box->pos(), diseaseBox->height()));
    // Remembered while the list is still closed, so that giveBackFocus() can return the keys
    // there.
    m_focusBefore = QApplication::focusWidget();
    fillDiseaseList();
    diseaseBox->raise();
    redraw();
}

void OrganSelector::fillDiseaseList()
{
    const QScopedValueRollback drawing(m_drawing, true);
    QListWidget *list = m_page.疾病选择列表框;
    list->clear();
    const QStringList entries = m_selection.diseaseItems();
    const QList<bool> ticks = m_selection.itemTicks();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto *item = new QListWidgetItem(entries[i]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // value() gives false past the end, so an entry without a tick state starts unticked.
        item->setCheckState(ticks.value(i) ? Qt::Checked : Qt::Unchecked);
        list->addItem(item);
    }
}

void OrganSelector::onItemChanged(int row, bool ticked)
{
    if (m_drawing)
        return;
    // Rows count from 0 but the selection's items from 1: the first row is item 1.
    m_selection.itemTickChanged(row + 1, ticked);
    redraw();
}

void OrganSelector::showPage(int page)
{
    if (m_selection.canChangePage())
        m_page.器官高级选择夹->setCurrentIndex(page);
}

// May be called at any time, as it only copies state to the widgets. setChecked() raises no
// clicked, so it does not come back to connectOrganBox()'s handler.
void OrganSelector::redraw()
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        OrganCheckBox *box = it.value();
        box->setChecked(m_selection.isTicked(it.key()));
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, ReportColour::toColor(m_selection.captionColour(it.key())));
        box->setPalette(palette);
    }
    // Done before the box is hidden, while the focus is still inside it.
    if (!m_selection.isDiseaseBoxVisible())
        giveBackFocus();
    m_page.疾病选择外形框->setVisible(m_selection.isDiseaseBoxVisible());
    // The list of a closed box is left as it was; it is filled afresh when a list opens.
    if (m_selection.isDiseaseBoxVisible())
        redrawItemTicks();
}

void OrganSelector::giveBackFocus()
{
    QFrame *diseaseBox = m_page.疾病选择外形框;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !diseaseBox->isAncestorOf(focus))
        return;
    // Hiding the box with the keys inside would pass them on along the tab chain, to the name
    // box with its text selected: the next key typed would replace the patient's name.
    if (m_focusBefore && !diseaseBox->isAncestorOf(m_focusBefore) && m_focusBefore->isVisible() &&
        m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    else
        focus->clearFocus();
}

void OrganSelector::redrawItemTicks()
{
    // setCheckState() raises itemChanged; without the flag onItemChanged() would report each tick
    // back and call redraw() again from within.
    const QScopedValueRollback drawing(m_drawing, true);
    const QList<bool> ticks = m_selection.itemTicks();
    QListWidget *list = m_page.疾病选择列表框;
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(ticks.value(row) ? Qt::Checked : Qt::Unchecked);
}
