#include "gui/app/StatusHints.h"

#include "gui/app/PageTabWidget.h"
#include "gui/organs/OrganCheckBox.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace
{

const QString organHint = u"器官正常左击勾选；器官异常右击弹出疾病列表框，勾选疾病项后点击确定并退出。"_s;

const std::pair<const char *, const char *> fixedHints[] = {
    {"胸水选择框", "有胸腔积液直接勾选。"},
    {"腹水选择框", "有腹腔积液直接勾选。"},
    {"排卵选择框", "勾选测排卵选择框后描述双侧卵巢情况，故不用再勾选左右附件选择框。"},
    {"图形按钮1", "点击翻到下一页。"},
    {"图形按钮2", "点击回到上一页。"},
    {"性别标签", "单击<性别>标签，性别输入框内容在男/女之间互换，双击<性别>标签只显示“女”。"},
    {"性别编辑框", "单击性别输入框，性别输入框内容在男/女之间互换，双击性别输入框只显示“女”。"},
    {"年龄标签", "右击<年龄>标签，年龄单位可选择岁/月/天。"},
    {"年龄编辑框", "右击<年龄>标签，年龄单位可选择岁/月/天。"},
    {"岁标签", "右击<年龄>标签，年龄单位可选择岁/月/天。"},
    {"科室标签", "每个送检科室只需输入一次，之后可在下拉列表中选择。"},
    {"送检科室组合框", "每个送检科室只需输入一次，之后可在下拉列表中选择。"},
    {"送检医师组合框", "指定送检科室后，科室中医师名单自动呈现在下拉列表中，新名单只需输入一次。"},
    {"检查医师组合框", "每个检查医师姓名只需输入一次，之后可在下拉列表中选择。"},
    {"超声所见编辑框", "右击<超声所见输入框>可设置输入字体大小。"},
    {"超声提示编辑框", "右击<超声提示输入框>可设置输入字体大小。"},
    {"超声所见透明标签", "双击<超声所见>标签可清空超声所见输入框中的内容。"},
    {"超声提示透明标签", "双击<超声提示>标签可清空超声提示输入框中的内容。"},
    {"备注透明标签", "双击<备注>标签可清空备注输入框中的内容。"},
    {"诊断画板", "诊断图片为一幅时双击可清除，诊断图片为两幅时，其中一幅图片被双击，可将其清除。"},
    {"采集图像按钮",
     "单击<采集图像>按钮将当前图像保存到桌面<超声检查图片>文件夹，显示在图片列表框中。右击可选择采集方式。"},
    {"采集区域按钮", "单击<采集区域>按钮可设置视频中的截图区域。"},
    {"视频格式按钮", "单击<视频格式>按钮可设置视频图像分辨率、色彩、压缩等。"},
    {"视频设备按钮", "单击<视频设备>按钮可选择视频设备、视频采集端口及视频效果等。"},
    {"启动视频按钮",
     "鼠标左键单击<启动/停止>按钮可启动视频采集卡，鼠标右键单击<启动/停止>按钮可关闭视频采集卡。"},
    {"清空不删除按钮",
     "点击<清空不删除图片>按钮可清空图片列表项目但不删除桌面<超声检查图片>文件夹中的相应图片文件。"},
    {"清空且删除按钮",
     "点击<清空且删除图片>按钮可清空图片列表项目同时删除桌面<超声检查图片>文件夹中的相应图片文件。"},
    {"新建按钮", "左键单击<新建>按钮只初始化不截图，右键单击<新建>按钮则初始化并截图。"},
    {"记录备案按钮", "当<记录备案>按钮标题为“记录成功！”或“记录失败！”时，右击可把标题恢复为“记录备案”。"},
    {"显示标志选择框", "显示医疗标志选择框被勾选，或被鼠标右击，均可弹出医疗标志设置窗口。"},
};

const QString addressLabel = u"地址标签"_s;
const QString addressBox = u"地址编辑框"_s;
const QString printButton = u"打印诊断报告按钮"_s;
const QString pagesName = u"高级选择夹1"_s;
const QStringList clearingContainers = {u"快捷分组框"_s, u"器官高级选择夹"_s, u"诊断分组框"_s, pagesName};
constexpr int diagnosisPage = 1;

// The control a widget under the mouse belongs to. The window system delivers a move to the
// innermost widget there: the edit part of a combo box, the viewport of a text box, a page
// of a tab control or the surface its controls sit on. Those parts count as their control.
QWidget *controlOf(QWidget *widget, const QWidget *window)
{
    while (widget != window && widget->parentWidget()) {
        const QString name = widget->objectName();
        const bool part = name.isEmpty() || name.startsWith(u"qt_"_s) ||
                          PageTabWidget::isPageSurface(widget) ||
                          qobject_cast<const QStackedWidget *>(widget->parentWidget());
        if (!part)
            break;
        widget = widget->parentWidget();
    }
    return widget;
}

} // namespace

StatusHints::StatusHints(QWidget *window, QLabel *line, QTabWidget *pages, PaperIsA4 paperIsA4)
    : QObject(window), m_window(window), m_line(line), m_pages(pages), m_paperIsA4(std::move(paperIsA4))
{
    for (const auto &[name, hint] : fixedHints)
        m_fixedHints.insert(QString::fromUtf8(name), QString::fromUtf8(hint));
    m_addressLabel = window->findChild<QWidget *>(addressLabel);
    // A move reaches a widget that does not track the mouse only through the application's
    // filters: watching there sees every move the window system delivers, on any part of
    // any control, without making each of them track the mouse.
    qApp->installEventFilter(this);
}

QString StatusHints::hintFor(const QWidget *control) const
{
    const QString controlName = control->objectName();
    if (controlName == addressLabel || controlName == addressBox) {
        const auto *label = qobject_cast<const QLabel *>(m_addressLabel);
        return u"右击<"_s + (label ? label->text() : QString()) +
               u">标签，可选择“地址/住院号/门诊号/床号”等标题。"_s;
    }
    if (controlName == printButton) {
        return (m_paperIsA4() ? u"当前按A4纸规格打印，"_s : u"当前按16开纸规格打印，"_s) +
               u"右击<打印报告>按钮可以设置打印纸张大小。"_s;
    }
    if (const auto fixed = m_fixedHints.constFind(controlName); fixed != m_fixedHints.cend())
        return fixed.value();
    // Every organ box of the organ selector, unless it has a hint of its own above.
    if (qobject_cast<const OrganCheckBox *>(control))
        return organHint;
    return {};
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    // The move as the window system delivered it to the widget under the mouse; the copies
    // passed on to its parents are not spontaneous and would clear a hint just written.
    if (event->type() != QEvent::MouseMove || !event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window)
        return false;

    const QWidget *control = controlOf(widget, m_window);
    const QString name = control->objectName();
    if (clearingContainers.contains(name)) {
        // The empty area of a container, not a control with a hint.
        if (name != pagesName || m_pages->currentIndex() == diagnosisPage)
            m_line->clear();
        return false;
    }
    const QString hint = hintFor(control);
    if (!hint.isEmpty())
        m_line->setText(hint);
    return false;
}
