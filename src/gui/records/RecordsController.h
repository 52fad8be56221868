#pragma once

#include "core/store/ItemKey.h"
#include "gui/records/RecordPanel.h"

#include <QObject>

#include <optional>

class Session;
class RecordsTreeModel;
struct SaveResult;
class QMenu;
class QModelIndex;
class QWidget;

namespace Ui
{
class RecordsPage;
}

// The records tree and the record panel of the 记录 page: loading, showing a record chosen
// with the mouse, the stored expand flags, and the tree menu that counts and deletes.
class RecordsController final : public QObject
{
    Q_OBJECT

public:
    RecordsController(QWidget *window, Ui::RecordsPage &form, Session &session);

    // False when the items cannot be read; the tree is then left as it was.
    bool load();
    void clear();
    // Makes the entry of that item current, expands it and shows its record, as a choice in
    // the search results does. An item the tree does not show is said to be gone.
    void select(const ItemKey &key);
    // Shows a saved examination: the entries of the items the save appended, the new
    // examination made current and shown in the record panel.
    void addSaved(const SaveResult &saved);
    const RecordPanel &panel() const { return m_panel; }
    // The serial number of the examination the panel shows; 0 when none.
    int shownNumber() const { return m_panel.showsExamination() ? m_panel.shownRecord().number : 0; }
    // Reads the examination the panel shows again, as the print and the PDF do before they
    // begin: false, with the panel emptied, the tree read again and the physician told, when
    // it is gone.
    bool refreshShown();
    QMenu *menu() const { return m_menu; }

    void countDay();
    void countMonth();
    void countYear();
    void deleteCurrent();
    // "回收站…": the deleted examinations, and putting the chosen ones back.
    void openBin();
    void restoreFromBin(const QList<qint64> &entries);
    // Another station saved or deleted: the tree is read again with the current entry and the
    // shown examination kept; a shown examination that went is said to be gone in the panel.
    void reloadForOthers();

signals:
    // The tree was emptied, loaded or lost entries: an item found before may be gone, or be of
    // another database.
    void recordsChanged();
    // The record panel shows another examination, or none.
    void shownChanged();
    // 发送到PACS was chosen on this examination.
    void sendToPacsRequested(const ItemKey &examination);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the examination of that identity, or the empty panel for a year or month. False
    // when the examination is gone: the tree is then read again and the physician told.
    bool showRecord(const ItemKey &key);
    void reloadOutOfStep(const QString &message);

    void reportFailedChange();
    void onExpandChanged(const QModelIndex &entry, bool expanded);
    void popUpMenu(const QPoint &mousePosition);
    ItemKey currentKey() const;

    QWidget *m_window;
    Ui::RecordsPage &m_form;
    Session &m_session;
    RecordPanel m_panel;
    RecordsTreeModel *m_model;
    QMenu *m_menu;
    QWidget *m_viewport;
    bool m_loading = false;
};
