#include "gui/capture/VideoSourceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

VideoSourceDialog::VideoSourceDialog(const QStringList &inputs, int current, QWidget *parent)
    : QDialog(parent), m_inputs(new QListWidget)
{
    setObjectName(QStringLiteral("视频设备对话框"));
    setWindowTitle(QStringLiteral("视频设备"));
    m_inputs->setObjectName(QStringLiteral("视频输入列表框"));
    m_inputs->addItems(inputs);
    m_inputs->setCurrentRow(current >= 0 && current < inputs.size() ? current : 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("确定按钮"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("取消按钮"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_inputs, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(inputs.isEmpty() ? QStringLiteral("没有找到视频设备") : QStringLiteral("视频输入")));
    layout->addWidget(m_inputs);
    layout->addWidget(buttons);
}

int VideoSourceDialog::chosenInput() const
{
    return m_inputs->currentRow();
}
