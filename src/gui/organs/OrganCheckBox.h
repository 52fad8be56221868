#pragma once

#include <QCheckBox>

// An organ box of the organ selector: a small tick and a caption of one line, drawn in the box's
// text colour, which shows whether diseases are chosen for the organ.
class OrganCheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    explicit OrganCheckBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
