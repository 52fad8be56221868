#pragma once

#include "core/store/ItemIdentity.h"
#include "gui/records/RecordPanel.h"

#include <QObject>

#include <optional>

class ExaminationDatabase;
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
    RecordsController(QWidget *window, Ui::RecordsPage &form, ExaminationDatabase &database);

    // False when the items cannot be read; the tree is then left as it was.
    bool load();
    void clear();
    // Makes the entry at position current, expands it and shows its record, as a choice in
    // the search results does.
    void select(int position);
    // Shows a saved examination: the entries of the items the save appended, the new
    // examination made current and shown in the record panel.
    void addSaved(const SaveResult &saved);
    const RecordPanel &panel() const { return m_panel; }
    // The serial number of the examination the panel shows; 0 when none.
    int shownNumber() const { return m_shown ? m_shown->identity.number : 0; }
    QMenu *menu() const { return m_menu; }

    void countDay();
    void countMonth();
    void countYear();
    void deleteCurrent();
    // "回收站…": the deleted examinations, and putting the chosen ones back.
    void openBin();
    void restoreFromBin(const QList<qint64> &entries);

signals:
    // The tree was emptied, loaded or lost entries: a position kept from before may now
    // name another record.
    void positionsChanged();
    // The record panel shows another examination, or none.
    void shownChanged();
    // 发送到PACS was chosen on this examination.
    void sendToPacsRequested(const ItemIdentity &examination);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Shown {
        int position = -1;
        ItemIdentity identity;
    };

    // False when the position holds another item than the tree shows there: the tree is then
    // read again and the physician told.
    bool showRecord(int position);
    bool matchesTree(int position, const ExaminationRecord &record) const;
    void reloadOutOfStep(const QString &message);
    void reportFailedChange();
    void onExpandChanged(const QModelIndex &entry, bool expanded);
    void popUpMenu(const QPoint &mousePosition);
    int currentPosition() const;

    QWidget *m_window;
    Ui::RecordsPage &m_form;
    ExaminationDatabase &m_database;
    RecordPanel m_panel;
    RecordsTreeModel *m_model;
    QMenu *m_menu;
    QWidget *m_viewport;
    bool m_loading = false;
    // The item the panel shows (or the year or month last chosen), as read from the file.
    std::optional<Shown> m_shown;
};
