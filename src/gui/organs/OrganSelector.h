#pragma once

#include "core/organs/OrganSelection.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class OrganCheckBox;

namespace Ui
{
class DiagnosisPage;
}

// The organ boxes of 快捷分组框 with the disease box: every event goes to OrganSelection, then
// the boxes, their captions and the disease list are drawn again from it.
class OrganSelector final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrganSelector)

public:
    OrganSelector(QObject *parent, Ui::DiagnosisPage &page);

    const OrganSelection &selection() const { return m_selection; }
    // The organ reset of 清空选择; beginning a new examination performs it too.
    void resetOrgans();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectOrganBox(OrganCheckBox *box);
    void openDiseaseList(OrganCheckBox *box);
    void fillDiseaseList();
    void onItemChanged(int row, bool ticked);
    void showPage(int page);
    void redraw();
    void redrawItemTicks();
    void giveBackFocus();

    Ui::DiagnosisPage &m_page;
    OrganSelection m_selection;
    QHash<int, OrganCheckBox *> m_boxes;
    // Ticks drawn from the state are not the physician's: they must not reach it again.
    bool m_drawing = false;
    // Where the keys went before the disease box opened; they go back there when it closes.
    QPointer<QWidget> m_focusBefore;
};
