#pragma once

#include <QTabWidget>

// The main tab control. The places of the controls on its pages are counted from the tab
// control's own corner, tab headers included, as the forms give them; Qt counts them from
// the page area below the headers. alignPages() puts each page's controls on a surface
// that starts at the tab control's corner, so every control lands where the form puts it,
// whatever the style's header height, and code that moves a control later (the region
// bars, the disease box) uses the form's numbers as they are.
class PageTabWidget final : public QTabWidget
{
    Q_OBJECT

public:
    using QTabWidget::QTabWidget;

    // Where the page area starts inside the tab control, for the current style and font.
    QPoint pageOrigin() const;
    // Call once the pages are added, and again after a change of style or font.
    void alignPages();
    // True for the surface that carries a page's controls.
    static bool isPageSurface(const QWidget *widget);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
