// Network start-up, the network jobs, the link checker and LAN discovery,
// the link state with its one-time log upload and time sync, the daemons,
// the periodic update check and the version comparison.

#include "mainwindow.h"
#include "mainwindow-tasks.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/discoveryprintertask.h"
#include "network/networkconfigtask.h"
#include "network/networkstatuschecktask.h"
#include "paintwidget.h"
#include "types.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>

#include <algorithm>
#include <tuple>

namespace {

const QString ETHERNET_INTERFACE = QStringLiteral("eth0");
const QString WIFI_INTERFACE = QStringLiteral("mlan0");

// Usable: no part negative and not all zero.
bool usable(int major, int minor, int revision, int build)
{
    return major >= 0 && minor >= 0 && revision >= 0 && build >= 0 && (major || minor || revision || build);
}

bool newer(int major, int minor, int revision, int build, const VersionType &than)
{
    return std::make_tuple(major, minor, revision, build)
           > std::make_tuple(than.major, than.minor, than.revision, than.build);
}

// Both the name and the address must be known; either one alone does not count as joined.
bool joined(const WifiInfo &info)
{
    return !info.ESSID.isEmpty() && !info.Address.isEmpty();
}

} // namespace

// ---- Network jobs ----

NetworkConfigTask *MainWindow::newNetworkJob(NetworkTaskType type)
{
    // The counter is raised before use and startNetworkJob() reads it back as this job's ID. A job
    // must therefore be started before the next one is made, or it would be listed under the wrong
    // ID.
    auto *job = new NetworkConfigTask(++currentMaxNetworkTaskID);
    job->taskType = type;
    return job;
}

// The wiring every job gets, then its start. The close signals reach the
// job directly: a job blocks its thread while a tool runs, and its stop is
// safe from any thread.
void MainWindow::startNetworkJob(NetworkConfigTask *job, NetworkTaskType type)
{
    const qint64 id = currentMaxNetworkTaskID;
    // The setup function captures id, job and type by reference, so it may run only while this
    // call lasts.
    startTask(job, &MainWindow::onNetworkTaskDestroyed, &MainWindow::onNetworkThreadDestroyed, [&](QThread *) {
        connect(mainWidget, &PaintWidget::closeNetworkTask, job, &NetworkConfigTask::onClose, Qt::DirectConnection);
        connect(this, &MainWindow::triggerThreadClose, job, &NetworkConfigTask::onClose, Qt::DirectConnection);
        connect(this, &MainWindow::triggerThreadCloseWithID, job, &NetworkConfigTask::onCloseWithID,
                Qt::DirectConnection);
        // Queued, so onNetworkTaskFinished() changes the two lists on the window's thread and they
        // need no lock.
        connect(job, &NetworkConfigTask::taskFinishedWithID, this, &MainWindow::onNetworkTaskFinished,
                Qt::QueuedConnection);
        // The two lists run in parallel: the same index in both belongs to one job, so they must
        // grow and shrink together.
        networkTaskIDList.push_back(id);
        networkTaskTypeList.push_back(type);
    });
}

