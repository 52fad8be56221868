#include "gui/search/SearchController.h"

#include "core/login/Session.h"
#include "core/search/RecordSearch.h"
#include "core/search/SearchCriteria.h"
#include "core/store/RecordStore.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "gui/records/RecordsTree.h"
#include "ui_RecordsPage.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace
{
enum Column { Caption, Sex, Path, Number };
const QString searchCaption = u"搜索"_s;
} // namespace

SearchController::SearchController(QWidget *window, Ui::RecordsPage &form, Session &session,
                                   RecordsController &records)
    : QObject(window), m_window(window), m_form(form), m_session(session), m_records(records)
{
    QTreeWidget *results = m_form.搜索结果超级列表框;
    results->setColumnCount(4);
    results->setHeaderLabels({u"姓名"_s, u"性别"_s, u"位置"_s, u"序号"_s});
    results->setHeaderHidden(false);
    results->setIconSize(QSize(16, 16));
    results->header()->setStretchLastSection(false);
    const int widths[] = {72, 36, 150, 40};
    for (int column = Caption; column <= Number; ++column)
        results->setColumnWidth(column, widths[column]);

    connect(m_form.搜索按钮, &QPushButton::clicked, this, &SearchController::search);
    connect(m_form.清空按钮, &QPushButton::clicked, this, &SearchController::clear);
    // Only the user chooses a result: a click, or keys while the list has the focus. The
    // focus alone (coming back to the 记录 page) chooses nothing.
    connect(results, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) {
        if (row && m_userInput)
            m_records.select(row->data(Caption, RecordsTree::keyRole).value<ItemKey>());
    });
    results->installEventFilter(this);
    results->viewport()->installEventFilter(this);
    // A result found before may name an examination that is gone, or one of another database.
    connect(&m_records, &RecordsController::recordsChanged, results, &QTreeWidget::clear);
}

bool SearchController::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_userInput = true;
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        m_userInput = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SearchController::search()
{
    m_form.搜索按钮->setText(u"正搜索中…"_s);
    m_form.搜索按钮->repaint();
    const SearchCriteria criteria{m_form.搜姓名编辑框->text(), m_form.开单人编辑框->text(),
                                  m_form.报告人编辑框->text(), m_form.关键字编辑框->text()};
    QTreeWidget *results = m_form.搜索结果超级列表框;
    results->clear();
    if (criteria.normalised().isEmpty()) {
        m_form.搜索按钮->setText(searchCaption);
        MessageBox::show(m_window, u"提示"_s, RecordSearch::nothingToSearch);
        return;
    }
    // A search that cannot be made says so: an empty list would read as "nobody found".
    const bool tooLong = RecordSearch::isKeywordTooLong(criteria);
    std::optional<QList<SearchResult>> found;
    if (!tooLong)
        found = m_session.store().search(criteria);
    if (!found) {
        m_form.搜索按钮->setText(searchCaption);
        MessageBox::show(m_window, u"提示"_s,
                         tooLong ? RecordSearch::keywordTooLong
                         : m_session.onServer()
                             ? RecordSearch::searchFailed + u'\n' + m_session.store().lastError()
                             : RecordSearch::searchFailed);
        return;
    }
    QList<QTreeWidgetItem *> rows;
    for (const SearchResult &result : *found) {
        auto *row = new QTreeWidgetItem(
            {result.caption, result.sexText, result.path, QString::number(result.number)});
        row->setIcon(Caption, RecordsTree::icon(result.icon, result.selectedIcon));
        row->setData(Caption, RecordsTree::keyRole, QVariant::fromValue(result.key));
        rows.append(row);
    }
    results->addTopLevelItems(rows);
    // No row is current until the user chooses one; otherwise the list's focus would make
    // the first row current, and a click on it would change nothing.
    results->setCurrentItem(nullptr);
    m_form.搜索按钮->setText(searchCaption);
}

void SearchController::clear()
{
    m_form.开单人编辑框->clear();
    m_form.报告人编辑框->clear();
    m_form.关键字编辑框->clear();
    m_form.搜索结果超级列表框->clear();
}
