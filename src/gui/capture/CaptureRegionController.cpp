/*
 * Lets the user set the capture region by dragging four bars over the video. A button switches the
 * setting mode on and off, and an event filter on the bars turns mouse events into one drag at a
 * time. m_region is the working copy during a drag; the preferences hold the stored region, which
 * is written when the drag ends and read back if that fails.
 */
#include "gui/capture/CaptureRegionController.h"

#include "core/settings/Preferences.h"
#include "gui/platform/MessageBox.h"
#include "ui_DiagnosisPage.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace
{
// The button's caption is also the mode's state: toggleSettingMode() compares against this text,
// so changing the caption elsewhere would change the mode.
const QString regionCaption = u"采集区域"_s;
const QString confirmCaption = u"确认设置"_s;
const QString settingHint =
    u"拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。"_s;
} // namespace

CaptureRegionController::CaptureRegionController(QWidget *window, Ui::DiagnosisPage &page, QLabel *statusLine,
                                                 Preferences &preferences, VideoIsOn videoIsOn)
    : QObject(window), m_window(window), m_page(page), m_statusLine(statusLine), m_preferences(preferences),
      m_region(preferences.captureRegion()), m_videoIsOn(std::move(videoIsOn))
{
    connect(m_page.采集区域按钮, &QPushButton::clicked, this, &CaptureRegionController::toggleSettingMode);
    for (QLabel *bar : bars())
        bar->installEventFilter(this);
}

// Drops the working copy in favour of the stored region. With left 100 and width 300 the left bar
// goes to x 106 and the right one to x 411.
void CaptureRegionController::placeBars()
{
    m_region = m_preferences.captureRegion();
    m_page.左标签->move(m_region.left + 6, m_page.左标签->y());
    m_page.右标签->move(m_region.left + m_region.width + 11, m_page.右标签->y());
    m_page.上标签->move(m_page.上标签->x(), m_region.top + 37);
    m_page.下标签->move(m_page.下标签->x(), m_region.top + m_region.height + 42);
}

CaptureRegionController::~CaptureRegionController()
{
    releasePointer();
}

QList<QLabel *> CaptureRegionController::bars() const
{
    return {m_page.左标签, m_page.上标签, m_page.右标签, m_page.下标签};
}

void CaptureRegionController::toggleSettingMode()
{
    if (m_page.采集区域按钮->text() == regionCaption) {
        // Video is required only to enter the mode; confirming works after it has stopped.
        if (!m_videoIsOn()) {
            MessageBox::show(m_window, u"提示："_s, u"显示视频后才能设置采集区域"_s);
            return;
        }
        m_page.采集区域按钮->setText(confirmCaption);
        for (QLabel *bar : bars()) {
            bar->show();
            bar->raise();
        }
        m_statusLine->setText(settingHint);
        return;
    }
    m_page.采集区域按钮->setText(regionCaption);
    for (QLabel *bar : bars())
        bar->hide();
    m_statusLine->clear();
}

bool CaptureRegionController::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Global coordinates are used because the bar moves under the pointer, which would shift
    // positions measured inside it.
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && !m_drag)
        beginDrag(static_cast<QLabel *>(watched), global);
    else if (type == QEvent::MouseMove && m_drag)
        moveBar(global);
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        endDrag();
    return false;
}

// Left and right bars are dragged along x, the others along y, so the drag gets one bar coordinate
// and one mouse coordinate.
void CaptureRegionController::beginDrag(QLabel *bar, QPoint globalPosition)
{
    using Bar = RegionBarDrag::Bar;
    const Bar which = bar == m_page.左标签   ? Bar::Left
                      : bar == m_page.右标签 ? Bar::Right
                      : bar == m_page.上标签 ? Bar::Top
                                             : Bar::Bottom;
    const bool across = which == Bar::Left || which == Bar::Right;
    m_drag.emplace(which, across ? bar->x() : bar->y(), across ? globalPosition.x() : globalPosition.y(),
                   m_region);
    m_draggedBar = bar;
    // The pointer stays with the bar until the button is released, wherever the mouse goes.
    bar->grabMouse();
    m_pointerHolder = bar;
}

void CaptureRegionController::moveBar(QPoint globalPosition)
{
    using Bar = RegionBarDrag::Bar;
    const bool across = m_drag->bar() == Bar::Left || m_drag->bar() == Bar::Right;
    const int position = m_drag->move(across ? globalPosition.x() : globalPosition.y(), m_region);
    if (across)
        m_draggedBar->move(position, m_draggedBar->y());
    else
        m_draggedBar->move(m_draggedBar->x(), position);
}

void CaptureRegionController::endDrag()
{
    // Whichever of the two release reports comes second finds no drag and only lets go of the pointer.
    if (m_drag) {
        // The drag is cleared before saving, so a second release cannot store the region again.
        m_drag.reset();
        m_draggedBar = nullptr;
        // Bars the settings file did not take return to the stored region.
        if (!m_preferences.setCaptureRegion(m_region))
            placeBars();
    }
    releasePointer();
}

// Clearing the holder makes repeated calls harmless, as endDrag(), the destructor and the main
// window can each call this.
void CaptureRegionController::releasePointer()
{
    if (m_pointerHolder) {
        m_pointerHolder->releaseMouse();
        m_pointerHolder = nullptr;
    }
}