// Starts one job for the first connection and, once, the LAN discovery. The results are connected
// before the job starts, so an early one is not lost.
bool MainWindow::initNetwork()
{
    NetworkConfigTask *job = nullptr;
    NetworkTaskType type = WIFI_INIT;
    // The wired path needs Wi-Fi switched off and either DHCP or a manual address. With Wi-Fi off,
    // DHCP off and no address, the Wi-Fi job runs all the same.
    if (!globalWifiCfg.is_wifi_power_on && (globalCfg.isAutoDHCP || !globalCfg.ethernetManualIP.isEmpty())) {
        if (globalCfg.isAutoDHCP) {
            type = AUTO_LOCAL_NETWORK;
            job = newNetworkJob(type);
            qDebug() << "[Main]" << "start ethernet init task" << "dhcp";
        } else {
            type = MANUAL_LOCAL_NETWORK;
            job = newNetworkJob(type);
            job->manualIP = globalCfg.ethernetManualIP;
            job->manualMask = globalCfg.ethernetManualMask;
            job->manualGateway = globalCfg.ethernetManualGate;
            job->manualDNS = globalCfg.ethernetManualDNS;
            // udhcpc is a DHCP client; left running, it could replace the manual address with a
            // leased one. It is therefore stopped before the job sets the address.
            Utility::RunCommandBlocked(QString::fromLatin1(TOOL_KILLALL), QStringList{QStringLiteral("udhcpc")});
            qDebug() << "[Main]" << "start ethernet init task" << "static";
        }
        connect(job, &NetworkConfigTask::taskLocalResult, mainWidget, &PaintWidget::onEthernetTaskInitResult,
                Qt::QueuedConnection);
        connect(job, &NetworkConfigTask::taskLocalResult, this, &MainWindow::onEthernetTaskInitResult,
                Qt::QueuedConnection);
    } else {
        qDebug() << "[Main]" << "start wifi init task";
        job = newNetworkJob(type);
        connect(job, &NetworkConfigTask::taskWifiInitResult, this, &MainWindow::onWifiTaskInitResult,
                Qt::QueuedConnection);
        connect(job, &NetworkConfigTask::taskWifiInitResult, mainWidget, &PaintWidget::onWifiTaskInitResult,
                Qt::QueuedConnection);
    }
    startNetworkJob(job, type);

    // A later call starts another network job but keeps the discovery task that exists.
    if (!discoveryTask) {
        auto *discovery = new DiscoveryPrinterTask();
        discoveryTask = discovery;
        startTask(discovery, &MainWindow::onDiscoveryTaskDestroyed, &MainWindow::onDiscoveryThreadDestroyed,
                  [](QThread *) {});
    }
    return true;
}

void MainWindow::onStartNetworkTask(NetworkTaskType type, QString ip, QString mask, QString gateway, QString dns)
{
    // Running jobs are told to stop before the new one is made and connected, so the new job does
    // not receive this signal. An old job stays in the lists until its finished signal is handled,
    // so both can be listed for a while.
    if (!networkTaskIDList.empty())
        emit triggerThreadCloseWithID(-1);
    NetworkConfigTask *job = newNetworkJob(type);
    job->manualIP = ip;
    job->manualMask = mask;
    job->manualGateway = gateway;
    job->manualDNS = dns;
    connect(job, &NetworkConfigTask::taskLocalResult, mainWidget, &PaintWidget::onNetworkTaskResult,
            Qt::QueuedConnection);
    connect(job, &NetworkConfigTask::taskLocalResult, this, &MainWindow::onNetworkTaskResult, Qt::QueuedConnection);
    startNetworkJob(job, type);
}

void MainWindow::onStartWifiTask(NetworkTaskType type, WifiInfo info)
{
    // As in onStartNetworkTask(), the close signal must go out before the new job is wired, or it
    // would reach that job as well.
    if (!networkTaskIDList.empty())
        emit triggerThreadCloseWithID(-1);
    NetworkConfigTask *job = newNetworkJob(type);
    job->selectAP = info;
    const auto Q = Qt::QueuedConnection;
    PaintWidget *w = mainWidget;
    // The scan, connect, close and scan-with-up results are all wired whatever the type is, so one
    // function serves every Wi-Fi request. Connect and scan-with-up also go to the window, which
    // passes the gateway on to the link checker.
    connect(job, &NetworkConfigTask::taskWifiScanResult, w, &PaintWidget::onWifiScanResult, Q);
    connect(job, &NetworkConfigTask::taskWifiConnectResult, w, &PaintWidget::onWifiConnectResult, Q);
    connect(job, &NetworkConfigTask::taskWifiConnectResult, this, &MainWindow::onWifiConnectResult, Q);
    connect(job, &NetworkConfigTask::taskWifiCloseResult, w, &PaintWidget::onWifiCloseResult, Q);
    connect(job, &NetworkConfigTask::taskWifiScanWithUpResult, w, &PaintWidget::onWifiTaskInitResult, Q);
    connect(job, &NetworkConfigTask::taskWifiScanWithUpResult, this, &MainWindow::onWifiTaskScanWithUp, Q);
    startNetworkJob(job, type);
}

