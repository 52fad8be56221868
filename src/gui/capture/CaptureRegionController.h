#pragma once

#include "core/capture/CaptureRegion.h"

#include "core/capture/RegionBarDrag.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QWidget;
class Preferences;

namespace Ui
{
class DiagnosisPage;
}

// Setting the capture region: 采集区域按钮 shows and hides the four blue bars, and each bar is
// dragged with the mouse. While a bar is dragged it holds the pointer (on X11 a pointer grab),
// so the drag follows the mouse anywhere on the screen and ends at the next left-button
// release wherever it happens; the region is then stored.
class CaptureRegionController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptureRegionController)

public:
    using VideoIsOn = std::function<bool()>;

    CaptureRegionController(QWidget *window, Ui::DiagnosisPage &page, QLabel *statusLine,
                            Preferences &preferences, VideoIsOn videoIsOn);
    // Places the four bars at the stored region, as start-up does.
    void placeBars();
    ~CaptureRegionController() override;

    void toggleSettingMode();
    bool isDragging() const { return m_drag.has_value(); }
    // Lets go of the pointer when a drag is still under way (the window is going away).
    void releasePointer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beginDrag(QLabel *bar, QPoint globalPosition);
    void moveBar(QPoint globalPosition);
    void endDrag();
    QList<QLabel *> bars() const;

    QWidget *m_window;
    Ui::DiagnosisPage &m_page;
    QLabel *m_statusLine;
    Preferences &m_preferences;
    // The region as the bars show it while one is dragged; stored when the drag ends.
    CaptureRegion m_region;
    VideoIsOn m_videoIsOn;
    std::optional<RegionBarDrag> m_drag;
    QLabel *m_draggedBar = nullptr;
    QWidget *m_pointerHolder = nullptr;
};
