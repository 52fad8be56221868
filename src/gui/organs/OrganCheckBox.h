#pragma once

#include <QCheckBox>

// An organ box of the organ selector. Its caption wraps onto a second line when it is
// wider than the box (颈部血管, 右下肢血管 in a box 48 pixels wide), and it is drawn in
// the box's text colour, which shows whether diseases are chosen for the organ.
class OrganCheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    explicit OrganCheckBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