void MainWindow::onNetworkTaskFinished(qint64 id)
{
    const auto it = std::find(networkTaskIDList.begin(), networkTaskIDList.end(), id);
    // An ID that is no longer listed is ignored, so a second report for one job removes nothing.
    if (it == networkTaskIDList.end())
        return;
    // The position is worked out first because erase() invalidates the iterator; the type at the
    // same position then goes too.
    const auto index = it - networkTaskIDList.begin();
    networkTaskIDList.erase(it);
    networkTaskTypeList.erase(networkTaskTypeList.begin() + index);
}

// ---- Start-up results and the link checker ----

void MainWindow::onEthernetTaskInitResult(bool result, QString ip, QString mask, QString gateway, QString dns)
{
    qDebug() << "[Main]" << "ethernet init:" << (result ? "true" : "false") << ip << mask << gateway << dns;
    // The checker starts even when the job failed; result is only logged.
    startNetworkChecker(ETHERNET_INTERFACE, gateway);
}

void MainWindow::onWifiTaskInitResult(bool result, QList<WifiInfo> infos, WifiInfo info)
{
    qDebug() << "[Main]" << "wifi init:" << (result ? "true" : "false") << infos.size() << info.ESSID << info.Address;
    // Wi-Fi is watched only when a network is joined and Wi-Fi power is on; in all other cases the
    // checker gets the wired interface. The gateway is looked up for the chosen interface, since
    // this result carries none.
    const QString iface = joined(info) && globalWifiCfg.is_wifi_power_on ? WIFI_INTERFACE : ETHERNET_INTERFACE;
    QString gateway;
    Utility::GetNetworkGateway(iface.toLatin1().constData(), gateway);
    startNetworkChecker(iface, gateway);
}

// The checker is made once, from the first start-up result.
void MainWindow::startNetworkChecker(const QString &iface, const QString &gateway)
{
    // Later start-up results end here. A new interface or gateway reaches the existing checker
    // through networkCheckParametersChanged instead.
    if (networkCheckTask)
        return;
    auto *checker = new NetworkStatusCheckTask(nullptr, iface, gateway);
    networkCheckTask = checker;
    startTask(checker, &MainWindow::onNetworkCheckDestroyed, &MainWindow::onNetworkCheckThreadDestroyed,
              [&](QThread *) {
                  // Queued in both directions, so the checker's slot and the window's slots each
                  // run on their own object's thread.
                  const auto Q = Qt::QueuedConnection;
                  connect(this, &MainWindow::networkCheckParametersChanged, checker,
                          &NetworkStatusCheckTask::onParametersChanged, Q);
                  connect(checker, &NetworkStatusCheckTask::networkStatus, this,
                          &MainWindow::onStartupNetworkTaskResult, Q);
                  connect(checker, &NetworkStatusCheckTask::wifiConnectedSignal, mainWidget,
                          &PaintWidget::onWifiReConnectedSignal, Q);
                  connect(checker, &NetworkStatusCheckTask::lanConnectedSignal, mainWidget,
                          &PaintWidget::onLanReConnectedSignal, Q);
              });
}

