#pragma once

#include <QWidget>

#include <memory>

class HelpTopics;

namespace Ui
{
class HelpPage;
}

// The 帮助 page: the help topics of the help file.
class HelpPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpPage)

public:
    explicit HelpPage(const QString &runDir, QWidget *parent = nullptr);
    ~HelpPage() override;

    void enter();

private:
    std::unique_ptr<Ui::HelpPage> m_form;
    HelpTopics *m_topics;
};
