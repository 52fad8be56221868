#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class Environment;
class PictureBox;
class PictureViewer;
class QLabel;
class QListWidget;
class QMenu;
class QWidget;

namespace Ui
{
class DiagnosisPage;
}

// The captured-image list 截图超级列表框: one thumbnail per grabbed file with its time as
// caption, the menu "图片列表右键" (view, open with another program, remove with or without
// the file), the two clear buttons, and the thumbnail drag onto the picture box.
class CapturedImageList final : public QObject
{
    Q_OBJECT

public:
    CapturedImageList(QWidget *window, Ui::DiagnosisPage &form, QLabel *hintLine, PictureBox &pictureBox,
                      const Environment &environment);

    // Start-up: the thumbnail group, empty, of 64 × 64 pictures.
    void createThumbnailGroup();

    QStringList paths() const { return m_paths; }
    int currentIndex() const { return m_current; }
    QMenu *menu() const { return m_menu; }
    // The open viewer window, or none.
    PictureViewer *viewer() const;

    void view();
    void openWith();
    void removeCurrent(bool deleteFile);
    void clear(bool deleteFiles);

public slots:
    // A grabbed file: its thumbnail and caption are appended to the list.
    void addPicture(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCurrentRowChanged(int row);
    void showItems();
    void popUpMenu(const QPoint &position);
    void disarm();

    QWidget *m_window;
    QListWidget *m_list;
    QLabel *m_hintLine;
    PictureBox &m_pictureBox;
    const Environment &m_environment;
    QMenu *m_menu;
    QStringList m_paths;
    QList<QIcon> m_thumbnails;
    int m_current = -1;
    QString m_dragFile;
    bool m_dragging = false;
    QPointer<PictureViewer> m_viewer;
};