void MainWindow::onStartupNetworkTaskResult(QString interface, bool result, QString address, QString mask,
                                            QString gateway, QString dns1, QString dns2)
{
    // The second DNS server is reported only when the first is empty.
    const QString dns = dns1.isEmpty() ? dns2 : dns1;
    if (!result) {
        localNetworkConnected = false;
        if (discoveryTask)
            discoveryTask->SetNetworkStatus(false);
        // Logs a drop once, not for every report that the link is still down, unless debug
        // messages are on. The signal below still goes out for each of those reports.
        if (showDebugMsg || lastNetworkConnected != 0)
            qDebug() << "[Main]" << "network is disconnected";
        lastNetworkConnected = 0;
        emit networkStatusChanged(interface, false, address, mask, gateway, dns);
        return;
    }
    // An up report matters only as a change from down. While the link stays up, further reports
    // stop here, even with another address, so the signal and the one-time work below are not
    // repeated.
    if (localNetworkConnected)
        return;
    localNetworkConnected = true;
    lastNetworkConnected = 1;
    if (discoveryTask)
        discoveryTask->SetNetworkStatus(true);
    qDebug() << "[Main]" << "server started!";
    emit networkStatusChanged(interface, true, address, mask, gateway, dns);
    // The flag is cleared before the signal goes out, so the log upload is triggered once per
    // window, however often the link returns.
    if (firstSendLog) {
        firstSendLog = false;
        emit triggerStartSendLog();
    }
    if (firstTimeSync) {
        // During a print the flag stays set and the sync is put off. Since repeated up reports
        // return early above, the next try comes when the link has dropped and returned.
        if (mainWidget->isPrintState()) {
            qDebug() << "[Main]" << "printing state, pending time sync task";
        } else {
            firstTimeSync = false;
            qDebug() << "[Main]" << "start time sync task";
            startTimeSync();
        }
    }
}

// Start the time-sync program: one argument per value, so a printer type,
// language, serial number or firmware text with blanks or quotes arrives
// whole and adds no option; the trailing "&" stays last.
void MainWindow::startTimeSync()
{
    QStringList args = {
        QStringLiteral("-printer"), getMachineTypeString(globalCfg.printerType),
        QStringLiteral("-ver"),     QString::fromLatin1(KWQ_UI_VERSION),
        QStringLiteral("-lang"),    globalCfg.language,
        QStringLiteral("-serial"),  globalCfg.printerSerialNo,
    };
    // Option and value are added as a pair or not at all, so "-firmver" cannot take "-sleep" as
    // its value when the firmware version is unknown.
    if (!firmwareVersionString.isEmpty())
        args << QStringLiteral("-firmver") << firmwareVersionString;
    args << QStringLiteral("-sleep") << QStringLiteral("0") << QStringLiteral("&");
    // The platform arguments are put in front, so the program sees "-platform eglfs -printer ..."
    // with the default plugin. The call does not wait, and its result is not used.
    RunPlatformProcessNonBlockedArgs(QString::fromLatin1(PROGRAM_TIME_SYNC), args);
}

// ---- Keeping the checker's parameters current ----

void MainWindow::onNetworkChangeInfoChanged(QString interface, QString gateway)
{
    // The checker gets its values by a queued signal, so they are handed over to its thread.
    // Before the checker exists, nothing receives them.
    emit networkCheckParametersChanged(interface, gateway);
}

void MainWindow::onNetworkTaskResult(bool, QString, QString, QString gateway, QString)
{
    // The result flag is ignored: the gateway is passed on even after a failed job and even when
    // it is empty.
    emit networkCheckParametersChanged(ETHERNET_INTERFACE, gateway);
}

void MainWindow::onWifiConnectResult(bool, QString, QString, QString gateway, QString, WifiInfo, QList<WifiInfo>)
{
    emit networkCheckParametersChanged(WIFI_INTERFACE, gateway);
}

void MainWindow::onWifiTaskScanWithUp(bool result, QList<WifiInfo>, WifiInfo info)
{
    // Stricter than the two handlers above: a failed scan or a network not joined leaves the
    // checker's parameters as they are.
    if (!result || !joined(info))
        return;
    QString gateway;
    // The name is written out here and must match WIFI_INTERFACE, or the gateway of one interface
    // would be reported for another.
    Utility::GetNetworkGateway("mlan0", gateway);
    if (!gateway.isEmpty())
        emit networkCheckParametersChanged(WIFI_INTERFACE, gateway);
}

// ---- Daemons and updates ----

void MainWindow::initOtherProcesses()
{
    if (!needExit) {
        // The "&" is an ordinary last argument; it is the non-blocking start that detaches the
        // daemons.
        const QStringList detached{QStringLiteral("&")};
        RunPlatformProcessNonBlockedArgs(QString::fromLatin1(PROGRAM_SERVER), detached);
        RunPlatformProcessNonBlockedArgs(QString::fromLatin1(PROGRAM_FILE_DAEMON), detached);
    }
    // Called even on exit, because onCheckUpdate() tests needExit itself.
    onCheckUpdate();
}

