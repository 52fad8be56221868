#pragma once

#include "core/platform/VideoMode.h"

#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;

// The video format dialog: the picture sizes, pixel formats and frame rates the current input
// offers. The boxes narrow each other: a size offers its pixel formats, a pixel format its rates.
class VideoFormatDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoFormatDialog)

public:
    VideoFormatDialog(const QList<VideoMode> &modes, std::optional<VideoMode> current,
                      QWidget *parent = nullptr);

    // The mode the boxes show; none when the input offers no mode.
    std::optional<VideoMode> chosenMode() const;

private:
    void fillFormats();
    void fillRates();
    QList<VideoMode> matching(bool sameFormat) const;

    QList<VideoMode> m_modes;
    QComboBox *m_sizes;
    QComboBox *m_formats;
    QComboBox *m_rates;
};
