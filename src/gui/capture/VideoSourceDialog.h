#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// The video source dialog: the inputs of the machine, to choose the one the video comes from.
class VideoSourceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoSourceDialog)

public:
    VideoSourceDialog(const QStringList &inputs, int current, QWidget *parent = nullptr);

    // The chosen input's index; -1 when there is none.
    int chosenInput() const;

private:
    QListWidget *m_inputs;
};