// Ask the screen to run the update checker now and again after the
// interval, until a newer version is known or the window closes.
void MainWindow::onCheckUpdate()
{
    if (needExit || isNewUpdateAvailable)
        return;
    emit triggerUpdateTask();
    // start() also restarts a running timer, so an extra call moves the next check back and does
    // not add a second one. The interval is asked for again each time.
    updateTimer.start(updateCheckInterval());
}

// Judges the two halves of an offer separately, so one offer can announce a new interface version,
// new firmware, both or neither.
void MainWindow::onRequestVersionInfo(UpdateVersionData offer)
{
    const VersionType own = VersionType::parseFromString(QString::fromLatin1(KWQ_UI_VERSION));
    if (usable(offer.kwq_major, offer.kwq_minor, offer.kwq_revision, offer.kwq_build)
        && newer(offer.kwq_major, offer.kwq_minor, offer.kwq_revision, offer.kwq_build, own)) {
        // The flag makes later onCheckUpdate() calls return at once, and stop() cancels the check
        // already scheduled; both are needed to end the cycle.
        isNewUpdateAvailable = true;
        updateTimer.stop();
        emit triggerNewKWQVersionInfo(offer.kwq_msg_id, offer.kwq_major, offer.kwq_minor, offer.kwq_revision,
                                      offer.kwq_build, offer.kwqReleaseNote);
    }
    const QString offered = QStringLiteral("%1.%2.%3.%4")
                                .arg(offer.firm_major)
                                .arg(offer.firm_minor)
                                .arg(offer.firm_revision)
                                .arg(offer.firm_build);
    qDebug() << "[Main]" << "firmware compare" << offered << firmwareVersionString;
    const VersionType board = VersionType::parseFromString(firmwareVersionString);
    // Newer firmware sets no flag and leaves the timer alone, so the periodic checks go on and the
    // same firmware can be announced again.
    if (usable(offer.firm_major, offer.firm_minor, offer.firm_revision, offer.firm_build)
        && newer(offer.firm_major, offer.firm_minor, offer.firm_revision, offer.firm_build, board))
        emit triggerNewFirmwareVersionInfo(offer.firm_msg_id, offer.firm_major, offer.firm_minor, offer.firm_revision,
                                           offer.firm_build, offer.firmReleaseNote);
}

// ---- Reports nothing connects ----

void MainWindow::onNetworkError(QAbstractSocket::SocketError error)
{
    emit showMessageBox(tr("Network error: %1").arg(int(error)), QString());
}

void MainWindow::onFileError(QFileDevice::FileError error)
{
    emit showMessageBox(tr("File error: %1").arg(int(error)), QString());
}

// ---- Lifetime notifications ----

void MainWindow::onNetworkTaskDestroyed()
{
    // Only a log line: the job's list entries are removed in onNetworkTaskFinished(), not on
    // destruction.
    qDebug() << "[Main]" << "network task destroy";
}

void MainWindow::onNetworkThreadDestroyed()
{
    qDebug() << "[Main]" << "network thread destroyed";
}

void MainWindow::onNetworkCheckDestroyed()
{
    // The logged word tells whether networkCheckTask is null by now. While it is not,
    // startNetworkChecker() makes no new checker.
    qDebug() << "[Main]" << "network check task destroy: " << (networkCheckTask.isNull() ? "true" : "false");
}

void MainWindow::onNetworkCheckThreadDestroyed()
{
    qDebug() << "[Main]" << "network check task destroy: " << (networkCheckTask.isNull() ? "true" : "false");
}

void MainWindow::onDiscoveryTaskDestroyed()
{
    // "true" means discoveryTask is null, in which case another initNetwork() call would start
    // discovery afresh.
    qDebug() << "[Main]" << "discovery task destroy: " << (discoveryTask.isNull() ? "true" : "false");
}

void MainWindow::onDiscoveryThreadDestroyed()
{
    qDebug() << "[Main]" << "discovery thread destroy: " << (discoveryTask.isNull() ? "true" : "false");
}
