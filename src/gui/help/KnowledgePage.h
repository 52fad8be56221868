#pragma once

#include <QWidget>

#include <memory>

class HelpTopics;

namespace Ui
{
class KnowledgePage;
}

// The 知识 page: the reference topics of the help file.
class KnowledgePage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KnowledgePage)

public:
    explicit KnowledgePage(const QString &runDir, QWidget *parent = nullptr);
    ~KnowledgePage() override;

    void enter();

private:
    std::unique_ptr<Ui::KnowledgePage> m_form;
    HelpTopics *m_topics;
};
