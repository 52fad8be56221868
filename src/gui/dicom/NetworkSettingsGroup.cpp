/*
 * Moves the network settings between the page and the preferences, and tries out a server on
 * request. The worklist server and the PACS each have a PeerBoxes, so that fill, save and test
 * treat both alike. save hands the raw texts to the preferences, which answer with a problem or an
 * empty text; test works on what stands in the boxes now, saved or not.
 */
#include "gui/dicom/NetworkSettingsGroup.h"

#include "core/dicom/DicomEcho.h"
#include "core/settings/Preferences.h"
#include "gui/dicom/BackgroundCall.h"
#include "gui/platform/MessageBox.h"
#include "ui_SetupPage.h"

using namespace Qt::StringLiterals;

namespace
{

const QString messageTitle = u"医院网络"_s;
const QString testCaption = u"测试连接"_s;

// The order is AE title, host, port, the same for both servers.
QStringList valuesOf(QLineEdit *aeTitle, QLineEdit *host, QLineEdit *port)
{
    return {aeTitle->text(), host->text(), port->text()};
}

} // namespace

NetworkSettingsGroup::NetworkSettingsGroup(QWidget *page, Ui::SetupPage &form, Preferences &preferences)
    : QObject(page), m_page(page), m_form(form),
      m_preferences(preferences), m_worklist{form.工作列表AE编辑框, form.工作列表主机编辑框,
                                             form.工作列表端口编辑框, form.工作列表测试按钮,
                                             u"工作列表服务器"_s},
      m_pacs{form.PACS_AE编辑框, form.PACS主机编辑框, form.PACS端口编辑框, form.PACS测试按钮, u"PACS"_s}
{
    // DICOM limits an AE title to 16 characters.
    for (QLineEdit *box : {form.本机AE编辑框, form.工作列表AE编辑框, form.PACS_AE编辑框})
        box->setMaxLength(16);
    connect(form.医院网络保存按钮, &QPushButton::clicked, this, &NetworkSettingsGroup::save);
    connect(m_worklist.test, &QPushButton::clicked, this, [this] { test(m_worklist); });
    connect(m_pacs.test, &QPushButton::clicked, this, [this] { test(m_pacs); });
}

void NetworkSettingsGroup::fill()
{
    const DicomSettings &settings = m_preferences.dicomSettings();
    m_form.本机AE编辑框->setText(m_preferences.storedStationAeTitle());
    // The pairs hold copies, but the box pointers in them still lead to the page's own widgets.
    for (const auto &[boxes, peer] :
         {std::pair{m_worklist, settings.worklist}, std::pair{m_pacs, settings.pacs}}) {
        boxes.aeTitle->setText(peer.aeTitle);
        boxes.host->setText(peer.host);
        // A port of 0 means none is set and shows as an empty box; 104 shows as "104".
        boxes.port->setText(peer.port > 0 ? QString::number(peer.port) : QString());
    }
    m_form.保存时发送选择框->setChecked(settings.sendOnSave);
}

void NetworkSettingsGroup::save()
{
    const QString problem = m_preferences.setDicomSettings(
        m_form.本机AE编辑框->text(), valuesOf(m_worklist.aeTitle, m_worklist.host, m_worklist.port),
        valuesOf(m_pacs.aeTitle, m_pacs.host, m_pacs.port), m_form.保存时发送选择框->isChecked());
    if (!problem.isEmpty()) {
        // The boxes are left as typed, so the user can correct the value and save again.
        MessageBox::show(m_page, messageTitle, problem + u"设置未保存。"_s);
        return;
    }
    MessageBox::show(m_page, messageTitle, u"医院网络设置已保存。"_s);
}

void NetworkSettingsGroup::test(const PeerBoxes &boxes)
{
    const QString aeTitle = boxes.aeTitle->text().trimmed();
    const QString host = boxes.host->text().trimmed();
    const QString port = boxes.port->text().trimmed();
    QString problem = DicomRules::peerProblem(boxes.what, aeTitle, host, port);
    // A server left blank passes peerProblem, which suits saving, but there is nothing to connect
    // to in a test.
    if (problem.isEmpty() && aeTitle.isEmpty())
        problem = boxes.what + u"尚未填写。"_s;
    const QString station = m_form.本机AE编辑框->text().trimmed();
    // The station title is checked only when filled in; a blank one is replaced by the default
    // title further down.
    if (problem.isEmpty() && !station.isEmpty() && !DicomRules::aeTitleProblem(station).isEmpty())
        problem = u"本机AE标题："_s + DicomRules::aeTitleProblem(station);
    if (!problem.isEmpty()) {
        MessageBox::show(m_page, messageTitle, problem);
        return;
    }
    // Everything the worker needs is copied here, since widgets may be read on the window thread
    // only.
    const DicomPeer peer{aeTitle, host, port.toInt()};
    const QString calling = station.isEmpty() ? DicomSettings::defaultStationAeTitle : station;
    QPushButton *button = boxes.test;
    const QString what = boxes.what;
    // The button stays disabled until the answer arrives, so one server is not tested twice at the
    // same time.
    button->setEnabled(false);
    button->setText(u"正在测试"_s);
    // With the button as context, the answer is dropped if the page is gone by then.
    runInBackground<QString>(
        button, [peer, calling] { return DicomEcho::check(peer, calling); },
        [this, button, what](const QString &failure) {
            button->setEnabled(true);
            button->setText(testCaption);
            MessageBox::show(m_page, messageTitle,
                             failure.isEmpty() ? what + u"连接成功：服务器已应答。"_s
                                               : u"无法连接"_s + what + u"："_s + failure);
        });
}
