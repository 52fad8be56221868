/*
 * Shows the names of the video inputs in a list and reports the chosen row. Rows keep the order of
 * the names passed in, so a row number is also an index into the caller's list.
 */
#include "gui/capture/VideoSourceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

VideoSourceDialog::VideoSourceDialog(const QStringList &inputs, int current, QWidget *parent)
    : QDialog(parent), m_inputs(new QListWidget)
{
    setObjectName(u"视频设备对话框"_s);
    setWindowTitle(u"视频设备"_s);
    m_inputs->setObjectName(u"视频输入列表框"_s);
    m_inputs->addItems(inputs);
    // An index outside the list falls back to row 0; in an empty list that selects nothing, and
    // chosenInput gives -1.
    m_inputs->setCurrentRow(current >= 0 && current < inputs.size() ? current : 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(u"确定"_s);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"确定按钮"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"取消"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"取消按钮"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The double-clicked row is already current when this arrives, so accepting at once returns
    // that input.
    connect(m_inputs, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(inputs.isEmpty() ? u"没有找到视频设备"_s : u"视频输入"_s));
    layout->addWidget(m_inputs);
    layout->addWidget(buttons);
}

int VideoSourceDialog::chosenInput() const
{
    return m_inputs->currentRow();
}
